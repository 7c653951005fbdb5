// The import remarks name their bars as the remark list and the page do: in
// a song with a pick-up the pick-up is the pick-up and the first full bar is
// bar 1; without one the first bar is bar 1.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "miditesti.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

namespace {

// Each remark as the list shows it: its bar's name, then its text.
QStringList rivit(const Kappale& k)
{
    QStringList tulos;
    for (const Epävarmuus& e : k.epävarmuudet)
        tulos.append(k.tahdinNimiHuomautukselle(e).value_or(QStringLiteral("-")) + QStringLiteral(" | ") + e.viesti);
    return tulos;
}

// The rows whose text holds a piece.
QStringList rivitJoissa(const Kappale& k, const QString& pala)
{
    QStringList tulos;
    for (const QString& r : rivit(k))
        if (r.contains(pala))
            tulos.append(r);
    return tulos;
}

QString nuotti(const char* askel, int kesto, const char* tyyppi, const QString& lisää = {})
{
    return QStringLiteral("<note><pitch><step>%1</step><octave>5</octave></pitch><duration>%2</duration>"
                          "<voice>1</voice><type>%3</type>%4</note>")
        .arg(QLatin1String(askel)).arg(kesto).arg(QLatin1String(tyyppi), lisää);
}

// A first measure of two quarters (an eighth rest, four sixteenths and an
// eighth after a grace note), a full bar with a chord and sixteenths, and a bar with a second
// voice and a D.C. mark.
QByteArray partituuri(bool kohotahti)
{
    using namespace MusicXmlTesti;
    const QString sixteenths = nuotti("C", 1, "16th") + nuotti("D", 1, "16th") + nuotti("E", 1, "16th")
        + nuotti("F", 1, "16th");
    const QString ensimmäinen =
        "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
        "<note><rest/><duration>2</duration><voice>1</voice><type>eighth</type></note>"
        + sixteenths + "<note><grace/><pitch><step>A</step><octave>5</octave></pitch><type>16th</type></note>"
        + nuotti("G", 2, "eighth");
    const QString toinen = nuotti("C", 4, "quarter") + nuotti("E", 4, "quarter", "<chord/>") + sixteenths
        + nuotti("G", 8, "half");
    const QString kolmas = "<direction><direction-type><words>D.C. al Fine</words></direction-type></direction>"
        + nuotti("C", 16, "whole") + "<backup><duration>16</duration></backup>"
        + nuotti("E", 16, "whole").replace(QStringLiteral("<voice>1</voice>"), QStringLiteral("<voice>2</voice>"));
    return MusicXmlTesti::partituuri(
        {stemma(P1, {mitta(ensimmäinen, kohotahti ? QStringLiteral(" implicit=\"yes\"") : QString()),
                     mitta(toinen), mitta(kolmas)})});
}

TEST(Tahtinimet, MusicXmlKohotahdinKanssaJaIlman)
{
    struct Tapaus {
        bool kohotahti;
        double pituus;
        QStringList odotetut; // as the list shows them
    } tapaukset[] = {
        {true, 2,
         {QStringLiteral("Tahti 2 | Tiedostossa oli useita ääniä. Vain ylin melodia tuotiin. Tahdit: 2."),
          QStringLiteral("Tahti 1 | Sointujen alempia säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Kustakin "
                         "soinnusta jäi ylin sävel. Tahdit: 1."),
          QStringLiteral("Kohotahti | Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: kohotahti."),
          QStringLiteral("Tahti 2 | Tiedostossa oli D.C.-, D.S.-, Coda- tai Fine-merkintöjä, joita ei tuotu. "
                         "Kappale soi ilman niitä. Tahdit: 2."),
          QStringLiteral("Kohotahti | Kahdeksasosaa lyhyemmät sävelet kirjoitettiin kahdeksasosina iskuille ja "
                         "kahdeksasosille, jotta tahdit pysyvät mitassaan. Tahdit: kohotahti, 1."),
          QStringLiteral("Kohotahti | Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on "
                         "kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: kohotahti, 1.")}},
        {false, 0,
         {QStringLiteral("Tahti 3 | Tiedostossa oli useita ääniä. Vain ylin melodia tuotiin. Tahdit: 3."),
          QStringLiteral("Tahti 2 | Sointujen alempia säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Kustakin "
                         "soinnusta jäi ylin sävel. Tahdit: 2."),
          QStringLiteral("Tahti 1 | Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: 1."),
          QStringLiteral("Tahti 3 | Tiedostossa oli D.C.-, D.S.-, Coda- tai Fine-merkintöjä, joita ei tuotu. "
                         "Kappale soi ilman niitä. Tahdit: 3."),
          QStringLiteral("Tahti 1 | Kahdeksasosaa lyhyemmät sävelet kirjoitettiin kahdeksasosina iskuille ja "
                         "kahdeksasosille, jotta tahdit pysyvät mitassaan. Tahdit: 1, 2."),
          QStringLiteral("Tahti 1 | Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on "
                         "kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: 1, 2.")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kohotahti ? "with a pick-up" : "without a pick-up");
        const Kappale k = MusicXmlTesti::kappaleeksi(partituuri(t.kohotahti));
        // The pick-up by the score's own durations, and the bar holds just that.
        EXPECT_DOUBLE_EQ(k.kohotahti, t.pituus);
        ASSERT_EQ(k.tahdit.size(), 3);
        EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 2);
        EXPECT_DOUBLE_EQ(k.tahdit[1].kesto(), 4);
        EXPECT_EQ(rivit(k), t.odotetut);
    }
}

TEST(Tahtinimet, MidiKohotahdinKanssaJaIlman)
{
    // A pick-up of a quarter when the file starts in 1/4, else a whole bar,
    // then two bars of 4/4 with four sixteenths on their first beat, and a
    // key change in the second of them.
    struct Tapaus {
        bool kohotahti;
        QStringList tiheät;
        QStringList sävellaji;
    } tapaukset[] = {
        {true,
         {QStringLiteral("Tahti 1 | Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on "
                         "kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: 1, 2.")},
         {QStringLiteral("Tahti 2 | Sävellaji vaihtuu tahdissa 2 (D). Sävelet kirjoitettiin kappaleen sävellajin merkein.")}},
        {false,
         {QStringLiteral("Tahti 2 | Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on "
                         "kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: 2, 3.")},
         {QStringLiteral("Tahti 3 | Sävellaji vaihtuu tahdissa 3 (D). Sävelet kirjoitettiin kappaleen sävellajin merkein.")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kohotahti ? "with a pick-up" : "without a pick-up");
        MidiTesti::Raita r;
        r.meta(0, 0x59, QByteArray("\x00\x00", 2));
        if (t.kohotahti)
            r.meta(0, 0x58, MidiTesti::tavut({1, 2, 24, 8}));
        r.päälle(0, 67).pois(t.kohotahti ? 480 : 1920, 67);
        if (t.kohotahti)
            r.meta(0, 0x58, MidiTesti::tavut({4, 2, 24, 8}));
        for (int tahti = 0; tahti < 2; ++tahti) {
            if (tahti == 1)
                r.meta(0, 0x59, QByteArray("\x02\x00", 2));
            for (const int s : {72, 74, 76, 77})
                r.päälle(0, s).pois(120, s);
            r.päälle(0, 79).pois(1440, 79);
        }
        const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({r}), QStringLiteral("x"));
        EXPECT_DOUBLE_EQ(k.kohotahti, t.kohotahti ? 1 : 0);
        EXPECT_EQ(rivitJoissa(k, QStringLiteral("tiheämpiä")), t.tiheät);
        EXPECT_EQ(rivitJoissa(k, QStringLiteral("Sävellaji vaihtuu")), t.sävellaji);
    }
}

} // namespace
