/*
 * Reads chord symbols such as "F#m7" or "Bb/D" and checks what comes out at each stage. A text
 * first becomes a Sointu with root, quality, normalised name and bass; its suffix then becomes a
 * Sointurakenne, a set of intervals above the root, from which the added notes are spelled. Where
 * a quality has no value of its own the chord is marked muu, and its structure has to come from
 * the suffix held in the name, so name and structure are tested together. Most cases go through
 * two local helpers, one reading a symbol and one joining note names into a single string for
 * comparison.
 */
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <gtest/gtest.h>

namespace {

constexpr auto ylennys = Etumerkki::ylennys;
constexpr auto alennus = Etumerkki::alennus;

// Joins the spelled names with spaces so that a whole list, its order included, compares with one
// string. An empty list gives an empty string, which the tables write as "".
QString nimet(const QList<Poikkeussävel>& sävelet)
{
    QStringList n;
    for (const Poikkeussävel& s : sävelet)
        n.append(nimi(s));
    return n.join(u' ');
}

// Reads a symbol that the test expects to be valid. A failed read is reported with the symbol and
// yields a default Sointu, so the remaining cases of a loop still run instead of an empty optional
// being dereferenced.
Sointu luettu(const char* merkki)
{
    const std::optional<Sointu> s = sointuMerkistä(QString::fromUtf8(merkki));
    EXPECT_TRUE(s.has_value()) << merkki;
    return s.value_or(Sointu{});
}

} // namespace

// The pattern check is stricter than the reader: " C", "C(add9)" and "C/Ebb" are refused here,
// while sointuMerkistä trims blanks and keeps a suffix it does not know.
TEST(Sointumerkki, KuvioHyvaksyyVainKokonaisenMerkin)
{
    for (const char* hyvä : {"C", "F#m7", "Bb/D", "Gsus4", "C6/9", "Dm7b5", "E°7", "A7#9", "Cmaj7", "C/E",
                             "CM7", "CM", "Hm", "F♯m", "B♭", "Cø", "C+", "Caug", "Cdim7", "C7sus4",
                             "Cadd9", "C9b5#9", "Gm/B♭", "C13", "C2"})
        EXPECT_TRUE(onSointumerkki(QString::fromUtf8(hyvä))) << hyvä;
    // The last entry matters because a pattern ending in a plain "$" would also match just before
    // a final newline.
    for (const char* huono : {"", "c", "H7b", "Cx", " C", "C ", "CMaj7", "I", "C/", "C/x", "C/E/G",
                              "C(add9)", "Cm7-5", "C/Ebb", "Am\n"})
        EXPECT_FALSE(onSointumerkki(QString::fromUtf8(huono))) << huono;
}

