// What a score carries beyond one plain melody: a chord's top note, parts
// for transposing instruments at concert pitch, tied notes, extra verses, and
// every mark the notation cannot hold named in a remark with its bar.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointurakenne.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

// Flattens a bar to one number per event so that a whole bar can be compared in a single
// expectation. A note becomes its MIDI number, and a rest becomes minus its length in eighths, so
// the sign tells the two apart. Widths are in quarters: a quarter rest has width 1 and gives -2,
// an eighth rest 0.5 and gives -1. The lengths of notes are not in the result, so tests that care
// about them check kesto() or leveys() as well.
QList<int> midit(const Tahti& t)
{
    QList<int> tulos;
    for (const Tapahtuma& e : t.tapahtumat)
        tulos.append(e.onSävel() ? midi(*e.sävel()) : -int(e.leveys() * 2));
    return tulos;
}

// Writes both the tie that concerns sound and the tied mark that concerns notation, as scores
// usually carry the pair. The single arg() call fills both places of %1. A note in the middle of a
// chain needs two calls joined together, first "stop" and then "start".
QString sidottu(const QString& tyyppi)
{
    return QStringLiteral("<tie type=\"%1\"/><notations><tied type=\"%1\"/></notations>").arg(tyyppi);
}

// Goes in front of the notes of a first bar only; later bars carry the divisions and the time on
// from it. With divisions at 1, a duration or an offset of 1 in the hand-written elements below
// means one quarter.
const QString neljäNeljäsosaa = QStringLiteral(
    "<attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
    "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>");

// The first chord has its top note in the middle of the list (E4, C5, G4), so neither taking the
// first note nor taking the last one would give the expected 72. In the second chord the top note
// comes first (A3 over F3, 57).
TEST(MusicXmlKattavuus, SoinnustaYlinSavelJaSanaEnsimmaiselta)
{
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        sävel("E", 4, "half", sanalla("la")) + sävel("C", 5, "half", "<chord/>") + sävel("G", 4, "half", "<chord/>")
        + sävel("A", 3, "half") + sävel("F", 3, "half", "<chord/>"))})});
    const Kappale k = kappaleeksi(xml);
    EXPECT_EQ(midit(k.tahdit[0]), (QList<int>{72, 57}));
    // The lyric hangs on E4, the chord's first note, while the melody keeps C5. The syllable
    // therefore has to move to the note that survives, or the words would be lost with the lower
    // notes.
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].tavu(), QStringLiteral("la"));
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].kesto(), Kesto::puoli);
    // Comparing the whole list checks two things at once: the remark points to bar 1, and there is
    // just one of it although two chords in that bar lost notes.
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Sointujen alempia säveliä")), (QList<std::optional<int>>{1}));
}

// Runs the same trumpet part in two roles, first as the part with the words and then as an
// accompanying track. Both the notes and the key signature must be moved, otherwise the song would
// be in D major while its notes sound in C.
TEST(MusicXmlKattavuus, TransponoivaStemmaSoiKonserttikorkeudessa)
{
    // A B-flat trumpet written in D major a whole tone above the piano in C.
    const QString trumpetti = QStringLiteral(
        "<attributes><divisions>1</divisions><key><fifths>2</fifths></key>"
        "<time><beats>4</beats><beat-type>4</beat-type></time>"
        "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose></attributes>");
    // The ids must match the parts given to partituuri, and the part name reappears in quotes in
    // the remark that the test looks for.
    const QString osat = QStringLiteral(
        "<score-part id=\"P1\"><part-name>Trumpetti B</part-name></score-part>"
        "<score-part id=\"P2\"><part-name>Piano</part-name></score-part>");
    const QString fis = QStringLiteral("<note><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch>"
                                       "<duration>2</duration><type>half</type></note>");
    const QByteArray xml = partituuri({stemma(P1, {mitta(trumpetti + sävel("D", 5, "half", sanalla("soi")) + fis)}),
                                       stemma(P2, {mitta(neljäNeljäsosaa + sävel("C", 5, "half") + sävel("E", 5, "half"))})},
                                      osat);
    const Kappale k = kappaleeksi(xml);
    // The trumpet's two sharps say D major, and two semitones down that is C major, the same key
    // that the piano part writes with no sharps.
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::c, std::nullopt, Sävellaji::Laatu::duuri}));
    // d2 and f#2 sound as c2 and e2, with the piano.
    ASSERT_GE(k.tahdit[0].tapahtumat.size(), 2);
    // Written D5 is MIDI 74, and the chromatic -2 brings it to 72. In the same way written F sharp
    // 5, 78, comes to 76.
    EXPECT_EQ(midi(*k.tahdit[0].tapahtumat[0].sävel()), 72);
    EXPECT_EQ(midi(*k.tahdit[0].tapahtumat[1].sävel()), 76);
    // MIDI 76 could be spelled as E or as F flat, so the number alone does not settle the
    // notation. The missing accidental shows that the letter moved down one step together with the
    // pitch.
    EXPECT_EQ(k.tahdit[0].tapahtumat[1].sävel()->etumerkki, std::nullopt);
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("\"Trumpetti B\" on kirjoitettu transponoivalle soittimelle")).size(), 1);

    // The same trumpet as an extra track beside a singing melody.
    const QByteArray kaksi = partituuri(
        {stemma(P1, {mitta(trumpetti + sävel("D", 5, "whole"))}),
         stemma(P2, {mitta(neljäNeljäsosaa + sävel("C", 5, "whole", sanalla("laa")))})},
        osat);
    const Kappale toinen = kappaleeksi(kaksi);
    EXPECT_EQ(toinen.sävellaji, (Sävellaji{Sävelnimi::c, std::nullopt, Sävellaji::Laatu::duuri}));
    // Here only the piano has a lyric, so it becomes the melody and the trumpet is found on track
    // 1. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(toinen.tahdit[0].tapahtumatRaidalla(1).size(), 1);
    EXPECT_EQ(midi(*toinen.tahdit[0].tapahtumatRaidalla(1)[0].sävel()), 72);
    // The remark about transposing is expected also when the instrument is not the melody, and
    // still only once.
    EXPECT_EQ(huomautuksetJoissa(toinen, QStringLiteral("\"Trumpetti B\"")).size(), 1);
}

