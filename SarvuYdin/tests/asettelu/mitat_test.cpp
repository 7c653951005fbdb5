/*
 * Checks the arithmetic behind the layout: bar heights by view, estimated character widths, and
 * the widths that Leveys builds from a measurer. A measured text becomes the width of a syllable
 * or a chord name, these give what each bar needs for its note lengths, and the largest need sets
 * the grid of the whole song. Most tests use a measurer with fixed round widths, so that the
 * expected numbers can be worked out by hand.
 */
#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "sanatesti.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

// Syllables 12 points per UTF-16 unit, chord names 6, unless listed.
class Taulukkomittari : public Tekstimittari {
public:
    QHash<QString, double> tavut;
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        if (tyyli == Tekstityyli::sointu)
            return teksti.size() * 6.0;
        return tavut.value(teksti, teksti.size() * 12.0);
    }
};

Leveys taulukolla(QHash<QString, double> tavut = {})
{
    // The widths are filled in through the concrete type before Leveys takes the measurer, which
    // it uses through the base class.
    auto mittari = std::make_shared<Taulukkomittari>();
    mittari->tavut = std::move(tavut);
    return Leveys(mittari);
}

} // namespace

TEST(Mitat, TahdinKorkeusNakymittain)
{
    // A lyric row takes 22 points, so the three rows in the next check make its 66. In the chord
    // view 46 is one such row and 24, and the 3 given there adds nothing.
    EXPECT_DOUBLE_EQ(Mitat::tahtiKorkeus(Näkymä::melodia, 2, 1), 172);
    EXPECT_DOUBLE_EQ(Mitat::tahtiKorkeus(Näkymä::melodia, 0, 3), 42 + 66 + 24);
    // Zero lyric rows still leave room for one.
    EXPECT_DOUBLE_EQ(Mitat::tahtiKorkeus(Näkymä::soinnut, 3, 0), 46);
    EXPECT_DOUBLE_EQ(Mitat::tahtiKorkeus(Näkymä::nuotit, 0, 0), 64);
}

TEST(Mitat, NakymanTekstiJaOminaisuudet)
{
    for (const Näkymä n : kaikki<Näkymä>())
        EXPECT_EQ(raakaArvosta<Näkymä>(raakaArvo(n)), n);
    EXPECT_EQ(raakaArvo(Näkymä::soinnut), QStringLiteral("soinnut"));
    // Reading is exact: another case of the first letter, or an empty text, gives no value and not
    // some default view.
    EXPECT_EQ(raakaArvosta<Näkymä>(u"Melodia"), std::nullopt);
    EXPECT_EQ(raakaArvosta<Näkymä>(u""), std::nullopt);
    EXPECT_TRUE(näytäMelodia(Näkymä::nuotit));
    EXPECT_FALSE(näytäMelodia(Näkymä::soinnut));
    EXPECT_TRUE(näytäSoinnut(Näkymä::soinnut));
    EXPECT_FALSE(näytäSoinnut(Näkymä::nuotit));
}

TEST(Merkkiarvio, MerkkiluokatJaTyylit)
{
    const Merkkiarvio m;
    // The letters A and 7 count 0.55 and m 0.85, together 1.95. The width 25.272 is 1.95 × 12.96,
    // while a syllable is reckoned with 13.
    EXPECT_NEAR(m.leveys(QStringLiteral("Am7"), Tekstityyli::sointu), 25.272, 1e-9);
    EXPECT_DOUBLE_EQ(m.leveys(QString(), Tekstityyli::tavu), 0);
    EXPECT_DOUBLE_EQ(m.leveys(QString(), Tekstityyli::sointu), 0);
    EXPECT_NEAR(m.leveys(QStringLiteral("mi"), Tekstityyli::tavu), (0.85 + 0.3) * 13, 1e-9);
    // Each of the sixteen narrow characters.
    EXPECT_NEAR(m.leveys(QStringLiteral("ijlt.,;:!'\"|()[]"), Tekstityyli::tavu), 16 * 0.3 * 13, 1e-9);
    EXPECT_NEAR(m.leveys(QStringLiteral("mwMW"), Tekstityyli::tavu), 4 * 0.85 * 13, 1e-9);
    // A letter with a combining mark, and CR LF, count once.
    EXPECT_NEAR(m.leveys(QStringLiteral("a\u0308"), Tekstityyli::tavu), 0.55 * 13, 1e-9);
    EXPECT_NEAR(m.leveys(QStringLiteral("a\r\nb"), Tekstityyli::tavu), 3 * 0.55 * 13, 1e-9);
    // An accented narrow letter is an ordinary character.
    EXPECT_NEAR(m.leveys(QStringLiteral("i\u0301"), Tekstityyli::tavu), 0.55 * 13, 1e-9);
    // The emoji is two UTF-16 units but one character, and counts as an ordinary one.
    EXPECT_NEAR(m.leveys(QStringLiteral("😀"), Tekstityyli::tavu), 0.55 * 13, 1e-9);
}