TEST(Sointumerkki, LukeeJuurenLaadunNimenJaBasson)
{
    // One symbol with each part expected from it. The expected name is the normalised spelling,
    // which can differ from the input: " am " becomes "Am" and "Cmin7" becomes "Cm7".
    struct Tapaus {
        const char* merkki;
        Sävelnimi pohja;
        std::optional<Etumerkki> etumerkki;
        Sointulaatu laatu;
        const char* nimi;
        std::optional<Poikkeussävel> basso;
    };
    // B and H both read as the natural note h, which is written "H", while h with a flat is
    // written "Bb". A suffix of a known quality is replaced by its short form, so "CMAJ" ends as
    // "C"; one read as muu is kept as typed, as in "CMIN".
    const Tapaus tapaukset[] = {
        {" am ", Sävelnimi::a, {}, Sointulaatu::molli, "Am", {}},
        {"\tC\n", Sävelnimi::c, {}, Sointulaatu::duuri, "C", {}},
        {"Bb", Sävelnimi::h, alennus, Sointulaatu::duuri, "Bb", {}},
        {"B", Sävelnimi::h, {}, Sointulaatu::duuri, "H", {}},
        {"B7", Sävelnimi::h, {}, Sointulaatu::seiska, "H7", {}},
        {"H♭m", Sävelnimi::h, alennus, Sointulaatu::molli, "Bbm", {}},
        {"F♯m7", Sävelnimi::f, ylennys, Sointulaatu::molliSeiska, "F#m7", {}},
        {"Cmin7", Sävelnimi::c, {}, Sointulaatu::molliSeiska, "Cm7", {}},
        {"CMIN", Sävelnimi::c, {}, Sointulaatu::muu, "CMIN", {}},
        {"Cmi", Sävelnimi::c, {}, Sointulaatu::molli, "Cm", {}},
        {"Cmaj", Sävelnimi::c, {}, Sointulaatu::duuri, "C", {}},
        {"CMAJ", Sävelnimi::c, {}, Sointulaatu::duuri, "C", {}},
        {"Cmaj7", Sävelnimi::c, {}, Sointulaatu::muu, "Cmaj7", {}},
        {"Gsus4", Sävelnimi::g, {}, Sointulaatu::muu, "Gsus4", {}},
        {"D/F#", Sävelnimi::d, {}, Sointulaatu::duuri, "D/F#", Poikkeussävel{Sävelnimi::f, ylennys}},
        {"Am7/G", Sävelnimi::a, {}, Sointulaatu::molliSeiska, "Am7/G", Poikkeussävel{Sävelnimi::g, {}}},
        {"C/bb", Sävelnimi::c, {}, Sointulaatu::duuri, "C/Bb", Poikkeussävel{Sävelnimi::h, alennus}},
        {"G/B", Sävelnimi::g, {}, Sointulaatu::duuri, "G/H", Poikkeussävel{Sävelnimi::h, {}}},
        {"C6/9", Sävelnimi::c, {}, Sointulaatu::muu, "C6/9", {}},
        // A bass part that does not parse stays in the suffix.
        {"C/X", Sävelnimi::c, {}, Sointulaatu::muu, "C/X", {}},
        {"C/Ebb", Sävelnimi::c, {}, Sointulaatu::muu, "C/Ebb", {}},
        // A "b" right after the letter is always the root's flat.
        {"Bbm7b5", Sävelnimi::h, alennus, Sointulaatu::muu, "Bbm7b5", {}},
        {"C(add9)", Sävelnimi::c, {}, Sointulaatu::muu, "C(add9)", {}},
    };
    for (const Tapaus& t : tapaukset) {
        const Sointu s = luettu(t.merkki);
        EXPECT_EQ(s.pohjasävel, t.pohja) << t.merkki;
        EXPECT_EQ(s.pohjanEtumerkki, t.etumerkki) << t.merkki;
        EXPECT_EQ(s.laatu, t.laatu) << t.merkki;
        EXPECT_EQ(s.nimi, QString::fromUtf8(t.nimi)) << t.merkki;
        EXPECT_EQ(s.basso, t.basso) << t.merkki;
        // Reading leaves the chord's own note list empty. Notes implied by the suffix are worked
        // out later by lisäsävelet, and a filled list would replace them for display.
        EXPECT_TRUE(s.poikkeussävelet.isEmpty());
    }
}

TEST(Sointumerkki, TyhjaTaiVieraaltaKirjaimeltaAlkavaEiOleSointu)
{
    // The last entry is a C followed by a combining acute accent. It shows as a single accented
    // letter, so the C must not be taken alone as a root.
    for (const char* merkki : {"", "   ", "\n", "X7", "#C", "1", "Ä", "/C", "C\u0301"})
        EXPECT_FALSE(sointuMerkistä(QString::fromUtf8(merkki)).has_value()) << merkki;
}