// Tied notes become one note when their sum is a length that a single note can have and they share
// a bar. Otherwise they stay separate, which means the note is struck again, and a remark says so.
TEST(MusicXmlKattavuus, Sidokset)
{
    // In a row, the first list holds the notes of each bar without attributes, the second the
    // expected midit() of each bar, and the last the bars of the expected remarks. An empty last
    // list demands that no remark is made. The half tied to a dotted quarter would need 2 + 1.5 =
    // 3.5 quarters, which no single plain or dotted note fills, so it stays as 60, 60. A tie over
    // a bar line is reported at the bar it arrives in, thus 2 and not 1, and a longer chain keeps
    // the first such bar.
    struct Tapaus {
        const char* nimi;
        QStringList mitat;
        QList<QList<int>> tahdit;
        QList<std::optional<int>> huomautukset;
    } tapaukset[] = {
        {"two tied quarters are a half", {sävel("C", 4, "quarter", sidottu("start")) + sävel("C", 4, "quarter", sidottu("stop"))
                                          + sävel("D", 4, "half")},
         {{60, 62}}, {}},
        {"a half and a quarter are a dotted half", {sävel("C", 4, "half", sidottu("start"))
                                                    + sävel("C", 4, "quarter", sidottu("stop")) + sävel("D", 4, "quarter")},
         {{60, 62}}, {}},
        {"three tied quarters are a dotted half", {sävel("C", 4, "quarter", sidottu("start"))
                                                   + sävel("C", 4, "quarter", sidottu("stop") + sidottu("start"))
                                                   + sävel("C", 4, "quarter", sidottu("stop")) + sävel("D", 4, "quarter")},
         {{60, 62}}, {}},
        {"a half tied to a dotted quarter stays two notes", {sävel("C", 4, "half", sidottu("start"))
                                                             + sävel("C", 4, "quarter", "<dot/>" + sidottu("stop"))
                                                             + sävel("D", 4, "eighth")},
         {{60, 60, 62}}, {1}},
        {"a tie over the bar line stays two notes", {sävel("C", 4, "whole", sidottu("start")),
                                                     sävel("C", 4, "whole", sidottu("stop"))},
         {{60}, {60}}, {2}},
        {"ties in several bars make one remark", {sävel("C", 4, "whole", sidottu("start")),
                                                  sävel("C", 4, "whole", sidottu("stop") + sidottu("start")),
                                                  sävel("C", 4, "whole", sidottu("stop"))},
         {{60}, {60}, {60}}, {2}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QStringList mitat;
        // Only the first bar gets the attributes. Repeating them would do no harm to the lengths,
        // but the later bars would then no longer depend on what the first one set.
        for (qsizetype i = 0; i < t.mitat.size(); ++i)
            mitat.append(mitta((i == 0 ? neljäNeljäsosaa : QString()) + t.mitat.at(i)));
        const Kappale k = kappaleeksi(partituuri({stemma(P1, mitat)}));
        // A failed ASSERT leaves the whole test function, so the remaining rows are not run. That
        // is the price for keeping the indexing below within the list.
        ASSERT_EQ(k.tahdit.size(), t.tahdit.size());
        for (qsizetype i = 0; i < t.tahdit.size(); ++i)
            EXPECT_EQ(midit(k.tahdit[i]), t.tahdit.at(i)) << i;
        // midit() hides lengths, so this is what catches a merge that drops time. Two quarters
        // joined into a half plus the half after them must still give 4.
        EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
        EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Sidottuja säveliä")), t.huomautukset);
    }
}

// One large score is checked from two sides: first what was imported, then the list of remarks,
// whose total must match as well. A mark that is dropped without a word fails the first check on
// its text, and a remark nobody expected fails the count at the end.
TEST(MusicXmlKattavuus, JokainenMerkintaTuodaanTaiNimetaan)
{
    // Each element the notation cannot hold as it stands, one per bar (bar n
    // holds case n); every one is imported or named in a remark with its bar.
    const QString tuplet = QStringLiteral("<time-modification><actual-notes>3</actual-notes>"
                                          "<normal-notes>2</normal-notes></time-modification>");
    // Two verses over two notes, split in the middle of a word. The second verse must be put
    // together from "Toi" and "nen" without a space, which gives "Toinen".
    const QString säkeistöt = QStringLiteral(
        "<lyric number=\"1\"><syllabic>begin</syllabic><text>Ke</text></lyric>"
        "<lyric number=\"2\"><syllabic>begin</syllabic><text>Toi</text></lyric>");
    const QString loput = QStringLiteral(
        "<lyric number=\"1\"><syllabic>end</syllabic><text>vät</text></lyric>"
        "<lyric number=\"2\"><syllabic>end</syllabic><text>nen</text></lyric>");
    auto suunta = [](const QString& merkki) {
        return QStringLiteral("<direction><direction-type>%1</direction-type></direction>").arg(merkki);
    };
    // For marks that belong to a note and sit in its notations, whereas suunta is for marks that
    // stand between notes in a direction of their own.
    auto merkitty = [](const QString& askel, const QString& tyyppi, const QString& merkinnät) {
        return sävel(askel, 4, tyyppi, QStringLiteral("<notations>%1</notations>").arg(merkinnät));
    };
    // Filler for bars whose subject is a mark and not the notes. A half and a quarter make 3
    // quarters, which is a full bar after the change to 3/4 in bar 2.
    const QString kolme = sävel("E", 4, "half") + sävel("E", 4, "quarter");
    // The order of the bars is part of the test: the remarks below quote bar numbers, and the
    // expectations index bar n as n - 1. A new case belongs at the end, since one put in the
    // middle would shift the numbers of those after it. The tempo of 90 in bar 1 is the starting
    // tempo, so it does not count as a change, while bars 8 and 16 do.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(neljäNeljäsosaa + "<direction><sound tempo=\"90\"/></direction>" + sävel("C", 4, "half", säkeistöt)
              + sävel("D", 4, "half", loput)),
        mitta("<attributes><time><beats>3</beats><beat-type>4</beat-type></time></attributes>" + kolme),
        mitta("<attributes><key><fifths>-1</fifths></key></attributes>" + sävel("F", 4, "half") + sävel("F", 4, "quarter")),
        mitta(sävel("G", 4, "eighth", tuplet) + sävel("A", 4, "eighth", tuplet) + sävel("G", 4, "eighth", tuplet)
              + sävel("C", 4, "half")),
        mitta("<harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>dominant</kind>"
              "<degree><degree-value>9</degree-value><degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>"
              "</harmony>" + sävel("D", 4, "half") + sävel("D", 4, "quarter")),
        mitta(sävel("C", 5, "eighth", "<grace/>") + sävel("B", 4, "half") + sävel("A", 4, "quarter")),
        mitta("<figured-bass><figure><figure-number>6</figure-number></figure></figured-bass>" + sävel("G", 4, "half")
              + sävel("G", 4, "quarter")),
        mitta("<direction><sound tempo=\"120\"/></direction>"
              "<harmony><root><root-step>C</root-step></root><kind>major-ninth</kind></harmony>"
              + sävel("C", 4, "half") + sävel("C", 4, "quarter")),
        mitta(suunta("<dynamics><f/></dynamics>") + suunta("<wedge type=\"crescendo\"/>") + kolme),        // 9
        mitta(merkitty("E", "half", "<fermata/>") + sävel("E", 4, "quarter")
              + "<barline location=\"right\"><fermata/></barline>"),                                    // 10
        mitta(suunta("<words>rit.</words>") + suunta("<rehearsal>A</rehearsal>") + kolme),            // 11
        mitta(merkitty("E", "half", "<articulations><staccato/></articulations><ornaments><trill-mark/></ornaments>")
              + sävel("E", 4, "quarter")),                                                              // 12
        mitta(merkitty("E", "half", "<slur type=\"start\"/>") + merkitty("E", "quarter", "<slur type=\"stop\"/>")), // 13
        mitta(suunta("<pedal type=\"start\"/>") + kolme),                                               // 14
        mitta(suunta("<other-direction>swing</other-direction>") + merkitty("E", "half", "<other-notation type=\"single\"/>")
              + sävel("E", 4, "quarter") + "<grouping type=\"start\"/>"),                              // 15
        mitta("<direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>60</per-minute>"
              "</metronome></direction-type></direction>" + kolme),                                     // 16
        mitta(sävel("E", 4, "half", "<voice>1</voice>")
              + "<forward><duration>1</duration><voice>1</voice></forward>"),                          // 17
        mitta(sävel("E", 4, "half") + "<harmony><root><root-step>F</root-step></root><kind>major</kind>"
              "<offset>1</offset></harmony>" + sävel("E", 4, "quarter")),                             // 18
        mitta(suunta("<octave-shift type=\"down\" size=\"8\"/>") + sävel("E", 6, "half") + sävel("E", 6, "quarter")), // 19
        mitta("<attributes><directive>Allegro</directive></attributes>" + kolme),                      // 20
        mitta("<barline location=\"left\"><segno/></barline>" + kolme),                                // 21
    })});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 21);
    // Imported: the second verse, the altered chord with its note sounding,
    // a major ninth, the triplet fitted into its beat, the melody voice's
    // hidden rest, a chord between notes, the notes under an octave line
    // where they sound.
    EXPECT_EQ(k.lisäsäkeistöt, QStringList{QStringLiteral("Toinen")});
    ASSERT_EQ(k.tahdit[4].soinnut.size(), 1);
    const Sointu& muunneltu = k.tahdit[4].soinnut[0].sointu;
    EXPECT_EQ(muunneltu.nimi, QStringLiteral("Bb7b9"));
    // Semitones above B flat: the dominant seventh gives 0, 4, 7 and 10, and the ninth at 14
    // lowered by one gives 13.
    EXPECT_EQ(rakenne(muunneltu)->puolisävelet(), (QList<int>{0, 4, 7, 10, 13}));
    // The altered tone is kept by its letter and accidental, not as a distance. The ninth above B
    // flat is C, so the lowered one is C flat.
    EXPECT_EQ(muunneltu.poikkeussävelet, (QList<Poikkeussävel>{{Sävelnimi::c, Etumerkki::alennus}}));
    ASSERT_EQ(k.tahdit[7].soinnut.size(), 1);
    EXPECT_EQ(k.tahdit[7].soinnut[0].sointu.nimi, QStringLiteral("Cmaj9"));
    // Three triplet eighths share one beat, which has room for two eighths. G and A remain, and
    // the third note gives way, so the half note C still starts on the second beat.
    EXPECT_EQ(midit(k.tahdit[3]), (QList<int>{67, 69, 60}));
    // Starts from the second bar because the first is still in 4/4. The later ones must come to 3
    // whatever was left out of them, including the grace note's bar, where the grace note takes no
    // time.
    for (qsizetype i = 1; i < k.tahdit.size(); ++i)
        EXPECT_DOUBLE_EQ(k.tahdit[i].kesto(), 3) << "bar " << i + 1;
    // The forward element names voice 1, the same voice as the melody, so its one quarter turns
    // into a rest, -2, instead of leaving the bar short.
    EXPECT_EQ(midit(k.tahdit[16]), (QList<int>{64, -2}));
    ASSERT_EQ(k.tahdit[17].soinnut.size(), 1);
    EXPECT_DOUBLE_EQ(k.tahdit[17].soinnut[0].isku, 3);
    // E6 is MIDI 88 as the pitch is written in the file. The octave line only changes how the
    // notes are printed, so adding or taking away 12 here would be wrong.
    EXPECT_EQ(midit(k.tahdit[18]), (QList<int>{88, 88}));
    // Named, each with its bar.
    struct Nimetty {
        const char* pala;
        int tahti;
    } nimetyt[] = {
        {"lisäsäkeistöinä", 0},
        {"Tahtilaji vaihtuu tahdissa 2 (3/4)", 2},
        {"Sävellaji vaihtuu tahdissa 3 (F)", 3},
        {"Trioleja tai muita ryhmiä sovitettiin sarvukestoihin, jotka täyttävät saman ajan. Ryhmän säveliä on voitu yhdistää. Tahdit: 4.", 4},
        {"Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: 6.", 6},
        {"Numeroitua bassoa, jota sarvut eivät esitä, ei tuotu. Tahdit: 7.", 7},
        {"Tempo vaihtuu tahdeissa 8 (120), 16 (60). Kappale soi yhdessä tempossa.", 8},
        {"Dynamiikkamerkintöjä (kuten p, f tai crescendo) ei tuotu, koska sarvuissa ei ole niitä. Tahdit: 9.", 9},
        {"Fermaatteja ei tuotu, joten kappale soi niiden kohdalla tahdissa. Tahdit: 10.", 10},
        {"Tekstimerkintöjä (kuten rit., dolce tai harjoitusmerkit) ei tuotu. Tahdit: 11, 20.", 11},
        {"Artikulaatio- ja koristemerkintöjä (kuten staccato, aksentti tai trilli) ei tuotu. Tahdit: 12.", 12},
        {"Kaaria ei tuotu, koska sarvuissa ei ole kaaria. Tahdit: 13.", 13},
        {"Pedaalimerkintöjä ei tuotu. Tahdit: 14.", 14},
        {"Muita merkintöjä (other-direction, other-notation), joita sarvut eivät esitä, ei tuotu. Tahdit: 15.", 15},
        {"D.C.-, D.S.-, Coda- tai Fine-merkintöjä, joita ei tuotu. Kappale soi ilman niitä. Tahdit: 21.", 21},
    };
    for (const Nimetty& n : nimetyt) {
        SCOPED_TRACE(n.pala);
        const QList<std::optional<int>> tahdit = huomautuksetJoissa(k, QString::fromUtf8(n.pala));
        ASSERT_EQ(tahdit.size(), 1);
        EXPECT_EQ(tahdit[0], n.tahti == 0 ? std::nullopt : std::optional<int>(n.tahti));
    }
    // Since each row above matched one remark, equal counts leave no room for a remark that the
    // table does not know.
    EXPECT_EQ(k.epävarmuudet.size(), std::size(nimetyt));
}

