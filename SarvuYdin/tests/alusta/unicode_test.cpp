/*
 * Checks the text functions that work on characters as a reader sees them, on Unicode scalars and
 * on UTF-8 bytes. The list of characters, their count and the start of a text must agree on where
 * a character ends, so most of the tables put the same text through more than one of them. Small
 * cases are written out by hand; the last test compares against a reference from merkkiviite over
 * many generated texts. Comparison, words, character properties and trimming have tests of their
 * own.
 */
#include "SarvuYdin/alusta/unicode.h"
#include "merkkiviite.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A text as its scalars, for failure messages.
std::string skalaareina(const QString& teksti)
{
    QStringList tulos;
    // Each scalar becomes at least four hexadecimal digits, ä 00E4 and a musical note emoji 1F3B5,
    // so that joiners and marks, unseen in the text itself, show in the message.
    for (const char32_t c : Unicode::skalaarit(teksti))
        tulos.append(QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    return tulos.join(u' ').toStdString();
}

} // namespace

TEST(Unicode, KanoninenVastaavuus)
{
    EXPECT_TRUE(Unicode::samat(QStringLiteral("ä"), QStringLiteral("a\u0308")));
    EXPECT_FALSE(Unicode::samat(QStringLiteral("ä"), QStringLiteral("a")));
    // Texts that compare equal must hash equal, or a hash table using the two functions would miss
    // a key written in the other form.
    EXPECT_EQ(Unicode::hash(QStringLiteral("ä")), Unicode::hash(QStringLiteral("a\u0308")));
    EXPECT_TRUE(Unicode::samat(std::optional<QString>(), std::optional<QString>()));
    // An empty text is a value and differs from a missing one.
    EXPECT_FALSE(Unicode::samat(std::optional<QString>(QString()), std::optional<QString>()));
}

TEST(Unicode, KayttajanNakemätMerkit)
{
    // The text is 8 UTF-16 units long but 4 characters: e with its mark (2 units), a (1), a flag
    // of two regional indicators (4) and b (1).
    const QString teksti = QStringLiteral("e\u0301a") + QString::fromUcs4(U"\U0001F1EB\U0001F1EE") + u'b';
    EXPECT_EQ(Unicode::merkkeja(teksti), 4);
    EXPECT_EQ(Unicode::merkit(teksti),
              (QStringList{QStringLiteral("e\u0301"), QStringLiteral("a"), QString::fromUcs4(U"\U0001F1EB\U0001F1EE"),
                           QStringLiteral("b")}));
    EXPECT_EQ(Unicode::alku(teksti, 1), QStringLiteral("e\u0301"));
    // A count past the end gives the whole text instead of failing.
    EXPECT_EQ(Unicode::alku(teksti, 10), teksti);
    EXPECT_EQ(Unicode::alku(teksti, 0), QString());
    EXPECT_EQ(Unicode::merkkeja(QString()), 0);
}