// Chord charts write major with an upper-case M: it is never read as minor.
TEST(Sointumerkki, IsoMEiOleKoskaanMolli)
{
    // A bare M means plain major and disappears from the name, just as "maj" does.
    const Sointu cm = luettu("CM");
    EXPECT_EQ(cm.laatu, Sointulaatu::duuri);
    EXPECT_EQ(cm.nimi, QStringLiteral("C"));
    EXPECT_EQ(rakenne(cm), rakenne(luettu("C")));

    const Sointu cm7 = luettu("CM7");
    EXPECT_EQ(cm7.laatu, Sointulaatu::muu);
    EXPECT_EQ(cm7.nimi, QStringLiteral("CM7"));
    // The quality muu says nothing about the notes, so both structures are found through the
    // suffix; "M7" and "maj7" must lead to the same intervals.
    EXPECT_EQ(rakenne(cm7), rakenne(luettu("Cmaj7")));
    EXPECT_EQ(nimet(lisäsävelet(cm7)), QStringLiteral("H"));

    // None of these has a quality of its own, so the name has to keep the capital M exactly as
    // typed. If it were folded to lower case, the name would turn into that of a minor chord.
    for (const char* merkki : {"CMi", "CMin", "CMi7", "CMin7", "CM6", "CM7b5"}) {
        const Sointu s = luettu(merkki);
        EXPECT_EQ(s.laatu, Sointulaatu::muu) << merkki;
        EXPECT_EQ(s.nimi, QString::fromUtf8(merkki)) << merkki;
        // The case-blind fallback would find m, mi, m6 or m7b5: minor chords.
        // CM7b5 is a major seventh with a flat fifth.
        if (QByteArrayView(merkki) == "CM7b5")
            EXPECT_EQ(rakenne(s)->puolisävelet(), (QList<int>{0, 4, 6, 11}));
        else
            EXPECT_FALSE(rakenne(s).has_value()) << merkki;
    }
    // A lower-case m stays minor.
    EXPECT_EQ(luettu("Cm7").laatu, Sointulaatu::molliSeiska);
    EXPECT_EQ(luettu("Cm").laatu, Sointulaatu::molli);

    // Built from parts, the suffix is kept as passed.
    const Sointu osista = sointuOsista(Sävelnimi::c, std::nullopt, QStringLiteral("M7"));
    // The quality is worked out from the passed suffix just as for a read symbol: "M7" gives muu
    // here and "M" gives plain major below.
    EXPECT_EQ(osista.laatu, Sointulaatu::muu);
    EXPECT_EQ(osista.nimi, QStringLiteral("CM7"));
    EXPECT_EQ(sointuOsista(Sävelnimi::c, std::nullopt, QStringLiteral("M")).laatu, Sointulaatu::duuri);
}

// Building from parts does not normalise the name as reading does: "maj" gives "Cmaj" here, while
// reading "Cmaj" gives "C". The quality is recognised either way.
TEST(Sointumerkki, OsistaRakennettuSaaLiitteensaSellaisenaan)
{
    const Sointu cmaj = sointuOsista(Sävelnimi::c, std::nullopt, QStringLiteral("maj"));
    EXPECT_EQ(cmaj.laatu, Sointulaatu::duuri);
    EXPECT_EQ(cmaj.nimi, QStringLiteral("Cmaj"));

    // The name is put together as root, suffix, slash and bass. "min7" is kept in the name though
    // the quality is molliSeiska, whose own suffix is "m7".
    const Sointu bbm = sointuOsista(Sävelnimi::h, alennus, QStringLiteral("min7"),
                                    Poikkeussävel{Sävelnimi::a, alennus});
    EXPECT_EQ(bbm.laatu, Sointulaatu::molliSeiska);
    EXPECT_EQ(bbm.nimi, QStringLiteral("Bbmin7/Ab"));
    EXPECT_EQ(bbm.basso, (Poikkeussävel{Sävelnimi::a, alennus}));

    // The root h is written "B" when an accidental follows and "H" when none does, so h sharp is
    // "B#".
    EXPECT_EQ(sointuOsista(Sävelnimi::h, ylennys, QStringLiteral("m")).nimi, QStringLiteral("B#m"));
    EXPECT_EQ(sointuOsista(Sävelnimi::h, std::nullopt, QString()).nimi, QStringLiteral("H"));
}

TEST(Sointumerkki, SavelluokatJaLiitteet)
{
    // Pitch classes wrap within 0 to 11: c is 0, so Cb is 0 - 1 = -1, giving 11, and H# is 11 + 1
    // = 12, giving 0.
    EXPECT_EQ(pohjanSävelluokka(luettu("Cb")), 11);
    EXPECT_EQ(pohjanSävelluokka(luettu("H#")), 0);
    EXPECT_EQ(pohjanSävelluokka(luettu("Bb")), 10);
    EXPECT_EQ(sävelluokka(Poikkeussävel{Sävelnimi::e, ylennys}), 5);
    EXPECT_EQ(liite(Sointulaatu::duuri), QString());
    // The suffix is empty for muu as well as for major, so it cannot tell the two apart. For muu
    // the real suffix has to be taken from the name.
    EXPECT_EQ(liite(Sointulaatu::muu), QString());
    EXPECT_EQ(liite(Sointulaatu::molliSeiska), QStringLiteral("m7"));
}

