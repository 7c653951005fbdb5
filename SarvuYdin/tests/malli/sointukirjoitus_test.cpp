/*
 * Exercises a chord symbol typed one character at a time. Characters are accepted or refused as
 * they arrive, the unfinished text can be previewed as a chord, and confirming hands the chord
 * over and empties the text. If the text is not a recognised chord, confirming keeps it and raises
 * virhe, which stays up until the text changes. Most tests start from kirjoitettu, which goes
 * through lisää, so their starting state is one that typing can reach.
 */
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointukirjoitus.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <gtest/gtest.h>

namespace {

// Splits the text into characters as the reader sees them, so a letter and its combining accent go
// in together. A refusal is reported but does not stop the helper, which then returns the text
// without that character. EXPECT is needed because gtest's fatal ASSERT macros work only in
// functions returning void.
Sointukirjoitus kirjoitettu(const QString& teksti)
{
    Sointukirjoitus k;
    for (const QString& merkki : Unicode::merkit(teksti))
        EXPECT_TRUE(k.lisää(merkki)) << merkki.toStdString();
    return k;
}

} // namespace

TEST(Sointukirjoitus, EnsimmainenJaMuutMerkit)
{
    // The first character must be a single note letter. Here ab fails for being two characters in
    // one call, and a refusal leaves the text empty.
    for (const char* merkki : {"1", "#", "/", "I", "x", "ä", " ", "ab", ""}) {
        Sointukirjoitus k;
        EXPECT_FALSE(k.lisää(QString::fromUtf8(merkki))) << merkki;
        EXPECT_TRUE(k.onTyhjä());
    }
    for (const char* merkki : {"a", "H", "b", "G"})
        EXPECT_TRUE(Sointukirjoitus().lisää(QString::fromUtf8(merkki))) << merkki;

    Sointukirjoitus k = kirjoitettu(QStringLiteral("C"));
    // A lone combining accent would merge into the C instead of adding a character, and b7 is two
    // characters at once.
    for (const char* merkki : {"(", "-", " ", ".", "\u0301", "b7"})
        EXPECT_FALSE(k.lisää(QString::fromUtf8(merkki))) << merkki;
    EXPECT_EQ(k.teksti, QStringLiteral("C"));
    // Later characters may be accepted even if they make no chord; that is decided when the whole
    // text is read. Each is tried on a copy, so it follows a bare C.
    for (const char* merkki : {"x", "#", "♯", "♭", "/", "+", "°", "ø", "7", "٣", "½", "é", "e\u0301", "ß"}) {
        Sointukirjoitus jatko = k;
        EXPECT_TRUE(jatko.lisää(QString::fromUtf8(merkki))) << merkki;
        EXPECT_EQ(jatko.teksti, u'C' + QString::fromUtf8(merkki));
    }
}

TEST(Sointukirjoitus, KaksitoistaKayttajanNakemaaMerkkia)
{
    // Each of these is one character, however many code units it takes.
    Sointukirjoitus k = kirjoitettu(QStringLiteral("A"));
    // Eleven rounds follow the A: odd ones add an accented e, even ones a surrogate pair, two code
    // units each. That gives 12 characters in 1 + 11 * 2 = 23 code units, so a limit counted in
    // code units would stop the typing early.
    for (int i = 1; i < Sointukirjoitus::enimmäispituus; ++i)
        EXPECT_TRUE(k.lisää(i % 2 ? QStringLiteral("e\u0301") : QStringLiteral("\U0001D7D7")));
    EXPECT_EQ(Unicode::merkkeja(k.teksti), 12);
    EXPECT_GT(k.teksti.size(), 12);
    EXPECT_FALSE(k.lisää(QStringLiteral("m")));
    EXPECT_FALSE(k.lisää(QStringLiteral("\U0001D7D7")));
    const qsizetype pituus = k.teksti.size();
    EXPECT_TRUE(k.poista());
    EXPECT_EQ(Unicode::merkkeja(k.teksti), 11);
    EXPECT_EQ(k.teksti.size(), pituus - 2); // the whole character, mark included
    // Round 11 added the accented e just deleted, so the digit from round 10 is last again.
    EXPECT_TRUE(k.teksti.endsWith(QStringLiteral("\U0001D7D7")));
    EXPECT_TRUE(k.lisää(QStringLiteral("m")));
    EXPECT_FALSE(k.lisää(QStringLiteral("m")));

    Sointukirjoitus tyhjä;
    EXPECT_FALSE(tyhjä.poista());
    EXPECT_EQ(tyhjä, Sointukirjoitus());
}