TEST(MusicXmlKattavuus, RyhmatSovitetaanTahtiin)
{
    // Each group takes the time it takes in the score, on the nearest eighths.
    auto ryhmä = [](int todelliset, int tavalliset) {
        // The first number is how many notes are written and the second how many of the same value
        // they take the time of. ryhmä(3, 2) on eighths thus puts three notes in the time of two,
        // 1 quarter.
        return QStringLiteral("<time-modification><actual-notes>%1</actual-notes><normal-notes>%2</normal-notes>"
                              "</time-modification>").arg(todelliset).arg(tavalliset);
    };
    const QString kolmi = ryhmä(3, 2);
    // The expected lengths follow from rounding the borders between notes to half quarters. Three
    // quarter triplets over 2 beats have borders at 0.67 and 1.33, which become 0.5 and 1.5, hence
    // 0.5, 1, 0.5. Half triplets have them at 1.33 and 2.67, which become 1.5 and 2.5, hence 1.5,
    // 1, 1.5. Where a group has more notes than eighths, one must go: the quintuplet keeps C, D, E
    // and G in its four eighths, and F is left out.
    struct Tapaus {
        const char* nimi;
        QString mitta;
        QList<int> midit; // rests: minus eighths
        QList<double> pituudet;
        // An empty list means that the row does not check syllables. When the third triplet note
        // gives way, its syllable "tus" is joined to the "ja" before it, so the sung word stays
        // whole as "jatus".
        QStringList tavut;
    } tapaukset[] = {
        {"quarter triplets over two beats",
         sävel("C", 4, "quarter", kolmi) + sävel("D", 4, "quarter", kolmi) + sävel("E", 4, "quarter", kolmi)
             + sävel("F", 4, "half"),
         {60, 62, 64, 65}, {0.5, 1, 0.5, 2}, {}},
        {"half triplets over the bar",
         sävel("C", 4, "half", kolmi) + sävel("D", 4, "half", kolmi) + sävel("E", 4, "half", kolmi),
         {60, 62, 64}, {1.5, 1, 1.5}, {}},
        {"eighth triplets: the third syllable goes with the second note",
         sävel("C", 4, "eighth", kolmi + sanalla("a")) + sävel("D", 4, "eighth", kolmi + sanalla("ja", "begin"))
             + sävel("E", 4, "eighth", kolmi + sanalla("tus", "end")) + sävel("F", 4, "quarter")
             + sävel("G", 4, "half"),
         {60, 62, 65, 67}, {0.5, 0.5, 1, 2}, {"a", "jatus", "", ""}},
        {"a rest in a triplet, and two groups one after another",
         tauko("eighth").replace("</note>", kolmi + "</note>") + sävel("D", 4, "eighth", kolmi)
             + sävel("E", 4, "eighth", kolmi) + sävel("C", 4, "quarter", kolmi) + sävel("D", 4, "quarter", kolmi)
             + sävel("E", 4, "quarter", kolmi) + sävel("F", 4, "quarter"),
         {-1, 62, 60, 62, 64, 65}, {0.5, 0.5, 0.5, 1, 0.5, 1}, {}},
        {"quintuplet of eighths in a half",
         sävel("C", 4, "eighth", ryhmä(5, 4)) + sävel("D", 4, "eighth", ryhmä(5, 4)) + sävel("E", 4, "eighth", ryhmä(5, 4))
             + sävel("F", 4, "eighth", ryhmä(5, 4)) + sävel("G", 4, "eighth", ryhmä(5, 4)) + sävel("A", 4, "half"),
         {60, 62, 64, 67, 69}, {0.5, 0.5, 0.5, 0.5, 2}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(neljäNeljäsosaa + t.mitta)})}));
        ASSERT_EQ(k.tahdit.size(), 1);
        const Tahti& tahti = k.tahdit[0];
        EXPECT_EQ(midit(tahti), t.midit);
        QList<double> pituudet;
        QStringList tavut;
        for (const Tapahtuma& e : tahti.tapahtumat) {
            pituudet.append(e.leveys());
            // A note without a syllable is written as an empty string, which keeps this list in
            // step with the lengths and matches the "" entries in the table.
            tavut.append(e.tavu().value_or(QString()));
        }
        // Comparing doubles exactly is fine here, because multiples of one half have an exact
        // binary form.
        EXPECT_EQ(pituudet, t.pituudet);
        if (!t.tavut.isEmpty()) {
            EXPECT_EQ(tavut, t.tavut);
        }
        EXPECT_DOUBLE_EQ(tahti.kesto(), 4);
        EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Trioleja tai muita ryhmiä")), (QList<std::optional<int>>{1}));
    }
}