TEST(Leveys, TavunLeveysJaKoko)
{
    const Leveys l = taulukolla();
    // A missing or empty syllable takes no room, not even the margin that others get.
    EXPECT_DOUBLE_EQ(l.tavunLeveys(std::nullopt, true), 0);
    EXPECT_DOUBLE_EQ(l.tavunLeveys(QString(), true), 0);
    // The letter is 12 points wide and gets 4 more, 16 in all; with the second argument true it
    // gets 6 in place of the 4, so 18.
    EXPECT_DOUBLE_EQ(l.tavunLeveys(QStringLiteral("a"), false), 16);
    EXPECT_DOUBLE_EQ(l.tavunLeveys(QStringLiteral("a"), true), 18);
    const Leveys pieni = l.koolla(10);
    EXPECT_EQ(pieni.mittari, l.mittari);
    EXPECT_DOUBLE_EQ(pieni.tekstinLeveys(QStringLiteral("ab")), 24.0 * 10 / 13);
    // The text shrinks by 10 / 13 but the added 6 points do not: 24 × 10 / 13 + 6 is about 24.46.
    EXPECT_DOUBLE_EQ(pieni.tavunLeveys(QStringLiteral("ab"), true), 24.0 * 10 / 13 + 6);
    // The estimate's narrowest syllable still gets its 4 points.
    const Leveys arvio(std::make_shared<Merkkiarvio>());
    EXPECT_GT(arvio.tavunLeveys(QStringLiteral("i"), false), 4);
}

TEST(Leveys, SointunimetEivatSkaalaudu)
{
    const Leveys l = taulukolla().koolla(10);
    // Two letters of 6 points and 8 around them make 20, the same at size 10 as at the default
    // size.
    EXPECT_DOUBLE_EQ(l.sointunimenTarve(QStringLiteral("Am")), 20);
    // Under 22 points the name width is the smallest box, 30.
    EXPECT_DOUBLE_EQ(l.sointunimenLeveys(sointu(QStringLiteral("Am"))), 30);
    EXPECT_DOUBLE_EQ(l.sointunimenLeveys(sointu(QStringLiteral("Cmaj7add9"))), 9 * 6 + 8);
}

TEST(Leveys, SointuruutuJaSointulaatikko)
{
    const Leveys l = taulukolla();
    struct Tapaus {
        const char* merkki;
        double ruutu, laatikko; // beyond the name width
    };
    const Tapaus tapaukset[] = {
        {"C", 0, 0},
        {"C/E", 0, 10},   // a slash bass only
        {"F7", 11, 10},   // e♭ is added and shown
        {"D7", 0, 10},    // c is added but not shown
        {"G9", 0, 20},    // f and a
        {"Bb7/D", 11, 20},
    };
    for (const Tapaus& t : tapaukset) {
        const std::optional<Sointu> s = sointuMerkistä(QString::fromUtf8(t.merkki));
        ASSERT_TRUE(s) << t.merkki;
        // The table holds only what comes on top of the name. For F7 the name takes the smallest
        // box, 30; the slot is then 30 + 11 = 41 and the box 41 + 10 = 51.
        const double nimi = l.sointunimenLeveys(*s);
        EXPECT_DOUBLE_EQ(l.sointuruudunLeveys(*s), nimi + t.ruutu) << t.merkki;
        EXPECT_DOUBLE_EQ(l.sointulaatikonLeveys(*s), nimi + t.ruutu + t.laatikko) << t.merkki;
    }
}

TEST(Leveys, VahimmaisYksikotTavuista)
{
    // "abc" needs 36 + 4 = 40; "x" 36.2 + 4 = 40.2.
    const Leveys l = taulukolla({{QStringLiteral("x"), 36.2}});
    const Kappale k = kappale({
        tahti({nuotti(), nuotti(QString())}),
        tahti({nuotti(QStringLiteral("abc"))}),
        tahti({nuotti(QStringLiteral("abc"), false, Kesto::kahdeksasosa)}),
        tahti({nuotti(QStringLiteral("abc"), false, Kesto::puoli, true)}),
        tahti({nuotti(QStringLiteral("x"))}),
    });
    // The unit is points per quarter note, never under 18 and rounded up. The 40 points of "abc"
    // need 40 on a quarter, 80 on an eighth, and on a dotted half 40 / 3, which is raised to 18;
    // 40.2 becomes 41.
    EXPECT_EQ(l.vähimmäisYksiköt(k), (QList<double>{18, 40, 80, 18, 41}));
    // The syllable widths are neither rounded nor divided by the length of the note.
    EXPECT_EQ(l.tavuleveydet(k), (QList<QList<double>>{{0, 0}, {40}, {40}, {40}, {40.2}}));
    // All bars share one grid, so the eighth note's 80 sets it for the five of them.
    EXPECT_EQ(l.ruudukonYksiköt(k), (QList<double>(5, 80)));

    const Kappale lyhyet = kappale({tahti({nuotti(QStringLiteral("a"))}), tahti({})});
    // The grid has a floor of its own, 34, above the 16 that "a" needs, and the empty bar gets it
    // too.
    EXPECT_EQ(l.ruudukonYksiköt(lyhyet), (QList<double>{34, 34}));
    EXPECT_TRUE(l.ruudukonYksiköt(kappale({})).isEmpty());
}

TEST(Leveys, SointulehdenSanatLevittavatVainPaikkaansa)
{
    // "pitkä" needs 5 × 12 + 4 = 64 points of its slot; the grid is as before.
    const Leveys l = taulukolla();
    const Kappale k = kappale({tahti({tauko(QStringLiteral("pitkä"), false, Kesto::kahdeksasosa)}), tahti({})},
                              Kappalelaji::sointulehti);
    EXPECT_EQ(l.tavuleveydet(k), (QList<QList<double>>{{64}, {}}));
    // By the rule for a melody's syllables, 64 points on an eighth would ask for 128. In a chord
    // sheet the word leaves the bar at its floor of 18, while its full width is still reported by
    // tavuleveydet.
    EXPECT_EQ(l.vähimmäisYksiköt(k), (QList<double>{18, 18}));
    EXPECT_EQ(l.ruudukonYksiköt(k), (QList<double>{34, 34}));
}
