// Hostile and broken files: each is refused with the user's message, or read
// into a song of bounded size, without exhausting memory or time.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "tuontitesti.h"
#include "ziptesti.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(Vihamieliset, HylataanKayttajanViestein)
{
    // A bomb that declares 300 MB is refused by its declared size before it is unpacked.
    try {
        Tuonti::tuo(Tuontitesti::data(QStringLiteral("vihamieliset/zip-pommi.mxl")), QStringLiteral("zip-pommi.mxl"));
        ADD_FAILURE() << "luettiin";
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Pakatun tiedoston partituuri on purettuna %1 Mt, ja yläraja on 10 Mt.")
                                  .arg(QLocale().toString(314572894.0 / 1024 / 1024, 'f', 1)));
    }
    struct { const char* tiedosto; const char* viesti; } tapaukset[] = {
        {"zip-pommi-valeko.mxl", "Pakatusta tiedostosta ei löytynyt partituuria."},
        {"miljardi-naurua.musicxml", "Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue."},
        {"sisakkaiset.musicxml", "Tiedosto ei ole kelvollista MusicXML:ää."},
        {"katkaistu.musicxml", "Tiedosto ei ole kelvollista MusicXML:ää."},
        {"katkaistu.mxl", "Pakattua MusicXML-tiedostoa ei voitu purkaa."},
        {"katkaistu.mid", "Tiedostoa ei voitu lukea MIDI-tiedostona."}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        const QString nimi = QStringLiteral("vihamieliset/") + QString::fromUtf8(t.tiedosto);
        const QByteArray tavut = Tuontitesti::data(nimi);
        ASSERT_FALSE(tavut.isEmpty());
        try {
            Tuonti::tuo(tavut, nimi);
            ADD_FAILURE() << "luettiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QString::fromUtf8(t.viesti));
        }
    }
}

TEST(Vihamieliset, EntiteettiPaisutusHylataan)
{
    // A score with one entity of 4000 characters referenced many times: each
    // reference stays under the per-reference bound, their total does not.
    QByteArray viittaukset;
    for (int i = 0; i < 3000; ++i)
        viittaukset += "&e;";
    const QByteArray partituuri = "<?xml version='1.0'?><!DOCTYPE score-partwise [<!ENTITY e '" + QByteArray(4000, 'x')
                                  + "'>]><score-partwise><work><work-title>" + viittaukset
                                  + "</work-title></work><part id='P1'><measure number='1'/></part></score-partwise>";
    const QByteArray pakattu = ZipTesti::arkisto({{QStringLiteral("score.musicxml"), partituuri}});
    for (const auto& [tavut, nimi] : {std::pair{partituuri, "paisuva.musicxml"}, std::pair{pakattu, "paisuva.mxl"}}) {
        SCOPED_TRACE(nimi);
        try {
            Tuonti::tuo(tavut, QString::fromUtf8(nimi));
            ADD_FAILURE() << "luettiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QStringLiteral("Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue."));
        }
    }
}

TEST(Vihamieliset, SuurimmatDeltatRajataan)
{
    const Kappale k = Tuonti::tuo(Tuontitesti::data(QStringLiteral("vihamieliset/suurimmat-deltat.mid")),
                                  QStringLiteral("suurimmat-deltat.mid"));
    // The first note starts on the last beat of its bar; the rest lie beyond the end of the song.
    EXPECT_LE(k.tahdit.size(), MidiTiedosto::enimmäistahdit);
    EXPECT_EQ(Tuontitesti::tahdit(k).first(), QStringLiteral("r/2. c4/4"));
    bool katkaistu = false;
    for (const Epävarmuus& e : k.epävarmuudet)
        katkaistu = katkaistu || e.viesti.contains(u"ensimmäistä tahtia");
    EXPECT_TRUE(katkaistu);
}

} // namespace
