/*
 * Exercises two ways of turning a song title into a file name: the hyphenated name that
 * Sarvutiedosto gives, and the one from Tiedostonimi::kappaleesta, which keeps spaces. Both drop
 * unsuitable characters, fall back to a default when nothing is left and stay within the same byte
 * limit. The remaining tests cover recognising default titles, checking for composed Unicode and
 * finding a name that is not yet taken.
 */
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/tiedostonimi.h"
#include "kieli.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
QString tiedostonimi(const QString& otsikko)
{
    Kappale k;
    k.nimi = otsikko;
    return Sarvutiedosto(k).tiedostonimi();
}
} // namespace

TEST(Tiedostonimi, Tavutettu)
{
    // Whitespace runs become one hyphen after other characters are dropped, so the dash in "2 —
    // uusi" leaves a single hyphen, while the real hyphen in "A - B" stays between two new ones. A
    // newline vanishes without a hyphen, and a decomposed á is not composed.
    const std::pair<QString, QString> tapaukset[] = {
        {QStringLiteral("  Tuiki tähtönen! "), QStringLiteral("Tuiki-tähtönen")},
        {QStringLiteral("?!.,"), QStringLiteral("kappale")},
        {QString(), QStringLiteral("kappale")},
        {QStringLiteral("Äiti\tö"), QStringLiteral("Äiti-ö")},
        {QStringLiteral("Eka\nToka"), QStringLiteral("EkaToka")},
        {QStringLiteral("A - B"), QStringLiteral("A---B")},
        {QStringLiteral("Laulu 2 — uusi"), QStringLiteral("Laulu-2-uusi")},
        {QStringLiteral("Ja\u0301no"), QStringLiteral("Ja\u0301no")},
    };
    for (const auto& [otsikko, odotettu] : tapaukset)
        EXPECT_EQ(tiedostonimi(otsikko), odotettu) << otsikko.toStdString();
}

TEST(Tiedostonimi, Kappaleesta)
{
    // Here a slash disappears before spaces are collapsed, NUL counts as a space, leading dots go
    // but inner ones stay, and the result is composed.
    const std::pair<QString, QString> tapaukset[] = {
        {QStringLiteral("AC/DC"), QStringLiteral("ACDC")},
        {QStringLiteral("AC / DC"), QStringLiteral("AC DC")},
        {QStringLiteral("..piste"), QStringLiteral("piste")},
        {QStringLiteral("  kaksi \t\n  sanaa  "), QStringLiteral("kaksi sanaa")},
        {QStringLiteral("Aika: 3.15"), QStringLiteral("Aika 3.15")},
        {QStringLiteral("a\u0000b"), QStringLiteral("a b")},
        {QStringLiteral("O\u0308"), QStringLiteral("Ö")},
    };
    for (const auto& [otsikko, odotettu] : tapaukset)
        EXPECT_EQ(Tiedostonimi::kappaleesta(otsikko), odotettu) << otsikko.toStdString();

    EXPECT_EQ(Tiedostonimi::kappaleesta(QString(100, u'a')), QString(80, u'a'));
    // The cut at 80 characters falls just after the space, which is then trimmed, leaving 79.
    EXPECT_EQ(Tiedostonimi::kappaleesta(QString(79, u'b') + u' ' + QString(30, u'c')), QString(79, u'b'));
    // A user-perceived character counts once, however many scalars it has.
    QString hajotettu;
    for (int i = 0; i < 90; ++i)
        hajotettu += QStringLiteral("e\u0301");
    EXPECT_EQ(Tiedostonimi::kappaleesta(hajotettu), QString(80, QChar(0xE9)));
}

TEST(Tiedostonimi, TyhjastaTuleeKappale)
{
    EXPECT_EQ(Tiedostonimi::kappaleesta(QString()), QStringLiteral("Kappale"));
    EXPECT_EQ(Tiedostonimi::kappaleesta(QStringLiteral(" / : /")), QStringLiteral("Kappale"));
    // The fallback name follows the language in force, so this object must exist before the next
    // call.
    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(Tiedostonimi::kappaleesta(QStringLiteral("...")), QStringLiteral("Song"));
}

TEST(Tiedostonimi, PysyyTavurajassa)
{
    // 80 characters of four bytes each would be 320 bytes.
    QString emojit;
    for (int i = 0; i < 100; ++i)
        emojit += QString::fromUcs4(U"\U0001F3B5");
    const QString nimi = Tiedostonimi::kappaleesta(emojit);
    EXPECT_LE(nimi.toUtf8().size(), Tiedostonimi::enimmäistavut);
    // Each emoji takes four bytes, so a remainder would mean that the cut had split one.
    EXPECT_EQ(nimi.toUtf8().size() % 4, 0);
    EXPECT_LE(tiedostonimi(emojit).toUtf8().size(), Tiedostonimi::enimmäistavut);
    EXPECT_LE(tiedostonimi(QString(1000, u'x')).toUtf8().size(), Tiedostonimi::enimmäistavut);
}

TEST(Tiedostonimi, Oletusnimet)
{
    // Both languages' defaults are recognised, composed or not, but the match is strict: same
    // case, one space, and ASCII digits up to the end.
    const std::pair<QString, bool> tapaukset[] = {
        {QStringLiteral("Nimetön"), true},
        {QStringLiteral("Untitled"), true},
        {QStringLiteral("Nimetön 2"), true},
        {QStringLiteral("Untitled 12"), true},
        {QStringLiteral("Nimeto\u0308n 3"), true},
        {QStringLiteral("untitled"), false},
        {QStringLiteral("Nimetön  2"), false},
        {QStringLiteral("Nimetön 2a"), false},
        {QStringLiteral("Nimetön "), false},
        {QStringLiteral("Nimetön \u0662"), false},
        {QStringLiteral("Laulu 2"), false},
    };
    for (const auto& [nimi, odotettu] : tapaukset)
        EXPECT_EQ(Tiedostonimi::onOletusnimi(nimi), odotettu) << nimi.toStdString();
}

TEST(Tiedostonimi, KoottuJaVapaa)
{
    EXPECT_FALSE(Tiedostonimi::onKoottu(QStringLiteral("o\u0308")));
    EXPECT_TRUE(Tiedostonimi::onKoottu(QStringLiteral("ö")));
    EXPECT_TRUE(Tiedostonimi::onKoottu(QString()));

    const QSet<QString> varatut{QStringLiteral("Laulu"), QStringLiteral("Laulu 2"), QStringLiteral("Laulu 3"),
                                QStringLiteral("Laulu 4")};
    // Records each candidate tried: the bare name first, then numbers from 2, which makes five
    // questions before "Laulu 5" is found free.
    QStringList kysytyt;
    auto varattu = [&](const QString& n) {
        kysytyt.append(n);
        return varatut.contains(n);
    };
    EXPECT_EQ(Tiedostonimi::vapaa(QStringLiteral("Laulu"), varattu), QStringLiteral("Laulu 5"));
    EXPECT_EQ(kysytyt.size(), 5);
    EXPECT_EQ(Tiedostonimi::vapaa(QStringLiteral("Muu"), varattu), QStringLiteral("Muu"));

    int kutsuja = 0;
    // With every name taken the search must end, giving no name after a fixed number of attempts.
    EXPECT_EQ(Tiedostonimi::vapaa(QStringLiteral("x"), [&](const QString&) { return ++kutsuja > 0; }), std::nullopt);
    EXPECT_EQ(kutsuja, Tiedostonimi::enimmäisyritykset);
}
