#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"
#include "miditesti.h"

#include <QLocale>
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

namespace {

// A song with `tahteja` bars holding `tapahtumia` rests in all, spread over
// the melody and, when `raidoilla`, one extra track.
Kappale kappaleKooltaan(int tahteja, qsizetype tapahtumia, bool raidoilla)
{
    Kappale k;
    k.tahdit.resize(tahteja);
    for (qsizetype i = 0; i < tapahtumia; ++i) {
        Tahti& t = k.tahdit[i % tahteja];
        if (raidoilla && i % 2) {
            if (!t.lisäraidat)
                t.lisäraidat = QList<QList<Tapahtuma>>{{}};
            (*t.lisäraidat)[0].append(Tauko{Kesto::kahdeksasosa});
        } else {
            t.tapahtumat.append(Tauko{Kesto::kahdeksasosa});
        }
    }
    return k;
}

// A score of more measures than a song may hold bars is refused before its
// bars are made, in the melody or in a part with notes; a part of only rests
// is dropped and lengthens nothing.
TEST(Tuonti, MusicXmlinTahtimaaraRajataan)
{
    auto stemma = [](const char* id, qsizetype mittoja, const QByteArray& sisältö = {}) {
        QByteArray t = "<part id='" + QByteArray(id) + "'>";
        for (qsizetype i = 0; i < mittoja; ++i)
            t += "<measure>" + sisältö + "</measure>";
        return t + "</part>";
    };
    const QByteArray sävel = "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
                             "<type>whole</type></note>";
    const QByteArray tauko = "<note><rest/><duration>4</duration><type>whole</type></note>";
    const qsizetype raja = Lukurajat::tahteja;
    struct {
        const char* nimi;
        QByteArray stemmat;
        std::optional<qsizetype> liikaa;
    } tapaukset[] = {
        {"melodia rajalla", stemma("P1", raja, sävel), std::nullopt},
        {"melodiassa tahti liikaa", stemma("P1", raja + 1), raja + 1},
        {"raidalla tahti liikaa", stemma("P1", 2, sävel) + stemma("P2", raja + 1, sävel), raja + 1},
        {"taukojen raita jää pois", stemma("P1", 2, sävel) + stemma("P2", raja + 1, tauko), std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray xml = "<score-partwise><part-list/>" + t.stemmat + "</score-partwise>";
        const std::optional<Syötevirhe> v = virhe(xml, QStringLiteral("pitka.musicxml"));
        if (!t.liikaa) {
            EXPECT_FALSE(v) << v->viesti().toStdString();
            continue;
        }
        ASSERT_TRUE(v);
        EXPECT_EQ(v->viesti(), QStringLiteral("Tuonnista tulisi liian suuri kappale: %1 tahtia.")
                                   .arg(QLocale().toString(*t.liikaa)));
        EXPECT_TRUE(v->ohje().has_value());
    }
}

// What an import makes is bounded below what the song file reader opens,
// whatever reader made it.
TEST(Tuonti, TuotettuKappaleRajataan)
{
    struct {
        const char* nimi;
        int tahteja;
        qsizetype tapahtumia;
        bool raidoilla;
        bool hyväksytään;
    } tapaukset[] = {
        {"rajalla", int(Lukurajat::tahteja), Lukurajat::tapahtumia, true, true},
        {"tahti liikaa", int(Lukurajat::tahteja) + 1, 0, false, false},
        {"tapahtuma liikaa melodiassa", 10, Lukurajat::tapahtumia + 1, false, false},
        {"tapahtuma liikaa raidoilla", 10, Lukurajat::tapahtumia + 1, true, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kappaleKooltaan(t.tahteja, t.tapahtumia, t.raidoilla);
        if (t.hyväksytään) {
            EXPECT_NO_THROW(Tuonti::tarkistaTulos(k));
            continue;
        }
        try {
            Tuonti::tarkistaTulos(k);
            ADD_FAILURE() << "hyväksyttiin";
        } catch (const Syötevirhe& v) {
            EXPECT_TRUE(v.viesti().startsWith(u"Tuonnista tulisi liian suuri kappale")) << v.viesti().toStdString();
        }
    }
    // Within the counts, a syllable longer than the song file reader takes,
    // and a text that would make the file too large to open.
    Kappale pitkäTavu = kappaleKooltaan(1, 1, false);
    pitkäTavu.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä + 1, u'a'), false);
    Kappale pitkäNimi = kappaleKooltaan(1, 1, false);
    pitkäNimi.nimi = QString(int(Sarvutiedosto::enintäänTavuja), u'a');
    const std::pair<const Kappale*, QString> pitkät[] = {
        {&pitkäTavu, QStringLiteral("Tuonnista tulisi kappale, jossa on %1 merkin tavu.")
                         .arg(QLocale().toString(Lukurajat::tavunMerkkejä + 1))},
        {&pitkäNimi, QStringLiteral("Tuonnista tulisi kappale, joka on liian suuri tallennettavaksi.")},
    };
    for (const auto& [kappale, viesti] : pitkät) {
        SCOPED_TRACE(viesti.toStdString());
        try {
            Tuonti::tarkistaTulos(*kappale);
            ADD_FAILURE() << "hyväksyttiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), viesti);
        }
    }
    pitkäTavu.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä, u'a'), false);
    EXPECT_NO_THROW(Tuonti::tarkistaTulos(pitkäTavu));
}

// A small score of many empty measures: refused, not made into a song that
// could be saved but never opened again.
TEST(Tuonti, TyhjienTahtienPartituuriHylataan)
{
    QByteArray xml = "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'>";
    for (qsizetype i = 0; i <= Lukurajat::tahteja; ++i)
        xml += "<measure/>";
    xml += "</part></score-partwise>";
    const std::optional<Syötevirhe> v = virhe(xml, QStringLiteral("tyhjat.musicxml"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->viesti().startsWith(u"Tuonnista tulisi liian suuri kappale")) << v->viesti().toStdString();
}

} // namespace
