// The width memory: what it was told it gives back without measuring, and
// when full it lets go of the texts not asked for the longest, never of all.

#include "SarvuYdin/asettelu/mittausmuisti.h"

#include <gtest/gtest.h>

namespace {

class Leveysmuisti_ : public ::testing::Test {
protected:
    Leveysmuisti muisti{Leveysmuisti::Rajat{.tekstejä = 4, .merkkejä = 1000}};
    int mitattuja = 0;

    // The width of a text, from memory or measured now (its length).
    double leveys(const QString& teksti)
    {
        return muisti.leveys(teksti, Tekstityyli::tavu, [&] {
            ++mitattuja;
            return double(teksti.size());
        });
    }
    // Whether the memory still knows the text: asking measures nothing.
    bool muistaa(const QString& teksti)
    {
        const int ennen = mitattuja;
        leveys(teksti);
        return mitattuja == ennen;
    }
    static QString teksti(int i) { return QStringLiteral("tavu%1").arg(i); }
};

} // namespace

TEST_F(Leveysmuisti_, TaysiMuistiUnohtaaVanhimmat)
{
    for (int i = 0; i < 4; ++i)
        leveys(teksti(i));
    EXPECT_EQ(mitattuja, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(muistaa(teksti(i))) << i;
    // Many more than it holds: the newest are known still, the oldest not.
    for (int i = 4; i < 40; ++i)
        leveys(teksti(i));
    for (int i = 36; i < 40; ++i)
        EXPECT_TRUE(muistaa(teksti(i))) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(muistaa(teksti(i))) << i;
    EXPECT_DOUBLE_EQ(leveys(teksti(39)), teksti(39).size());
}

TEST_F(Leveysmuisti_, KysyttyPysyyMuistissa)
{
    // A text asked for again and again, as a song laid out after every edit
    // asks for its syllables, stays while new texts come and go.
    for (int i = 0; i < 40; ++i) {
        leveys(teksti(i));
        EXPECT_TRUE(muistaa(QStringLiteral("kysytty")) || i == 0) << i;
    }
}

TEST_F(Leveysmuisti_, KirjaimetRajaavatMyosPitkat)
{
    // Texts of 400 letters: two fill the letters of a generation; the newest
    // stay, the first is let go.
    const auto pitkä = [](int i) { return QString(399, QChar(u'a' + i)) + QString::number(i); };
    for (int i = 0; i < 6; ++i)
        leveys(pitkä(i));
    EXPECT_TRUE(muistaa(pitkä(5)));
    EXPECT_TRUE(muistaa(pitkä(4)));
    EXPECT_FALSE(muistaa(pitkä(0)));
}

TEST_F(Leveysmuisti_, KirjaimetJaParitMuistissaAinaJaTyyleittain)
{
    // Letters and pairs of Latin-1 letters, which a syllable cut by its pairs
    // asks for hundreds of times, are measured once each, whatever else comes
    // and goes; a pair is not its reverse, and each style has its own.
    const QStringList lyhyet{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ba"), QStringLiteral("äö"),
                             QStringLiteral("\u2026")};
    for (const QString& t : lyhyet)
        leveys(t);
    EXPECT_EQ(mitattuja, lyhyet.size());
    for (int i = 0; i < 40; ++i)
        leveys(teksti(i));
    for (const QString& t : lyhyet) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(muistaa(t));
        EXPECT_DOUBLE_EQ(leveys(t), t.size());
    }
    const int ennen = mitattuja;
    EXPECT_DOUBLE_EQ(muisti.leveys(QStringLiteral("ab"), Tekstityyli::sointu, [&] { ++mitattuja; return 7.0; }), 7.0);
    EXPECT_EQ(mitattuja, ennen + 1);
    EXPECT_DOUBLE_EQ(leveys(QStringLiteral("ab")), 2);
}

TEST_F(Leveysmuisti_, KappaleenTekstiJaetaanEiKopioida)
{
    // A text of the song is kept as the song's own, not copied; a borrowed
    // one is copied, so that it stays when what it borrowed is gone.
    const QString tavu = QStringLiteral("kissa").repeated(20);
    leveys(tavu);
    EXPECT_FALSE(tavu.isDetached());
    QString lainattava = QStringLiteral("koira").repeated(20);
    leveys(QString::fromRawData(lainattava.constData(), lainattava.size()));
    lainattava.fill(u'x');
    EXPECT_TRUE(muistaa(QStringLiteral("kissa").repeated(20)));
    EXPECT_TRUE(muistaa(QStringLiteral("koira").repeated(20)));
    EXPECT_FALSE(muistaa(lainattava));
}
