// Chord symbols of a score as they sound and where they stand: every kind
// sounds its own notes whatever its text, the text names the chord where it
// names that sound, no chord is a rest in the accompaniment, and a symbol
// written with another voice stands at that voice's beat.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/aikajana/saestys.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace MusicXmlTesti;

namespace {

// The notes the accompaniment plays for a chord, as semitones above its root.
QList<int> soi(const Sointu& s)
{
    QList<int> tulos;
    // Taking the root away makes the result independent of it, so a chord on B and one on C
    // compare with the same numbers. The kolmisointu phase also carries sevenths, ninths and
    // higher notes, not just the triad.
    for (const int m : midit(s, Säestysvaihe::kolmisointu))
        tulos.append(m - pohjaMidi(s));
    // Sorted so that the tables can list the notes upwards, whatever order midit() returns them
    // in.
    std::sort(tulos.begin(), tulos.end());
    return tulos;
}

Sointu luettu(const QString& harmonia)
{
    const Elementti e(harmonia);
    const std::optional<Sointu> s = MusicXmlTiedosto::sointu(*e);
    // A symbol that does not read turns into a default chord, so the caller's comparisons report
    // it instead of an empty optional being dereferenced.
    return s.value_or(Sointu{});
}

// laji is a complete kind element and not just its name, so that a test can set or leave out the
// text attribute. lisää goes after it and holds degrees or an offset.
QString harmonia(const char* juuri, const QString& laji, const QString& lisää = {})
{
    return QStringLiteral("<harmony><root><root-step>%1</root-step></root>%2%3</harmony>")
        .arg(QString::fromUtf8(juuri), laji, lisää);
}

// An added degree, with muutos in semitones. lisätty(9, -1) is a flat ninth, 13 semitones above
// the root, and lisätty(9, 1) a sharp ninth, 15 above it.
QString lisätty(int aste, int muutos = 0)
{
    return QStringLiteral("<degree><degree-value>%1</degree-value><degree-alter>%2</degree-alter>"
                          "<degree-type>add</degree-type></degree>")
        .arg(aste)
        .arg(muutos);
}

// Different kinds may share a name and a sound, as major and Neapolitan do. The eleventh chords
// contain the ninth, while the thirteenth chords leave the eleventh out: dominant-13th is 0, 4, 7,
// 10, 14, 21.
TEST(MusicXmlSointumerkit, JokainenLajiSoiOmatSavelensa)
{
    struct Tapaus {
        const char* laji;
        const char* nimi;
        // Semitones above the root in rising order. Extensions lie an octave up: a ninth is 2 + 12
        // = 14, an eleventh 5 + 12 = 17 and a thirteenth 9 + 12 = 21.
        QList<int> soi;
    } tapaukset[] = {
        {"major", "C", {0, 4, 7}},
        {"minor", "Cm", {0, 3, 7}},
        {"augmented", "Caug", {0, 4, 8}},
        {"diminished", "Cdim", {0, 3, 6}},
        {"dominant", "C7", {0, 4, 7, 10}},
        {"dominant-seventh", "C7", {0, 4, 7, 10}},
        {"major-seventh", "Cmaj7", {0, 4, 7, 11}},
        {"minor-seventh", "Cm7", {0, 3, 7, 10}},
        {"diminished-seventh", "Cdim7", {0, 3, 6, 9}},
        {"augmented-seventh", "Caug7", {0, 4, 8, 10}},
        {"half-diminished", "Cm7b5", {0, 3, 6, 10}},
        {"major-minor", "CmMaj7", {0, 3, 7, 11}},
        {"minor-major", "CmMaj7", {0, 3, 7, 11}},
        {"major-sixth", "C6", {0, 4, 7, 9}},
        {"minor-sixth", "Cm6", {0, 3, 7, 9}},
        {"dominant-ninth", "C9", {0, 4, 7, 10, 14}},
        {"major-ninth", "Cmaj9", {0, 4, 7, 11, 14}},
        {"minor-ninth", "Cm9", {0, 3, 7, 10, 14}},
        {"dominant-11th", "C11", {0, 4, 7, 10, 14, 17}},
        {"major-11th", "Cmaj11", {0, 4, 7, 11, 14, 17}},
        {"minor-11th", "Cm11", {0, 3, 7, 10, 14, 17}},
        {"dominant-13th", "C13", {0, 4, 7, 10, 14, 21}},
        {"major-13th", "Cmaj13", {0, 4, 7, 11, 14, 21}},
        {"minor-13th", "Cm13", {0, 3, 7, 10, 14, 21}},
        {"suspended-second", "Csus2", {0, 2, 7}},
        {"suspended-fourth", "Csus4", {0, 5, 7}},
        {"Neapolitan", "C", {0, 4, 7}},
        {"Italian", "C7no5", {0, 4, 10}},
        {"French", "C7b5", {0, 4, 6, 10}},
        {"German", "C7", {0, 4, 7, 10}},
        {"Tristan", "Cm7b5", {0, 3, 6, 10}},
        {"pedal", "Cped", {0}},
        {"power", "C5", {0, 7}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.laji);
        // Without text the kind names the chord; a text the table does not
        // know keeps that name; an empty text names a chord only where it sounds so.
        for (const QString& laji : {QStringLiteral("<kind>%1</kind>"), QStringLiteral("<kind text=\"?x\">%1</kind>")}) {
            const Sointu s = luettu(harmonia("C", laji.arg(QString::fromUtf8(t.laji))));
            // Name and notes are checked separately, since a chord could carry the right name and
            // still sound the wrong notes.
            EXPECT_EQ(s.nimi, QString::fromUtf8(t.nimi));
            EXPECT_EQ(soi(s), t.soi);
        }
    }
}

// The written text is kept only when it names the notes that the kind and its degrees give. "7sus"
// fits because suspended-fourth gives 0, 5, 7 and the added degree 7 brings 10. "7" over a major
// kind would need a 10 that is not there, so the chord stays C. Without a text, altered degrees
// are appended to the kind's own name, as in C7b9. The root is renamed as well: B becomes H.
TEST(MusicXmlSointumerkit, TekstiNimeaaKunSeNimeaaSamanSoinnin)
{
    struct Tapaus {
        const char* nimi;
        QString harmonia;
        const char* odotettu;
        QList<int> soi;
    } tapaukset[] = {
        {"mi7b5", harmonia("B", "<kind text=\"mi7b5\">half-diminished</kind>"), "Hmi7b5", {0, 3, 6, 10}},
        {"ma7", harmonia("F", "<kind text=\"ma7\">major-seventh</kind>"), "Fma7", {0, 4, 7, 11}},
        {"7sus with its seventh as a degree", harmonia("D", "<kind text=\"7sus\">suspended-fourth</kind>", lisätty(7)),
         "D7sus", {0, 5, 7, 10}},
        {"9sus", harmonia("E", "<kind text=\"9sus\">suspended-fourth</kind>", lisätty(7) + lisätty(9)), "E9sus",
         {0, 5, 7, 10, 14}},
        {"13", harmonia("G", "<kind text=\"13\">dominant-13th</kind>"), "G13", {0, 4, 7, 10, 14, 21}},
        {"-7", harmonia("A", "<kind text=\"-7\">minor-seventh</kind>"), "A-7", {0, 3, 7, 10}},
        {"a text naming another chord is the kind's", harmonia("C", "<kind text=\"7\">major</kind>"), "C", {0, 4, 7}},
        {"an empty text of a minor kind", harmonia("C", "<kind text=\"\">minor</kind>"), "Cm", {0, 3, 7}},
        {"an altered ninth sounds", harmonia("C", "<kind>dominant</kind>", lisätty(9, -1)), "C7b9",
         {0, 4, 7, 10, 13}},
        {"both altered ninths sound", harmonia("C", "<kind>dominant</kind>", lisätty(9, -1) + lisätty(9, 1)),
         "C7b9#9", {0, 4, 7, 10, 13, 15}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sointu s = luettu(t.harmonia);
        EXPECT_EQ(s.nimi, QString::fromUtf8(t.odotettu));
        EXPECT_EQ(soi(s), t.soi);
    }
}

// A kind of none gives the same silent chord with a root or without one, and with a text or
// without one.
TEST(MusicXmlSointumerkit, EiSointuaOnTauko)
{
    for (const char* merkintä :
         {"<harmony><root><root-step>C</root-step></root><kind text=\"N.C.\">none</kind></harmony>",
          "<harmony><kind>none</kind></harmony>", "<harmony><root><root-step>G</root-step></root><kind>none</kind></harmony>"}) {
        SCOPED_TRACE(merkintä);
        const Elementti e(QString::fromUtf8(merkintä));
        const std::optional<Sointu> s = MusicXmlTiedosto::sointu(*e);
        // No chord is a value of its own and not an empty result, so that it can take a place in
        // the bar like other chords.
        ASSERT_TRUE(s.has_value());
        EXPECT_TRUE(onEiSointu(*s));
        EXPECT_EQ(s->nimi, QStringLiteral("N.C."));
        // Each phase has to be silent, or the accompaniment would still play a part of a chord on
        // some beats.
        for (const Säestysvaihe vaihe : {Säestysvaihe::pohjasävel, Säestysvaihe::terssi, Säestysvaihe::kolmisointu})
            EXPECT_TRUE(midit(*s, vaihe).isEmpty());
    }
    // In a bar: C, then N.C. on beat 3, without a remark.
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        harmonia("C", "<kind>major</kind>") + sävel("C", 4, "half")
        + "<harmony><root><root-step>C</root-step></root><kind text=\"N.C.\">none</kind></harmony>"
        + sävel("D", 4, "half"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 2);
    // isku counts quarters from zero, so beat 3 is 2: the half note before the symbol has moved
    // the position by two quarters.
    EXPECT_EQ(k.tahdit[0].soinnut[1].isku, 2);
    // The root C written in the symbol must leave no trace, or this comparison with eiSointua()
    // would fail.
    EXPECT_EQ(k.tahdit[0].soinnut[1].sointu, eiSointua());
    EXPECT_TRUE(k.epävarmuudet.isEmpty());
}

// A symbol stands where backups, forwards and notes have moved the position, whichever voice they
// belong to. The later bars write no divisions of their own and go on with the first bar's 2.
TEST(MusicXmlSointumerkit, ToisenAanenMerkitIskuillaan)
{
    // The melody holds a whole note in voice 1; the symbols come with voice
    // 2's quarters after a backup, and after a forward; divisions 2.
    const QString alku = QStringLiteral("<attributes><divisions>2</divisions><time><beats>4</beats>"
                                        "<beat-type>4</beat-type></time></attributes>");
    // kesto is in divisions and has to agree with tyyppi: at two to the quarter a whole is 8, a
    // half 4 and a quarter 2.
    auto nuotti = [](const char* askel, int kesto, const char* tyyppi, int ääni) {
        return QStringLiteral("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>%2</duration>"
                              "<voice>%3</voice><type>%4</type></note>")
            .arg(QString::fromUtf8(askel))
            .arg(kesto)
            .arg(ääni)
            .arg(QString::fromUtf8(tyyppi));
    };
    const QString kind = QStringLiteral("<kind>major</kind>");
    // In the first bar the backup of 8 returns to the start, and each quarter of voice 2 then
    // moves the next symbol on by one beat. In the second, the forward of 6 after the backup is
    // three quarters, so D stands at 3. In the third, the position is 8 - 4 = 4 divisions, or 2
    // quarters, and the offset of 1 adds half a quarter, giving 2.5.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(alku + harmonia("C", kind) + nuotti("E", 8, "whole", 1) + "<backup><duration>8</duration></backup>"
              + harmonia("A", "<kind>minor</kind>") + nuotti("C", 2, "quarter", 2) + harmonia("F", kind)
              + nuotti("A", 2, "quarter", 2) + harmonia("G", "<kind>dominant</kind>") + nuotti("B", 2, "quarter", 2)
              + harmonia("A", "<kind>minor</kind>") + nuotti("C", 2, "quarter", 2)),
        mitta(nuotti("G", 4, "half", 1) + nuotti("A", 4, "half", 1) + "<backup><duration>8</duration></backup>"
              + "<forward><duration>6</duration><voice>2</voice></forward>" + harmonia("D", kind)
              + nuotti("D", 2, "quarter", 2)),
        // After a backup to the middle of the bar, with an offset.
        mitta(nuotti("G", 8, "whole", 1) + "<backup><duration>4</duration></backup>"
              + harmonia("E", kind, QStringLiteral("<offset>1</offset>")) + nuotti("B", 4, "half", 2)),
    })});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 3);
    // Writes each chord as name@beat, so that one comparison covers names, places and order. tahti
    // is an index from zero, not a bar number.
    auto soinnut = [&](int tahti) {
        QStringList tulos;
        for (const Tahdinsointu& s : k.tahdit[tahti].soinnut)
            tulos.append(s.sointu.nimi + u'@' + QString::number(s.isku));
        return tulos;
    };
    // C and Am both stand at 0, one from each voice. Neither replaces the other, and they keep the
    // order of the score.
    EXPECT_EQ(soinnut(0), (QStringList{"C@0", "Am@0", "F@1", "G7@2", "Am@3"}));
    EXPECT_EQ(soinnut(1), (QStringList{"D@3"}));
    EXPECT_EQ(soinnut(2), (QStringList{"E@2.5"}));
    // The melody is voice 1's.
    EXPECT_EQ(k.tahdit[0].tapahtumat.size(), 1);
    // Just the two halves of voice 1: the forward and the quarter of voice 2 add neither a rest
    // nor a note to the melody.
    EXPECT_EQ(k.tahdit[1].tapahtumat.size(), 2);
}

} // namespace
