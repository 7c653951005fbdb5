// The family "musicxml-soinnut": MusicXML chord symbols as notation programs
// write them. Every harmony kind, alone and with added, altered and removed
// degrees, with the texts exporters print; symbols at beats set by backup,
// forward and offset in other voices; cue notes before and after a symbol.
// A reading is right when every symbol of the first bar sounds the notes its
// kind and degrees ask for (pitch classes, root and bass included) at its
// beat, and the bar lasts what its melody fills.

#include "korpus.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace Tuontikorpus;

// The notes of each kind above its root in semitones, as chord charts play
// them: a thirteenth leaves out its eleventh, the augmented sixths sound as
// the sevenths they spell, a pedal its root alone.
struct Laji {
    // Written unchanged as the content of the kind element and compared exactly by lajinSävelet,
    // so spelling and capitals ("Neapolitan", "dominant-11th") must be those of MusicXML.
    const char* nimi;
    // Compound intervals keep their octave here (14 for a ninth, 21 for a thirteenth). luokat
    // folds them to pitch classes, so a reading that puts the ninth at 2 counts as the same chord.
    std::vector<int> soi;
};

const std::vector<Laji>& lajit()
{
    // Built on the first call and shared after that. Its order is also the order of the "laji-"
    // cases in tee.
    static const std::vector<Laji> taulu{
        {"major", {0, 4, 7}},
        {"minor", {0, 3, 7}},
        {"augmented", {0, 4, 8}},
        {"diminished", {0, 3, 6}},
        {"dominant", {0, 4, 7, 10}},
        {"major-seventh", {0, 4, 7, 11}},
        {"minor-seventh", {0, 3, 7, 10}},
        {"diminished-seventh", {0, 3, 6, 9}},
        {"augmented-seventh", {0, 4, 8, 10}},
        {"half-diminished", {0, 3, 6, 10}},
        {"major-minor", {0, 3, 7, 11}},
        {"major-sixth", {0, 4, 7, 9}},
        {"minor-sixth", {0, 3, 7, 9}},
        {"dominant-ninth", {0, 4, 7, 10, 14}},
        {"major-ninth", {0, 4, 7, 11, 14}},
        {"minor-ninth", {0, 3, 7, 10, 14}},
        {"dominant-11th", {0, 4, 7, 10, 14, 17}},
        {"major-11th", {0, 4, 7, 11, 14, 17}},
        {"minor-11th", {0, 3, 7, 10, 14, 17}},
        {"dominant-13th", {0, 4, 7, 10, 14, 21}},
        {"major-13th", {0, 4, 7, 11, 14, 21}},
        {"minor-13th", {0, 3, 7, 10, 14, 21}},
        {"suspended-second", {0, 2, 7}},
        {"suspended-fourth", {0, 5, 7}},
        {"Neapolitan", {0, 4, 7}},
        {"Italian", {0, 4, 10}},
        {"French", {0, 4, 6, 10}},
        {"German", {0, 4, 7, 10}},
        {"pedal", {0}},
        {"power", {0, 7}},
        {"Tristan", {0, 3, 6, 10}},
    };
    return taulu;
}

std::vector<int> lajinSävelet(const char* nimi)
{
    for (const Laji& l : lajit())
        if (QByteArrayView(l.nimi) == nimi)
            return l.soi;
    // An unknown name gives no notes and no error, so a kind named in the text or degree lists of
    // tee must also stand in lajit().
    return {};
}

// A degree of a harmony: its number, alteration and type ("add", "alter", "subtract").
struct Aste {
    // Counted from 1 as in degree-value. Zero or less would index before the table in
    // asteenPuolisävelet.
    int arvo;
    // Semitones from the degree's plain note in a dominant chord, not from the kind's own note: a
    // major seventh is 7 with +1.
    int muutos;
    // asteineen compares this with "subtract" and "alter" and takes anything else as an addition.
    // xml writes it out as it is.
    const char* tyyppi;
};