TEST(MusicXmlKattavuus, MerkinnatKootaanYhteenHuomautukseen)
{
    // A crescendo in forty bars is one remark that lists twenty of them.
    QStringList mitat{mitta(neljäNeljäsosaa + sävel("C", 4, "whole"))};
    for (int i = 0; i < 40; ++i)
        mitat.append(mitta("<direction><direction-type><wedge type=\"crescendo\"/></direction-type></direction>"
                           + sävel("C", 4, "whole")));
    const Kappale k = kappaleeksi(partituuri({stemma(P1, mitat)}));
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_EQ(k.epävarmuudet[0].tahti, 2);
    // Bars 2 to 21 are the twenty that get listed; the rest are covered by the ellipsis and the
    // total of 40. Only the end of the message is compared, so its opening words may change
    // without touching this test.
    EXPECT_TRUE(k.epävarmuudet[0].viesti.endsWith(
        QStringLiteral("Tahdit: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 … (yhteensä 40 tahtia).")))
        << k.epävarmuudet[0].viesti.toStdString();
}

TEST(MusicXmlKattavuus, MuunneltuSointuSoiMuutoksineen)
{
    // Builds a chord on C with a single degree. The four values are filled in by one arg() call,
    // in the order of the parameters.
    auto harmonia = [](const char* laji, const char* aste, const char* muutos, const char* tyyppi) {
        return QStringLiteral("<harmony><root><root-step>C</root-step></root><kind>%1</kind><degree><degree-value>%2"
                              "</degree-value><degree-alter>%3</degree-alter><degree-type>%4</degree-type></degree>"
                              "</harmony>")
            .arg(QString::fromUtf8(laji), QString::fromUtf8(aste), QString::fromUtf8(muutos), QString::fromUtf8(tyyppi));
    };
    // A major seventh with a raised eleventh is named and sounds so; a
    // degree no name writes (a raised seventh on a minor seventh) leaves the
    // chord sounding without it, and a remark names it.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(neljäNeljäsosaa + harmonia("major-seventh", "11", "1", "add") + sävel("C", 4, "whole")),
        mitta(harmonia("minor-seventh", "7", "1", "alter") + sävel("C", 4, "whole"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 1);
    const Sointu& s = k.tahdit[0].soinnut[0].sointu;
    EXPECT_EQ(s.nimi, QStringLiteral("Cmaj7#11"));
    EXPECT_EQ(s.poikkeussävelet, (QList<Poikkeussävel>{{Sävelnimi::f, Etumerkki::ylennys}}));
    ASSERT_TRUE(rakenne(s).has_value());
    // The major seventh is 0, 4, 7 and 11. An eleventh lies 17 semitones above the root, and
    // raised by one it is 18, the F sharp of the line above.
    EXPECT_EQ(rakenne(s)->puolisävelet(), (QList<int>{0, 4, 7, 11, 18}));
    const Sointu& ilman = k.tahdit[1].soinnut.at(0).sointu;
    EXPECT_EQ(ilman.nimi, QStringLiteral("Cm7"));
    // The remark shows in brackets the chord as the score meant it, with the degree that was left
    // out, so the user can find and correct it by hand.
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Sointuihin kuuluu lisättyjä tai muunneltuja säveliä, joita soinnun "
                                                   "nimi ei kerro (Cm7(#7)). Säestys soittaa soinnut ilman niitä. Tahdit: 2.")),
              (QList<std::optional<int>>{2}));
    // One remark in total also proves that the first chord made none: its raised eleventh is in
    // the name, so nothing about it needs telling.
    EXPECT_EQ(k.epävarmuudet.size(), 1);
}