TEST(Sointurakenne, TaulunLiitteetJaKirjainkoko)
{
    // An interval holds letter steps and semitones above the root, so {2, 4} is a major third. The
    // first list holds the basic chord and the second the added notes. The ninth {1, 14} keeps its
    // octave in the semitones but not in the letter steps.
    const auto r = [](const char* liite) { return Sointurakenne::liitteelle(QString::fromUtf8(liite)); };
    const Sointurakenne duuri{{{2, 4}, {4, 7}}, {}};
    EXPECT_EQ(r(""), duuri);
    EXPECT_EQ(r("maj"), duuri);
    EXPECT_EQ(r("M7"), (Sointurakenne{{{2, 4}, {4, 7}}, {{6, 11}}}));
    EXPECT_EQ(r("MAJ7"), r("maj7"));
    // Case is ignored for most suffixes, but not where a leading capital M would turn into minor:
    // "Min" and "MIN" have no structure, while "mIN" starts with a lower-case m and equals "min".
    EXPECT_EQ(r("Min"), std::nullopt);
    EXPECT_EQ(r("MIN"), std::nullopt);
    EXPECT_EQ(r("mIN"), r("min"));
    EXPECT_EQ(r("SUS4"), (Sointurakenne{{{3, 5}, {4, 7}}, {}}));
    EXPECT_EQ(r("°7"), r("dim7"));
    EXPECT_EQ(r("ø"), (Sointurakenne{{{2, 3}, {4, 6}}, {{6, 10}}}));
    EXPECT_EQ(r("5"), (Sointurakenne{{{4, 7}}, {}}));
    EXPECT_EQ(r("9"), (Sointurakenne{{{2, 4}, {4, 7}}, {{6, 10}, {1, 14}}}));
    EXPECT_EQ(r("7sus4"), (Sointurakenne{{{3, 5}, {4, 7}}, {{6, 10}}}));
    EXPECT_EQ(r("ø7"), r("ø"));
    EXPECT_EQ(r("7alt"), std::nullopt);
}