// The semitones of a chord degree in a dominant chord: 9 a major ninth, 7 a minor seventh.
int asteenPuolisävelet(int aste)
{
    static const int perus[] = {0, 2, 4, 5, 7, 9, 10};
    // The remainder picks the step and the quotient the octave: 9 gives perus[1] + 12 = 14, 11
    // gives perus[3] + 12 = 17, and 7 gives perus[6] = 10 with no octave added.
    return perus[(aste - 1) % 7] + 12 * ((aste - 1) / 7);
}

// The notes of a kind with its degrees: an added one joins, an altered one
// takes the place of the plain note of its degree, a subtracted one leaves.
std::vector<int> asteineen(std::vector<int> soi, const std::vector<Aste>& asteet)
{
    // The degrees work one after another on the notes left so far. The order of the resulting list
    // does not matter, because luokat gathers it into a sorted set.
    for (const Aste& a : asteet) {
        const int perus = asteenPuolisävelet(a.arvo);
        const int uusi = perus + a.muutos;
        // Compares pitch classes, so a ninth is found whether the kind holds it as 14 or as 2. For
        // 13b9, perus is 14: the 14 goes, 13 comes in, and the thirteenth at 21 stays.
        auto samaAste = [&](int s) {
            // The third and seventh of the kind are those of the chord, whichever.
            if (a.arvo == 3)
                return s % 12 == 3 || s % 12 == 4;
            // 10 and 11 are the minor and major seventh; 9 is the seventh of a diminished seventh
            // chord.
            if (a.arvo == 7)
                return s % 12 == 10 || s % 12 == 11 || s % 12 == 9;
            return s % 12 == perus % 12;
        };
        if (QByteArrayView(a.tyyppi) == "subtract") {
            // The alteration plays no part here. Removing 5 from a dominant chord turns {0, 4, 7,
            // 10} into {0, 4, 10}; a degree the kind lacks leaves the list as it was.
            std::erase_if(soi, samaAste);
        } else if (QByteArrayView(a.tyyppi) == "alter") {
            // If the kind has no plain note of this degree, nothing is erased and the altered note
            // simply joins, as with "add".
            std::erase_if(soi, samaAste);
            soi.push_back(uusi);
        } else {
            // The plain note stays beside the added one. 7b5s5 relies on this: its alter puts 6 in
            // place of 7, then its add brings 8, and both fifths sound. A 7 with +1 added to a
            // minor triad gives {0, 3, 7, 11}, the same notes as "major-minor".
            soi.push_back(uusi);
        }
    }
    return soi;
}

// tee fills this by position (root, alteration, kind, text), so reordering the fields would change
// the meaning of those initializers. The fields left out keep their defaults.
struct Harmonia {
    QString juuri = QStringLiteral("C");
    int juurenMuutos = 0;
    QString laji;
    // Unset writes no text attribute. A set value is written even when it is empty, which gives a
    // file a different attribute to read.
    std::optional<QString> teksti;
    std::vector<Aste> asteet;
    // A natural step on its own: xml writes no alteration for it, and luokat takes it as an
    // absolute pitch class, not as an interval above the root.
    std::optional<QString> basso;
    // partituuri sets two divisions to a quarter note, so 2 moves the symbol one beat later.
    std::optional<double> siirto; // offset in divisions
};