TEST(MusicXmlKattavuus, PiilotetutAsteetEivatNayNimessa)
{
    // Degrees a score does not print stay out of the name and still sound;
    // the printed ones follow the kind's text, and sound too.
    auto aste = [](const char* arvo, const char* muutos, const char* tyyppi, const char* lisä = "",
                   const char* arvonLisä = "") {
        return QStringLiteral("<degree%1><degree-value%2>%3</degree-value><degree-alter>%4</degree-alter>"
                              "<degree-type>%5</degree-type></degree>")
            .arg(QString::fromUtf8(lisä), QString::fromUtf8(arvonLisä), QString::fromUtf8(arvo),
                 QString::fromUtf8(muutos), QString::fromUtf8(tyyppi));
    };
    // The text "7sus" already tells of the seventh, so printing that degree too would double it in
    // the name. It must still sound: a suspended fourth is only 0, 5 and 7, and the hidden degree
    // brings the 10. The flat ninth is printed, so it both lengthens the name and adds 13. An
    // empty text on the degree's value hides it just as print-object="no" does, which is why the
    // first two rows expect the same result.
    struct {
        const char* nimi;
        QString harmonia;
        const char* sointu;
        QList<int> soi; // semitones above the root
    } tapaukset[] = {
        {"7sus with its seventh hidden and a flat ninth",
         "<kind text=\"7sus\">suspended-fourth</kind>" + aste("7", "0", "add", " print-object=\"no\"") + aste("9", "-1", "add"),
         "C7susb9", {0, 5, 7, 10, 13}},
        {"a value without text", "<kind text=\"7sus\">suspended-fourth</kind>" + aste("7", "0", "add", "", " text=\"\"")
                                     + aste("9", "-1", "add"),
         "C7susb9", {0, 5, 7, 10, 13}},
        {"only hidden degrees", "<kind text=\"7sus\">suspended-fourth</kind>" + aste("7", "0", "add", " print-object=\"no\""),
         "C7sus", {0, 5, 7, 10}},
        {"a printed added ninth", "<kind>major</kind>" + aste("9", "0", "add"), "Cadd9", {0, 4, 7, 14}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray xml = partituuri({stemma(P1, {mitta(
            neljäNeljäsosaa + "<harmony><root><root-step>C</root-step></root>" + t.harmonia + "</harmony>"
            + sävel("C", 4, "whole"))})});
        const Kappale k = kappaleeksi(xml);
        ASSERT_EQ(k.tahdit[0].soinnut.size(), 1);
        const Sointu& s = k.tahdit[0].soinnut[0].sointu;
        EXPECT_EQ(s.nimi, QString::fromUtf8(t.sointu));
        // A hidden degree is kept among the chord's extra tones like a printed one. The sounding
        // structure below can then hold tones beyond those of the chord's kind.
        EXPECT_FALSE(s.poikkeussävelet.isEmpty());
        ASSERT_TRUE(rakenne(s).has_value());
        EXPECT_EQ(rakenne(s)->puolisävelet(), t.soi);
        EXPECT_TRUE(k.epävarmuudet.isEmpty());
    }
}

} // namespace