TEST(Sointukirjoitus, VahvistusSiistiiJaTunnistaa)
{
    struct Tapaus {
        const char* kirjoitettu;
        const char* nimi;
    };
    // A lone b is read as the note H, while in bb the second b is a flat, giving Bb.
    const Tapaus tapaukset[] = {
        {"c", "C"}, {"am7/g", "Am7/G"}, {"b", "H"}, {"bb", "Bb"}, {"f#m", "F#m"},
        {"am/e", "Am/E"}, {"d/f#", "D/F#"}, {"e°7", "E°7"}, {"Gsus4", "Gsus4"},
    };
    for (const Tapaus& t : tapaukset) {
        Sointukirjoitus k = kirjoitettu(QString::fromUtf8(t.kirjoitettu));
        // The preview must leave the typed text as it was and agree with the chord confirmed
        // below.
        const std::optional<Sointu> ennakko = k.sointu();
        EXPECT_EQ(k.teksti, QString::fromUtf8(t.kirjoitettu));
        const std::optional<Sointu> s = k.vahvista();
        // ASSERT ends the test on failure, since s is dereferenced below.
        ASSERT_TRUE(s.has_value()) << t.kirjoitettu;
        EXPECT_EQ(s, ennakko);
        EXPECT_EQ(s->nimi, QString::fromUtf8(t.nimi));
        EXPECT_TRUE(k.onTyhjä());
        EXPECT_FALSE(k.virhe);
    }
    Sointukirjoitus k = kirjoitettu(QStringLiteral("am7/g"));
    EXPECT_EQ(k.vahvista()->basso, (Poikkeussävel{Sävelnimi::g, std::nullopt}));
    // Tidying does not need a complete chord: the unfinished am/ still gets its capital.
    EXPECT_EQ(siistittySointumerkki(QStringLiteral("am/")), QStringLiteral("Am/"));
    EXPECT_EQ(siistittySointumerkki(QString()), QString());
}

// An upper-case M is major: cM7 is the major seventh, not Cm7.
TEST(Sointukirjoitus, IsoMOnDuuri)
{
    Sointukirjoitus k = kirjoitettu(QStringLiteral("cM7"));
    const std::optional<Sointu> s = k.vahvista();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->nimi, QStringLiteral("CM7"));
    // The added seventh takes the chord out of plain major, so its quality is muu, while gM below
    // is duuri.
    EXPECT_EQ(s->laatu, Sointulaatu::muu);
    EXPECT_EQ(rakenne(*s), Sointurakenne::liitteelle(QStringLiteral("maj7")));
    Sointukirjoitus m = kirjoitettu(QStringLiteral("gM"));
    EXPECT_EQ(m.vahvista()->laatu, Sointulaatu::duuri);
}

TEST(Sointukirjoitus, EpaonnistunutVahvistusJaVirheenNollaus)
{
    Sointukirjoitus tyhjä;
    // Confirming empty text fails without raising the error mark.
    EXPECT_FALSE(tyhjä.vahvista().has_value());
    EXPECT_FALSE(tyhjä.virhe);

    Sointukirjoitus k = kirjoitettu(QStringLiteral("Cx"));
    // The preview fails without raising the mark; confirming raises it and keeps the text so that
    // it can be corrected.
    EXPECT_FALSE(k.sointu().has_value());
    EXPECT_FALSE(k.virhe);
    EXPECT_FALSE(k.vahvista().has_value());
    EXPECT_TRUE(k.virhe);
    EXPECT_EQ(k.teksti, QStringLiteral("Cx"));

    // A refused key keeps the mark; a taken one or a deletion clears it.
    EXPECT_FALSE(k.lisää(QStringLiteral("-")));
    EXPECT_TRUE(k.virhe);
    EXPECT_TRUE(k.lisää(QStringLiteral("y")));
    EXPECT_FALSE(k.virhe);
    (void)k.vahvista();
    // Cxy is not a chord either, so the mark is up again and the deletion has something to clear.
    EXPECT_TRUE(k.virhe);
    EXPECT_TRUE(k.poista());
    EXPECT_FALSE(k.virhe);
    (void)k.vahvista();
    k.tyhjennä();
    EXPECT_EQ(k, Sointukirjoitus());
    // Equal values must hash alike to work as keys in Qt's hash containers.
    EXPECT_EQ(qHash(k), qHash(Sointukirjoitus()));
}