QString xml(const Harmonia& h)
{
    // The elements follow the sequence MusicXML fixes for a harmony: root, kind, bass, degrees,
    // offset. Moving one of the blocks below would make the document invalid against the schema.
    QString s = QStringLiteral("<harmony><root><root-step>%1</root-step>").arg(h.juuri);
    if (h.juurenMuutos)
        s += QStringLiteral("<root-alter>%1</root-alter>").arg(h.juurenMuutos);
    // The text stands inside a quoted attribute, so it is escaped; a raw quote or ampersand would
    // break the XML.
    s += QStringLiteral("</root><kind%1>%2</kind>")
             .arg(h.teksti ? QStringLiteral(" text=\"%1\"").arg(h.teksti->toHtmlEscaped()) : QString(), h.laji);
    if (h.basso)
        s += QStringLiteral("<bass><bass-step>%1</bass-step></bass>").arg(*h.basso);
    for (const Aste& a : h.asteet)
        s += QStringLiteral("<degree><degree-value>%1</degree-value><degree-alter>%2</degree-alter>"
                            "<degree-type>%3</degree-type></degree>")
                 .arg(a.arvo)
                 .arg(a.muutos)
                 .arg(QString::fromLatin1(a.tyyppi));
    if (h.siirto)
        s += QStringLiteral("<offset>%1</offset>").arg(*h.siirto);
    return s + QStringLiteral("</harmony>");
}

int kirjaimenLuokka(const QString& kirjain)
{
    // A letter's position in the string is its pitch class, the spaces standing for the black
    // keys: C is 0, E 4, F 5 and B 11. The argument must be one of these seven capitals.
    static const QString kirjaimet = QStringLiteral("C D EF G A B");
    return int(kirjaimet.indexOf(kirjain));
}

// The pitch classes a harmony sounds.
QJsonArray luokat(const Harmonia& h, const std::vector<int>& soi)
{
    // May fall outside 0 to 11 once intervals are added, hence the folding below. B with -1 is 10,
    // and a dominant chord on it gives 10, 14, 17, 20, which become {2, 5, 8, 10}.
    const int juuri = kirjaimenLuokka(h.juuri) + h.juurenMuutos;
    // The set drops doubled classes and sorts the rest. soivat does the same, which lets lue
    // compare the two arrays directly.
    std::set<int> tulos;
    for (const int s : soi)
        tulos.insert(((juuri + s) % 12 + 12) % 12);
    // The bass joins after the chord and needs no folding. D diminished over A gives {2, 5, 8} and
    // then 9; in D major the A is already the fifth, so the set does not grow.
    if (h.basso)
        tulos.insert(kirjaimenLuokka(*h.basso));
    QJsonArray a;
    for (const int l : tulos)
        a.append(l);
    return a;
}

QString nuotti(const char* askel, int kesto, const char* tyyppi, int ääni, const QString& lisää = {})
{
    // The extra markup takes the fifth argument but stands first in the note, because MusicXML
    // wants a cue element before the pitch. The duration is in divisions and has to agree with the
    // type: 2 for a quarter, 4 for a half, 8 for a whole.
    return QStringLiteral("<note>%5<pitch><step>%1</step><octave>4</octave></pitch><duration>%2</duration>"
                          "<voice>%4</voice><type>%3</type></note>")
        .arg(QString::fromLatin1(askel))
        .arg(kesto)
        .arg(QString::fromLatin1(tyyppi))
        .arg(ääni)
        .arg(lisää);
}

QByteArray partituuri(const QString& mitta)
{
    // With two divisions to the quarter and four beats, a full bar is 8 divisions. The durations,
    // backups and forwards in tee are counted on that.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">"
                           "<part-list><score-part id=\"P1\"><part-name>Laulu</part-name></score-part></part-list>"
                           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions>"
                           "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>")
            + mitta + QStringLiteral("</measure></part></score-partwise>"))
        .toUtf8();
}

// A symbol, what it should sound and at which beat.
QJsonObject odotettu(const QJsonArray& luokat, double isku)
{
    // The beat counts quarter notes from zero at the start of the bar, so the third quarter is 2.
    // lue reads both keys back by these names.
    return QJsonObject{{"soi", luokat}, {"isku", isku}};
}

Tapaus tapaus(const QString& nimi, const QString& mitta, const QJsonArray& soinnut, double pituus)
{
    // The length is in quarter notes, not divisions: a full bar is 4 although its durations add up
    // to 8.
    return Tapaus{nimi, QStringLiteral("musicxml"), partituuri(mitta),
                  QJsonObject{{"soinnut", soinnut}, {"pituus", pituus}}};
}