namespace {

TEST(MusicXmlKattavuus, VihjenuotitPitavatAikansa)
{
    // Two cue quarters in the melody's voice, then the melody on beats 3 and
    // 4 with a chord on beat 3; in the next bar cue notes of another voice
    // after a backup take no time of the melody.
    auto vihje = [](int ääni) {
        return QStringLiteral("<note><cue/><pitch><step>E</step><octave>5</octave></pitch>"
                              "<duration>1</duration><voice>%1</voice><type>quarter</type></note>")
            .arg(ääni);
    };
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(neljäNeljäsosaa + vihje(1) + vihje(1) + "<harmony><root><root-step>G</root-step></root><kind>major</kind></harmony>"
              + sävel("G", 4, "quarter", "<voice>1</voice>") + sävel("A", 4, "quarter", "<voice>1</voice>")),
        mitta(sävel("C", 5, "whole", "<voice>1</voice>") + "<backup><duration>4</duration></backup>"
              + vihje(2) + "<harmony><root><root-step>D</root-step></root><kind>major</kind></harmony>" + vihje(2)),
    })});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 2);
    // The two cue quarters leave two quarter rests of -2 each. Without them G and A would slide to
    // the start of the bar, away from the chord.
    EXPECT_EQ(midit(k.tahdit[0]), (QList<int>{-2, -2, 67, 69}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 1);
    // Positions count from 0 in quarters, so beat 3 is 2.
    EXPECT_DOUBLE_EQ(k.tahdit[0].soinnut[0].isku, 2);
    EXPECT_EQ(midit(k.tahdit[1]), (QList<int>{72}));
    ASSERT_EQ(k.tahdit[1].soinnut.size(), 1);
    // The backup returns to the start of the bar and the first cue note moves on by one quarter.
    // Cue notes of another voice therefore still place the chord, although they add nothing to the
    // melody.
    EXPECT_DOUBLE_EQ(k.tahdit[1].soinnut[0].isku, 1);
    // Only bar 1 is listed. In bar 2 the cue notes belong to voice 2, and no rest had to be put in
    // the melody for them.
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Vihjenuotteja (toisen soittimen pieniä nuotteja) ei tuotu. Niiden "
                                                   "kohdalle jätettiin tauot, joten muut sävelet pysyvät paikoillaan. "
                                                   "Tahdit: 1.")),
              (QList<std::optional<int>>{1}));
}