TEST(Sointurakenne, LisayksetTaulunLiitteenPerassa)
{
    // A suffix of the table followed by altered, added, suspended and
    // left-out degrees, as chord charts write them; brackets group only.
    struct Tapaus {
        // The suffix alone, without a root letter; the root itself appears as 0 in the expected
        // list.
        const char* liite;
        std::optional<QList<int>> soi; // semitones above the root; none for no structure
    } tapaukset[] = {
        {"7b9", QList<int>{0, 4, 7, 10, 13}},
        {"7#9", QList<int>{0, 4, 7, 10, 15}},
        {"7(b9, #11)", QList<int>{0, 4, 7, 10, 13, 18}},
        {"9b5", QList<int>{0, 4, 6, 10, 14}},
        {"7+5", QList<int>{0, 4, 8, 10}},
        {"mi7b5", QList<int>{0, 3, 6, 10}},
        {"m7(b5)", QList<int>{0, 3, 6, 10}},
        {"maj7#11", QList<int>{0, 4, 7, 11, 18}},
        {"13b9", QList<int>{0, 4, 7, 10, 13, 21}},
        {"7sus", QList<int>{0, 5, 7, 10}},
        {"9sus", QList<int>{0, 5, 7, 10, 14}},
        {"7susb9", QList<int>{0, 5, 7, 10, 13}},
        {"madd9", QList<int>{0, 3, 7, 14}},
        {"(add9)", QList<int>{0, 4, 7, 14}},
        {"7no3", QList<int>{0, 7, 10}},
        {"m(maj7)", QList<int>{0, 3, 7, 11}},
        {"mMaj7", QList<int>{0, 3, 7, 11}},
        {"ma7", QList<int>{0, 4, 7, 11}},
        {"m9", QList<int>{0, 3, 7, 10, 14}},
        {"maj9", QList<int>{0, 4, 7, 11, 14}},
        {"11", QList<int>{0, 4, 7, 10, 14, 17}},
        {"13", QList<int>{0, 4, 7, 10, 14, 21}},
        {"aug7", QList<int>{0, 4, 8, 10}},
        {"ped", QList<int>{0}},
        // An alteration takes the place of the plain note only: a second
        // alteration of the same letter stands beside the first.
        {"7b9#9", QList<int>{0, 4, 7, 10, 13, 15}},
        {"7(#9, b9)", QList<int>{0, 4, 7, 10, 13, 15}},
        {"7b5#5", QList<int>{0, 4, 6, 8, 10}},
        {"9b9", QList<int>{0, 4, 7, 10, 13}},
        {"7b9b9", QList<int>{0, 4, 7, 10, 13}},
        // An upper-case M alone stands for maj, as in M7.
        {"M9", QList<int>{0, 4, 7, 11, 14}},
        {"M13", QList<int>{0, 4, 7, 11, 14, 21}},
        {"M9#11", QList<int>{0, 4, 7, 11, 14, 18}},
        {"7alt", std::nullopt},
        {"7b", std::nullopt},
        {"add", std::nullopt},
        {"m7b5xyz", std::nullopt},
    };
    // The lists come out in ascending order with the root as 0 in front. For "9b5" the plain ninth
    // chord is 0, 4, 7, 10, 14, and the flat fifth puts 6 in place of 7, giving 0, 4, 6, 10, 14.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.liite);
        const std::optional<Sointurakenne> r = Sointurakenne::liitteelle(QString::fromUtf8(t.liite));
        // This has to be an ASSERT: past this point a present structure means that the expected
        // list is present too, so reading *t.soi is valid.
        ASSERT_EQ(r.has_value(), t.soi.has_value());
        if (r) {
            EXPECT_EQ(r->puolisävelet(), *t.soi);
        }
    }
    // A long text is not searched through.
    EXPECT_EQ(Sointurakenne::liitteelle(QStringLiteral("7") + QString(40, u'b')), std::nullopt);
}

// The no-chord value is a Sointu with a name but no structure. Code that asks for its notes gets
// an empty result and needs no special case.
TEST(Sointumerkki, EiSointuaEiSoiEikaSiirry)
{
    const Sointu ei = eiSointua();
    EXPECT_TRUE(onEiSointu(ei));
    EXPECT_EQ(ei.nimi, QStringLiteral("N.C."));
    EXPECT_FALSE(rakenne(ei).has_value());
    EXPECT_TRUE(lisäsävelet(ei).isEmpty());
    EXPECT_FALSE(onEiSointu(luettu("C")));
}

TEST(Sointurakenne, MuunSoinnunLiiteNimesta)
{
    // Built from parts so that the quality is muu and the suffix stays "M7", which makes the name
    // the only source for the structure.
    Sointu tallennettu = sointuOsista(Sävelnimi::c, std::nullopt, QStringLiteral("M7"));
    EXPECT_EQ(rakenneliite(tallennettu), QStringLiteral("M7"));
    EXPECT_EQ(rakenne(tallennettu), Sointurakenne::liitteelle(QStringLiteral("maj7")));

    // A name that does not start with the root's letters has no suffix.
    tallennettu.nimi = QStringLiteral("Dsus4");
    // The root is still c while the name now begins with D, so cutting off the root's letters
    // fails and the result is empty instead of a wrong suffix.
    EXPECT_EQ(rakenneliite(tallennettu), QString());

    // Both ends are cut: "Bb" belongs to the root, flat included, and "/Eb" is the bass, which
    // leaves "sus4".
    const Sointu basso = luettu("Bbsus4/Eb");
    EXPECT_EQ(rakenneliite(basso), QStringLiteral("sus4"));
    // The bass is cut at the last "/"; one that stays in the suffix is kept.
    EXPECT_EQ(rakenneliite(luettu("C6/9/E")), QStringLiteral("6/9"));
    // This chord has no bass, so the "/9" is part of the suffix and must not be cut.
    EXPECT_EQ(rakenneliite(luettu("C6/9")), QStringLiteral("6/9"));
    EXPECT_EQ(rakenneliite(luettu("Am7/G")), QStringLiteral("m7"));
    // Brackets only group: C(add9) is Cadd9; an unknown suffix has no structure.
    EXPECT_EQ(rakenne(luettu("C(add9)")), rakenne(luettu("Cadd9")));
    EXPECT_EQ(nimet(lisäsävelet(luettu("C(add9)"))), QStringLiteral("D"));
    EXPECT_FALSE(rakenne(luettu("C(xyz)")).has_value());
    EXPECT_TRUE(lisäsävelet(luettu("C(xyz)")).isEmpty());
}