// A bar of one symbol over a whole note.
Tapaus yksi(const QString& nimi, const Harmonia& h, const std::vector<int>& soi)
{
    // The symbol comes before the note, while the position in the bar is still zero; after the
    // note it would stand at the bar's end. The 8 divisions of the whole note are the 4 quarters
    // expected.
    return tapaus(nimi, xml(h) + nuotti("C", 8, "whole", 1), QJsonArray{odotettu(luokat(h, soi), 0)}, 4);
}

// A text as part of a file name: ASCII letters and digits as they are, any
// other character by its code.
QString turvallinen(const QString& teksti)
{
    QString tulos;
    // The test against 128 is needed because isLetterOrNumber also accepts letters such as ø and
    // Δ. They become "_f8" and "_394", and "7#5" becomes "7_235".
    for (const QChar c : teksti)
        tulos += (c.unicode() < 128 && c.isLetterOrNumber()) ? QString(c)
                                                             : QStringLiteral("_%1").arg(c.unicode(), 0, 16);
    return tulos;
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    // Every kind, plain, on a few roots, with a bass.
    for (const Laji& l : lajit()) {
        const QString laji = QString::fromLatin1(l.nimi);
        // The three roots are C, B-flat and F-sharp: no alteration, a negative one and a positive
        // one. On F-sharp the fifth also passes the octave, 6 + 7 = 13 becoming 1.
        for (const auto& [juuri, muutos] : {std::pair{QStringLiteral("C"), 0}, std::pair{QStringLiteral("B"), -1},
                                            std::pair{QStringLiteral("F"), 1}}) {
            Harmonia h{juuri, muutos, laji};
            tapaukset.push_back(yksi(QStringLiteral("laji-%1-%2%3").arg(laji, juuri).arg(muutos), h, l.soi));
        }
        // The same kind once more over a bass on A, so that the bass has to survive next to chords
        // that contain that note and chords that don't.
        Harmonia basso{QStringLiteral("D"), 0, laji};
        basso.basso = QStringLiteral("A");
        tapaukset.push_back(yksi(QStringLiteral("laji-%1-basso").arg(laji), basso, l.soi));
    }

    // Exporters' texts on their kinds.
    const std::vector<std::pair<const char*, std::vector<const char*>>> tekstit{
        {"major", {"", "M", "maj", "Maj", "Δ"}},
        {"minor", {"m", "-", "mi", "min"}},
        {"augmented", {"+", "aug"}},
        {"diminished", {"o", "°", "dim"}},
        {"dominant", {"7"}},
        {"major-seventh", {"Maj7", "M7", "Δ", "Δ7", "ma7", "maj7"}},
        {"minor-seventh", {"m7", "-7", "mi7", "min7"}},
        {"diminished-seventh", {"o7", "°7", "dim7"}},
        {"augmented-seventh", {"+7", "7#5", "aug7", "7+5"}},
        {"half-diminished", {"ø", "ø7", "m7b5", "mi7(b5)", "-7b5", "m7(b5)"}},
        {"major-minor", {"m(maj7)", "mMaj7", "-Δ7", "mM7", "m(Maj7)"}},
        {"major-sixth", {"6"}},
        {"minor-sixth", {"m6", "-6", "mi6"}},
        {"dominant-ninth", {"9"}},
        {"major-ninth", {"Maj9", "M9", "maj9", "Δ9", "ma9"}},
        {"minor-ninth", {"m9", "-9", "mi9", "min9"}},
        {"dominant-11th", {"11"}},
        {"minor-11th", {"m11", "-11", "mi11"}},
        {"dominant-13th", {"13"}},
        {"major-13th", {"Maj13", "M13", "maj13", "Δ13"}},
        {"minor-13th", {"m13", "-13"}},
        {"suspended-fourth", {"sus", "sus4"}},
        {"suspended-second", {"sus2"}},
        {"power", {"5"}},
        {"pedal", {"ped", "pedal"}},
    };
    // The expected notes come from the kind alone. A text such as "m7b5" or "7+5" only spells out
    // what its kind already says and must not alter the chord a second time.
    for (const auto& [laji, lista] : tekstit)
        for (const char* t : lista) {
            // Signs such as Δ, ° and ø take several bytes in the list, so the text is decoded as
            // UTF-8; fromLatin1 would split them into wrong characters.
            const Harmonia h{QStringLiteral("G"), 0, QString::fromLatin1(laji), QString::fromUtf8(t)};
            tapaukset.push_back(yksi(QStringLiteral("teksti-%1-%2").arg(QString::fromLatin1(laji), turvallinen(QString::fromUtf8(t))),
                                     h, lajinSävelet(laji)));
        }

    // Degrees: added, altered and removed, with and without the text that
    // names them, as exporters write sevenths, sixes and nines, suspended
    // sevenths and altered dominants.
    struct Asteellinen {
        const char* nimi;
        const char* laji;
        std::vector<const char*> tekstit; // "" for no text attribute
        std::vector<Aste> asteet;
    };
    // Whether a degree is "add" or "alter" depends on what the kind already holds: 7b9 adds its
    // ninth because a dominant chord has none, while 13b9 alters the one its kind brings. The
    // expected notes follow from the kind and degrees through asteineen, not from the name in the
    // first column.
    const std::vector<Asteellinen> asteelliset{
        {"7b9", "dominant", {"", "7"}, {{9, -1, "add"}}},
        {"7s9", "dominant", {"", "7"}, {{9, 1, "add"}}},
        {"7b9s9", "dominant", {"", "7"}, {{9, -1, "add"}, {9, 1, "add"}}},
        {"7s9b9", "dominant", {""}, {{9, 1, "add"}, {9, -1, "add"}}},
        {"7s11", "dominant", {"", "7"}, {{11, 1, "add"}}},
        {"7b13", "dominant", {""}, {{13, -1, "add"}}},
        {"7b5", "dominant", {"", "7"}, {{5, -1, "alter"}}},
        {"7s5", "dominant", {""}, {{5, 1, "alter"}}},
        {"7s5b9", "dominant", {""}, {{5, 1, "alter"}, {9, -1, "add"}}},
        {"7b5s5", "dominant", {""}, {{5, -1, "alter"}, {5, 1, "add"}}},
        {"9b5", "dominant-ninth", {""}, {{5, -1, "alter"}}},
        {"9s11", "dominant-ninth", {"", "9"}, {{11, 1, "add"}}},
        {"13b9", "dominant-13th", {"", "13"}, {{9, -1, "alter"}}},
        {"maj7s11", "major-seventh", {"", "maj7", "Maj7"}, {{11, 1, "add"}}},
        {"M9s11", "major-ninth", {"", "M9"}, {{11, 1, "add"}}},
        {"m7b5-astein", "minor-seventh", {"", "m7"}, {{5, -1, "alter"}}},
        {"add9", "major", {"", "add9"}, {{9, 0, "add"}}},
        {"madd9", "minor", {"", "m(add9)"}, {{9, 0, "add"}}},
        {"6-9", "major-sixth", {"", "6/9", "69", "6(add9)"}, {{9, 0, "add"}}},
        {"7sus4", "suspended-fourth", {"", "7sus4", "7sus"}, {{7, 0, "add"}}},
        {"9sus4", "suspended-fourth", {"", "9sus4", "9sus"}, {{7, 0, "add"}, {9, 0, "add"}}},
        {"7susb9", "suspended-fourth", {""}, {{7, 0, "add"}, {9, -1, "add"}}},
        {"7no5", "dominant", {""}, {{5, 0, "subtract"}}},
        {"no3", "major", {""}, {{3, 0, "subtract"}}},
        {"m-maj7-asteena", "minor", {""}, {{7, 1, "add"}}},
    };
    for (const Asteellinen& a : asteelliset)
        for (const char* t : a.tekstit) {
            // The root is E-flat, class 3. For 7b9 the notes {0, 4, 7, 10, 13} above it become the
            // classes {1, 3, 4, 7, 10}.
            Harmonia h{QStringLiteral("E"), -1, QString::fromLatin1(a.laji)};
            // An empty entry leaves the text unset, so no attribute is written, unlike in the list
            // of exporters' texts above. The case name then ends in "ilman".
            if (*t)
                h.teksti = QString::fromUtf8(t);
            h.asteet = a.asteet;
            tapaukset.push_back(yksi(QStringLiteral("aste-%1-%2").arg(QString::fromLatin1(a.nimi), *t ? turvallinen(QString::fromUtf8(t)) : QStringLiteral("ilman")),
                                     h, asteineen(lajinSävelet(a.laji), a.asteet)));
        }

    // Symbols at the beats of another voice, reached by backup and forward,
    // or moved by an offset; cue notes in the melody leave rests.
    const Harmonia c{QStringLiteral("C"), 0, QStringLiteral("major")};
    const Harmonia am{QStringLiteral("A"), 0, QStringLiteral("minor")};
    const Harmonia f{QStringLiteral("F"), 0, QStringLiteral("major")};
    const Harmonia g7{QStringLiteral("G"), 0, QStringLiteral("dominant")};
    // The classes are worked out once from intervals written here by hand: A minor gives {0, 4, 9}
    // and G dominant {2, 5, 7, 11}.
    const QJsonArray cC = luokat(c, {0, 4, 7}), cAm = luokat(am, {0, 3, 7}), cF = luokat(f, {0, 4, 7}),
                     cG7 = luokat(g7, {0, 4, 7, 10});
    // Takes the position back over a full bar, to its start, so that a second voice can be written
    // after a melody that fills the bar.
    const QString takaisin = QStringLiteral("<backup><duration>8</duration></backup>");
    // Skips one quarter in the second voice without a note.
    const QString eteen2 = QStringLiteral("<forward><duration>2</duration><voice>2</voice></forward>");
    // Each quarter of the second voice moves the position on by one beat, so the four symbols fall
    // on 0, 1, 2 and 3 although the melody is a single whole note.
    tapaukset.push_back(tapaus(QStringLiteral("paikka-toisen-aanen-iskuilla"),
                               nuotti("E", 8, "whole", 1) + takaisin + xml(c) + nuotti("C", 2, "quarter", 2) + xml(am)
                                   + nuotti("A", 2, "quarter", 2) + xml(f) + nuotti("F", 2, "quarter", 2) + xml(g7)
                                   + nuotti("G", 2, "quarter", 2),
                               {odotettu(cC, 0), odotettu(cAm, 1), odotettu(cF, 2), odotettu(cG7, 3)}, 4));
    // One forward reaches beat 1 and two more reach beat 3. A minor stands where no note starts in
    // either voice and still has to be kept.
    tapaukset.push_back(tapaus(QStringLiteral("paikka-toisen-aanen-forward"),
                               nuotti("E", 8, "whole", 1) + takaisin + eteen2 + xml(am) + eteen2 + eteen2 + xml(g7)
                                   + nuotti("G", 2, "quarter", 2),
                               {odotettu(cAm, 1), odotettu(cG7, 3)}, 4));
    // A quarter and a forward of 4 divisions put the symbol at beat 3. The skipped half note must
    // count towards the bar's length, or the sum would be 2 instead of 4.
    tapaukset.push_back(tapaus(QStringLiteral("paikka-melodian-forward"),
                               nuotti("E", 2, "quarter", 1)
                                   + QStringLiteral("<forward><duration>4</duration><voice>1</voice></forward>")
                                   + xml(f) + nuotti("F", 2, "quarter", 1),
                               {odotettu(cF, 3)}, 4));
    Harmonia siirretty = g7;
    siirretty.siirto = 2;
    // The symbol is written after a half note, at beat 2, and its offset of 2 divisions carries it
    // to beat 3, into the middle of the second half note.
    tapaukset.push_back(tapaus(QStringLiteral("paikka-offset"),
                               xml(c) + nuotti("C", 4, "half", 1) + xml(siirretty) + nuotti("D", 4, "half", 1),
                               {odotettu(cC, 0), odotettu(cG7, 3)}, 4));
    // This backup covers half the bar: from 8 divisions back to 4, which is beat 2.
    tapaukset.push_back(tapaus(QStringLiteral("paikka-backup-keskelta"),
                               nuotti("E", 4, "half", 1) + nuotti("F", 4, "half", 1)
                                   + QStringLiteral("<backup><duration>4</duration></backup>") + xml(am)
                                   + nuotti("A", 4, "half", 2),
                               {odotettu(cAm, 2)}, 4));
    const QString vihje = QStringLiteral("<cue/>");
    // The cue note is not part of the melody, yet its duration still moves the position: skipping
    // it altogether would put A minor at 0 and leave the bar a quarter short.
    tapaukset.push_back(tapaus(QStringLiteral("vihje-ennen-merkkia"),
                               nuotti("C", 2, "quarter", 1, vihje) + xml(am) + nuotti("A", 2, "quarter", 1)
                                   + nuotti("C", 4, "half", 1),
                               {odotettu(cAm, 1)}, 4));
    tapaukset.push_back(tapaus(QStringLiteral("vihje-merkin-jalkeen"),
                               xml(c) + nuotti("C", 4, "half", 1) + nuotti("E", 2, "quarter", 1, vihje) + xml(g7)
                                   + nuotti("E", 2, "quarter", 1, vihje),
                               {odotettu(cC, 0), odotettu(cG7, 3)}, 4));
    // A "none" kind is expected as a symbol of its own at beat 2 with no notes. It ends the C
    // major before it, so dropping it from the reading counts as wrong, even though the file gives
    // it a root.
    tapaukset.push_back(tapaus(QStringLiteral("ei-sointua"),
                               xml(c) + nuotti("C", 4, "half", 1)
                                   + QStringLiteral("<harmony><root><root-step>C</root-step></root>"
                                                    "<kind text=\"N.C.\">none</kind></harmony>")
                                   + nuotti("D", 4, "half", 1),
                               {odotettu(cC, 0), odotettu({}, 2)}, 4));
    tapaukset.push_back(tapaus(QStringLiteral("vihje-toisessa-aanessa"),
                               nuotti("E", 8, "whole", 1) + takaisin + nuotti("C", 4, "half", 2, vihje) + xml(f)
                                   + nuotti("F", 4, "half", 2),
                               {odotettu(cF, 2)}, 4));
    // The durations add up to 2 + 8 + 8 = 18 divisions, or 9 quarters, in a bar of 4. Cue notes
    // that run past the bar's end must not lengthen it.
    tapaukset.push_back(tapaus(QStringLiteral("vihjeet-tayttavat-tahdin"),
                               nuotti("C", 2, "quarter", 1) + xml(am) + nuotti("D", 8, "whole", 1, vihje)
                                   + nuotti("D", 8, "whole", 1, vihje),
                               {odotettu(cAm, 1)}, 4));
    // One quarter and three forwards of 16 divisions reach 50 divisions, or 25 quarters. The bar
    // must still last 4, and no symbol may appear.
    tapaukset.push_back(tapaus(QStringLiteral("forwardit-tayttavat-tahdin"),
                               nuotti("C", 2, "quarter", 1)
                                   + QStringLiteral("<forward><duration>16</duration><voice>1</voice></forward>")
                                       .repeated(3),
                               {}, 4));
    return tapaukset;
}