TEST(Unicode, MerkkiEiKatkeaKesken)
{
    // Joiners, marks and emoji sequences after letters of other scripts: no
    // character is cut, a surrogate pair least of all.
    const struct {
        QString teksti;
        // The pieces in order, which joined give the text again. A zero width joiner stays with
        // what precedes it, but it draws in the next emoji only when a pictograph stands before
        // it, so a Devanagari letter with a joiner ends there. CR LF is one character and takes no
        // mark, which leaves the mark after it on its own.
        QStringList merkit;
    } tapaukset[] = {
        {QString::fromUcs4(U"\u0915\u200D\U0001F600"),
         {QString::fromUcs4(U"\u0915\u200D"), QString::fromUcs4(U"\U0001F600")}},
        {QString::fromUcs4(U"\u0915\u200D\U0001F600\u200D\U0001F469x"),
         {QString::fromUcs4(U"\u0915\u200D"), QString::fromUcs4(U"\U0001F600\u200D\U0001F469"), QStringLiteral("x")}},
        {QString::fromUcs4(U"\u0915\u200D\U0001F600\u0301"),
         {QString::fromUcs4(U"\u0915\u200D"), QString::fromUcs4(U"\U0001F600\u0301")}},
        {QString::fromUcs4(U"\u0915\u094D\u0937\u093F"), {QString::fromUcs4(U"\u0915\u094D\u0937\u093F")}},
        {QString::fromUcs4(U"\U0001F469\u200D\U0001F469\u200D\U0001F467"),
         {QString::fromUcs4(U"\U0001F469\u200D\U0001F469\u200D\U0001F467")}},
        {QString::fromUcs4(U"\U0001D49C\u0301b"), {QString::fromUcs4(U"\U0001D49C\u0301"), QStringLiteral("b")}},
        {QString::fromUcs4(U"a\U0001F44D\U0001F3FDb"),
         {QStringLiteral("a"), QString::fromUcs4(U"\U0001F44D\U0001F3FD"), QStringLiteral("b")}},
        {QStringLiteral("a\r\n\u0301"), {QStringLiteral("a"), QStringLiteral("\r\n"), QStringLiteral("\u0301")}},
        // A flag stays whole after an emoji, a symbol or a letter of any script.
        {QString::fromUcs4(U"\U0001F44D\U0001F1EB\U0001F1EE"),
         {QString::fromUcs4(U"\U0001F44D"), QString::fromUcs4(U"\U0001F1EB\U0001F1EE")}},
        {QString::fromUcs4(U"\u266A\U0001F1EB\U0001F1EE"),
         {QString::fromUcs4(U"\u266A"), QString::fromUcs4(U"\U0001F1EB\U0001F1EE")}},
        {QString::fromUcs4(U"\u0915\U0001F1F8\U0001F1EA"),
         {QString::fromUcs4(U"\u0915"), QString::fromUcs4(U"\U0001F1F8\U0001F1EA")}},
        {QString::fromUcs4(U"\u0E44\u0E17\u0E22\U0001F1F9\U0001F1ED"),
         {QString::fromUcs4(U"\u0E44"), QString::fromUcs4(U"\u0E17"), QString::fromUcs4(U"\u0E22"),
          QString::fromUcs4(U"\U0001F1F9\U0001F1ED")}},
        // Regional indicators pair from the start of their run.
        {QString::fromUcs4(U"\U0001F1EB\U0001F1EE\U0001F1F8\U0001F1EAx"),
         {QString::fromUcs4(U"\U0001F1EB\U0001F1EE"), QString::fromUcs4(U"\U0001F1F8\U0001F1EA"), QStringLiteral("x")}},
        // A regional indicator is no pictograph: a joiner after one joins no emoji on.
        {QString::fromUcs4(U"\U0001F1F3\u200D\U0001F3F3"),
         {QString::fromUcs4(U"\U0001F1F3\u200D"), QString::fromUcs4(U"\U0001F3F3")}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti.toStdString());
        EXPECT_EQ(Unicode::merkit(t.teksti), t.merkit);
        EXPECT_EQ(Unicode::merkkeja(t.teksti), t.merkit.size());
        // Each start must equal the first n characters joined, from none to all of them, so every
        // boundary in the text is tried with alku too.
        for (int n = 0; n <= t.merkit.size(); ++n)
            EXPECT_EQ(Unicode::alku(t.teksti, n), t.merkit.mid(0, n).join(QString()));
    }
}