TEST(MusicXmlKattavuus, SanatSakeistoittain)
{
    // sanoitus wraps one verse and tavu below builds one syllable of it, so an elision can be
    // written as two syllables with the elision element between them.
    auto sanoitus = [](const char* numero, const QString& sisältö) {
        return QStringLiteral("<lyric number=\"%1\">%2</lyric>").arg(QString::fromUtf8(numero), sisältö);
    };
    auto tavu = [](const char* tavutus, const char* teksti) {
        return QStringLiteral("<syllabic>%1</syllabic><text>%2</text>").arg(QString::fromUtf8(tavutus), QString::fromUtf8(teksti));
    };
    // Verse 1 elides "a" and "on" under one note, with the elision's own
    // text and with an empty one; the last note has a syllable of verse 2 only.
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        neljäNeljäsosaa
        + sävel("C", 4, "quarter", sanoitus("1", tavu("begin", "Lau")) + sanoitus("2", tavu("single", "Nyt")))
        + sävel("D", 4, "quarter", sanoitus("1", tavu("end", "lu") + "<elision>‿</elision>" + tavu("single", "a"))
                                       + sanoitus("2", tavu("single", "on")))
        + sävel("E", 4, "quarter", sanoitus("1", tavu("single", "i") + "<elision/>" + tavu("begin", "lo")))
        + sävel("F", 4, "quarter", sanoitus("2", tavu("single", "ilta"))))})});
    const Kappale k = kappaleeksi(xml);
    const QList<Tapahtuma>& t = k.tahdit[0].tapahtumat;
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].tavu(), QStringLiteral("Lau"));
    EXPECT_TRUE(t[0].tavuJatkuu());
    EXPECT_EQ(t[1].tavu(), QStringLiteral("lu‿a"));
    // The first half of this note ends the word "Lau-lu" and the second half, "a", is a word of
    // its own, so nothing goes on to the next note.
    EXPECT_FALSE(t[1].tavuJatkuu());
    // The word goes on by the last syllable of the elision.
    EXPECT_EQ(t[2].tavu(), QStringLiteral("i‿lo"));
    EXPECT_TRUE(t[2].tavuJatkuu());
    // The last note has words in verse 2 only. They must not leak into the melody's own verse, so
    // the note stays without a syllable and the word goes to the extra verse instead.
    EXPECT_FALSE(t[3].tavu());
    // Verse 2 skips the third note, and the gap leaves no trace: its single syllables are joined
    // with one space between words.
    EXPECT_EQ(k.lisäsäkeistöt, QStringList{QStringLiteral("Nyt on ilta")});

    // A part whose lyrics are all of verse 2 sings them.
    const QByteArray toinen = partituuri({stemma(P1, {mitta(
        neljäNeljäsosaa + sävel("C", 4, "half", sanoitus("2", tavu("single", "Hei")))
        + sävel("D", 4, "half", sanoitus("2", tavu("single", "vaan"))))})});
    const Kappale k2 = kappaleeksi(toinen);
    EXPECT_EQ(k2.tahdit[0].tapahtumat[1].tavu(), QStringLiteral("vaan"));
    // The verse that became the melody's own must not be listed a second time as an extra one.
    EXPECT_TRUE(k2.lisäsäkeistöt.isEmpty());
}

} // namespace