// What a chord of the song sounds: its pitch classes, root, structure and bass.
QJsonArray soivat(const Sointu& s)
{
    std::set<int> tulos;
    // A no-chord symbol gives an empty array even if it carries a bass, which is what the
    // "ei-sointua" case expects.
    if (!onEiSointu(s)) {
        const int juuri = pohjanSävelluokka(s);
        // A chord without a known structure counts as its root alone. That makes an unrecognised
        // symbol fail against kinds of several notes, while for a pedal the root is the right
        // answer.
        if (const std::optional<Sointurakenne> r = rakenne(s))
            for (const int p : r->puolisävelet())
                tulos.insert(((juuri + p) % 12 + 12) % 12);
        else
            tulos.insert(juuri);
        if (s.basso)
            tulos.insert(sävelluokka(*s.basso));
    }
    QJsonArray a;
    for (const int l : tulos)
        a.append(l);
    return a;
}

QString kuvaus(const QJsonArray& luokat)
{
    QStringList osat;
    for (const QJsonValue& v : luokat)
        osat.append(QString::number(v.toInt()));
    return osat.join(u',');
}

Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    Kappale k;
    try {
        // An input error becomes a wrong reading with its message, so one bad file doesn't stop
        // the run. Other exceptions pass through to the caller.
        k = Tuonti::tuo(tavut, tiedostonimi);
    } catch (const Syötevirhe& v) {
        return {false, QStringLiteral("virhe: ") + v.viesti()};
    }
    // Guards the first() below, which must not be called on an empty list.
    if (k.tahdit.isEmpty())
        return {false, QStringLiteral("ei tahteja")};
    const Tahti& t = k.tahdit.first();
    QStringList luettu;
    bool oikein = true;
    const QJsonArray odotetut = odotus.value("soinnut").toArray();
    // Runs to the longer of the two lists, so a surplus symbol and a missing one both make the
    // reading wrong. With two read and one expected, the second is reported as "ylimääräinen".
    for (qsizetype i = 0; i < std::max(t.soinnut.size(), qsizetype(odotetut.size())); ++i) {
        if (i >= t.soinnut.size() || i >= odotetut.size()) {
            oikein = false;
            luettu.append(i < t.soinnut.size() ? t.soinnut.at(i).sointu.nimi + QStringLiteral(" ylimääräinen")
                                               : QStringLiteral("puuttuu"));
            // Past this point both lists are indexed with i, and one of them has no such element
            // here.
            continue;
        }
        // Symbols are paired by position in the list, not by beat, so one missing early also
        // shifts the pairs after it.
        const Tahdinsointu& s = t.soinnut.at(i);
        const QJsonObject o = odotetut.at(i).toObject();
        const QJsonArray soi = soivat(s.sointu);
        // The arrays match only if they hold the same classes in the same order, which the sorting
        // in luokat and soivat ensures. Beats are floating point and get a small tolerance.
        const bool osuu = soi == o.value("soi").toArray() && std::abs(s.isku - o.value("isku").toDouble()) < 1e-6;
        // The loop goes on after a miss, so the report describes the whole bar and not just its
        // first error.
        oikein = oikein && osuu;
        luettu.append(QStringLiteral("%1@%2 {%3}%4")
                          .arg(s.sointu.nimi)
                          .arg(s.isku)
                          .arg(kuvaus(soi), osuu ? QString() : QStringLiteral(" odotettiin {%1}@%2")
                                                                  .arg(kuvaus(o.value("soi").toArray()))
                                                                  .arg(o.value("isku").toDouble())));
    }
    double pituus = 0;
    for (const Tapahtuma& e : t.tapahtumat)
        pituus += e.leveys();
    // A wrong length fails the reading even when every symbol is right. The cases with overfull
    // bars and with cue notes depend on this check.
    if (std::abs(pituus - odotus.value("pituus").toDouble()) > 1e-6) {
        oikein = false;
        luettu.append(QStringLiteral("tahti %1 neljäsosaa").arg(pituus));
    }
    // The description is returned for right readings as well, with the expected notes and beat
    // added only where a symbol missed.
    return {oikein, luettu.join(QStringLiteral("; "))};
}

// A constant at namespace scope, so it is constructed during static initialization. It hands over
// tee and lue as functions; no case is built on this line.
const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("musicxml-soinnut"), tee, lue}};

} // namespace