TEST(Sointurakenne, LisasavelienKirjoitusasu)
{
    // For each chord, the notes its suffix adds to the basic chord and the part of them picked for
    // display. In these cases the picked ones are those with an accidental: C7 shows its Bb, while
    // the C of D7 is left out.
    struct Tapaus {
        const char* sointu;
        const char* lisät;
        const char* näytettävät;
    };
    const Tapaus tapaukset[] = {
        {"C7", "Bb", "Bb"},
        {"F7", "Eb", "Eb"},
        {"D7", "C", ""},
        {"E7", "D", ""},
        {"Bb7", "Ab", "Ab"},
        {"G9", "F A", ""},
        {"Cdim7", "A", ""},      // not h with two flats
        {"Ebdim7", "C", ""},
        {"F#dim7", "Eb", "Eb"},
        {"Cmaj7", "H", ""},
        {"C#maj7", "H#", "H#"},  // written B# in chord names
        {"Abm6", "F", ""},
        {"Gbm7", "Fb", "Fb"},
        {"C", "", ""},
        {"C7sus4", "Bb", "Bb"},
        {"C7alt", "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        const Sointu s = luettu(t.sointu);
        QString lisät = QString::fromUtf8(t.lisät);
        // The tables write h sharp as "H#", but nimi gives "B#", so both expected strings are
        // converted before comparing.
        lisät.replace(QStringLiteral("H#"), QStringLiteral("B#"));
        QString näytettävät = QString::fromUtf8(t.näytettävät);
        näytettävät.replace(QStringLiteral("H#"), QStringLiteral("B#"));
        EXPECT_EQ(nimet(lisäsävelet(s)), lisät) << t.sointu;
        EXPECT_EQ(nimet(merkittävätPoikkeussävelet(s)), näytettävät) << t.sointu;
    }
}

TEST(Sointurakenne, OmatPoikkeussavelet)
{
    // A list set by hand replaces the notes derived from the suffix and is shown in full: the
    // natural D stays, though a derived natural note would be left out.
    Sointu s = luettu("C7");
    s.poikkeussävelet = {{Sävelnimi::h, alennus}, {Sävelnimi::d, {}}, {Sävelnimi::f, ylennys}};
    EXPECT_EQ(nimet(merkittävätPoikkeussävelet(s)), QStringLiteral("Bb D F#"));
}

TEST(Sointurakenne, OletuskirjoitusJaValit)
{
    // Any integer is accepted and reduced to 0 to 11, so -1 is 11, written H, and 13 is 1, written
    // C#. Sharps are used for 1 and 3 but a flat for 10.
    EXPECT_EQ(nimet({oletuskirjoitus(0), oletuskirjoitus(1), oletuskirjoitus(3), oletuskirjoitus(10),
                     oletuskirjoitus(-1), oletuskirjoitus(13)}),
              QStringLiteral("C C# D# Bb H C#"));
    // A third above g♯ is h♯; a third above a♯ would need c double-sharp.
    EXPECT_EQ(välinSävel(Sävelnimi::g, 8, Väli{2, 4}), (Poikkeussävel{Sävelnimi::h, ylennys}));
    // Two letters above a is c, but the pitch is 10 + 4 = 14, pitch class 2, two semitones above a
    // natural c. A single accidental cannot reach it, so the note is spelled as a plain d.
    EXPECT_EQ(välinSävel(Sävelnimi::a, 10, Väli{2, 4}), (Poikkeussävel{Sävelnimi::d, {}}));
}