TEST(Unicode, SanatKayttajanNakemistaMerkeista)
{
    struct Rivi {
        QString teksti;
        QStringList sanat;
    };
    const QList<Rivi> rivit = {
        {QString(), {}},
        {QStringLiteral(" \t\n"), {}},
        {QStringLiteral("  Tuiki tuiki\ttähtönen\n"), {QStringLiteral("Tuiki"), QStringLiteral("tuiki"), QStringLiteral("tähtönen")}},
        // No-break and ideographic spaces part words too.
        {QStringLiteral("a\u00A0b\u3000c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        // A mark keeps to its letter, and a mark on a space goes with the space.
        {QStringLiteral("e\u0301 \u0301b"), {QStringLiteral("e\u0301"), QStringLiteral("b")}},
        {QString::fromUcs4(U"\U0001F3B5 la"), {QString::fromUcs4(U"\U0001F3B5"), QStringLiteral("la")}},
    };
    for (const Rivi& r : rivit)
        EXPECT_EQ(Unicode::sanat(r.teksti), r.sanat) << r.teksti.toStdString();
}

TEST(Unicode, SkalaaritJaOminaisuudet)
{
    const QString emoji = QString::fromUcs4(U"a\U0001F3B5");
    // The three UTF-16 units are two scalars, as the surrogate pair counts as one, and
    // skalaareista puts the pair back.
    EXPECT_EQ(Unicode::skalaarit(emoji), (QList<char32_t>{U'a', U'\U0001F3B5'}));
    EXPECT_EQ(Unicode::skalaareista(Unicode::skalaarit(emoji)), emoji);

    // Line and paragraph breaks such as U+2028 and U+0085 are white space here, as is the no-break
    // space.
    for (char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u2003', U'\u3000', U'\u2028', U'\u0085'})
        EXPECT_TRUE(Unicode::onTyhjeMerkki(c)) << unsigned(c);
    // U+200B and U+180E show no width of their own in most text, yet they do not have Unicode's
    // White_Space property.
    for (char32_t c : {U'a', U'\u200B', U'\u180E', U'-'})
        EXPECT_FALSE(Unicode::onTyhjeMerkki(c)) << unsigned(c);

    EXPECT_TRUE(Unicode::onKirjain(U'ö'));
    EXPECT_TRUE(Unicode::onKirjain(U'\U0001D400')); // beyond the BMP
    EXPECT_TRUE(Unicode::onMerkki(U'\u0308'));
    // Digits of other scripts count as decimal numbers, here the Arabic-Indic three; a superscript
    // two is a number to Unicode but no decimal digit.
    EXPECT_TRUE(Unicode::onDesimaalinumero(U'\u0663'));
    EXPECT_FALSE(Unicode::onDesimaalinumero(U'\u00B2'));
    EXPECT_TRUE(Unicode::onValilyontiRivilla(U'\u00A0'));
    // The tab is refused here although onTyhjeMerkki takes it: the no-break space is a space
    // separator, the tab a control character.
    EXPECT_FALSE(Unicode::onValilyontiRivilla(U'\t'));
    EXPECT_TRUE(Unicode::onOhjausmerkki(U'\u0007'));
}

TEST(Unicode, TrimmausJaTavuraja)
{
    EXPECT_EQ(Unicode::trimmattu(QStringLiteral("\u3000 a b\n")), QStringLiteral("a b"));
    // The tab and the space at the start go. At the end the newline is not trimmed, and it shields
    // the space before it.
    EXPECT_EQ(Unicode::trimmattuVälilyönneistä(QStringLiteral("\t a \n")), QStringLiteral("a \n"));
    // Each ä takes 2 bytes, so 5 bytes hold two of them; the fifth byte would be half a letter.
    EXPECT_EQ(Unicode::utf8Rajattu(QStringLiteral("ääää"), 5), QStringLiteral("ää"));
    // An e with its mark takes 3 bytes. The limit of 4 has room for the second e but not for its
    // mark, so that character is left out whole.
    EXPECT_EQ(Unicode::utf8Rajattu(QStringLiteral("e\u0301e\u0301"), 4), QStringLiteral("e\u0301"));
    EXPECT_EQ(Unicode::utf8Rajattu(QStringLiteral("abc"), 10), QStringLiteral("abc"));
}

TEST(Unicode, MerkitKuinIcunRajat)
{
    // Every pair and triple of pieces that the rules treat apart, then longer
    // texts of them from one seed: the characters, their count and every
    // start agree with ICU's break iterator.
    const QStringList& palat = merkkiviite::palat();
    // Compares one text with the reference; alut chooses whether each start of it is compared as
    // well.
    auto vertaa = [](const QString& teksti, bool alut) {
        const QStringList odotetut = merkkiviite::merkit(teksti);
        if (Unicode::merkit(teksti) != odotetut || Unicode::merkkeja(teksti) != odotetut.size()) {
            ADD_FAILURE() << skalaareina(teksti) << ": " << Unicode::merkit(teksti).size() << " characters, ICU "
                          << odotetut.size();
            // The starts are built from the same boundaries, so after a mismatch they would mostly
            // repeat the failure.
            return;
        }
        for (int n = 0; alut && n <= odotetut.size(); ++n)
            if (Unicode::alku(teksti, n) != odotetut.mid(0, n).join(QString()))
                ADD_FAILURE() << skalaareina(teksti) << ": the first " << n << " characters";
    };
    for (const QString& a : palat)
        for (const QString& b : palat) {
            // The triples grow with the cube of the number of pieces, and for them the starts are
            // not compared.
            vertaa(a + b, true);
            for (const QString& c : palat)
                vertaa(a + b + c, false);
        }
    // The fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated. The distributions may map it differently in another standard library.
    std::mt19937 satunnainen(20261218);
    std::uniform_int_distribution<int> pituus(1, 16);
    // Both ends of the range are included, hence size() - 1; the list of pieces must not be empty.
    std::uniform_int_distribution<qsizetype> pala(0, palat.size() - 1);
    // HasFailure also sees failures from the pairs and triples above, in which case no longer text
    // is tried.
    for (int n = 0; n < 5000 && !HasFailure(); ++n) {
        QString teksti;
        // The number of pieces, 1 to 16, is drawn once when the loop starts and then counted down.
        for (int i = pituus(satunnainen); i > 0; --i)
            teksti += palat.at(pala(satunnainen));
        vertaa(teksti, true);
    }
    // A surrogate without its pair is a character of its own.
    vertaa(QString(QChar(0xD83D)) + QChar(u'a') + QChar(0xDC4D) + QChar(0x0301), true);
}
