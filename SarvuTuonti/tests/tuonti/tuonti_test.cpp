#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"
#include "miditesti.h"

#include <gtest/gtest.h>

namespace {

std::optional<Syötevirhe> virhe(const QByteArray& tavut, const QString& nimi)
{
    try {
        Tuonti::tuo(tavut, nimi);
    } catch (const Syötevirhe& v) {
        return v;
    }
    return std::nullopt;
}

QByteArray pieniMidi(const QByteArray& nimi = {})
{
    MidiTesti::Raita r;
    if (!nimi.isEmpty())
        r.nimi(nimi);
    r.päälle(0, 60).pois(480, 60);
    return MidiTesti::tiedosto({r});
}

TEST(Tuonti, Kokoraja)
{
    QByteArray rajalla = pieniMidi();
    rajalla.append(QByteArray(Tuonti::yläraja - rajalla.size(), '\0'));
    EXPECT_NO_THROW(Tuonti::tuo(rajalla, QStringLiteral("a.mid")));
    rajalla.append('\0');
    const std::optional<Syötevirhe> fi = virhe(rajalla, QStringLiteral("a.tuntematon"));
    ASSERT_TRUE(fi);
    EXPECT_EQ(fi->viesti(), QStringLiteral("Tiedosto on 10,0 Mt, ja yläraja on 10 Mt."));
    EXPECT_FALSE(fi->ohje());
    const Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_THROW(Tuonti::tarkistaKoko(Tuonti::yläraja + 1), Syötevirhe);
    try {
        Tuonti::tarkistaKoko(Tuonti::yläraja + 1);
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("The file is 10.0 MB, and the limit is 10 MB."));
    }
}

TEST(Tuonti, PaatteetJaTuntemattomat)
{
    EXPECT_NO_THROW(Tuonti::tuo(pieniMidi(), QStringLiteral("A.MID")));
    EXPECT_NO_THROW(Tuonti::tuo(pieniMidi(), QStringLiteral("a.Midi")));
    struct { const char* nimi; const char* viesti; } tapaukset[] = {
        {"kappale", "Tiedostomuotoa \"tuntematon\" ei voi tuoda."},
        {"kappale.", "Tiedostomuotoa \"tuntematon\" ei voi tuoda."},
        {"kappale.PDF", "Tiedostomuotoa \"pdf\" ei voi tuoda."}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Syötevirhe> v = virhe(pieniMidi(), QString::fromUtf8(t.nimi));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->viesti(), QString::fromUtf8(t.viesti));
        EXPECT_EQ(v->ohje(), QStringLiteral("Tuetut muodot: MusicXML (.musicxml, .xml, .mxl) ja MIDI (.mid)."));
    }
    const std::optional<Syötevirhe> xml = virhe("<html/>", QStringLiteral("a.Xml"));
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->viesti(), QStringLiteral("Tiedosto ei ole kelvollista MusicXML:ää."));
}

TEST(Tuonti, OletusnimetJaPerusnimet)
{
    struct { const char* nimi; const char* otsikko; } tapaukset[] = {
        {"minun_kappale--uusi.mid", "Minun kappale uusi"}, {"/polku/kansio/ääni.mid", "Ääni"},
        {"__.mid", "__"}, {"  väli  väli .mid", "Väli väli"}, {"ß-laulu.mid", "SS laulu"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Tuonti::tuo(pieniMidi(), QString::fromUtf8(t.nimi)).nimi, QString::fromUtf8(t.otsikko));
    }
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("/a/b/laulu.mid/")), QStringLiteral("laulu"));
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("laulu.tar.gz")), QStringLiteral("laulu.tar"));
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace
