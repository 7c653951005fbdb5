#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "SarvuYdin/muokkaus/tavuankkurinsiirto.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

// A chord-sheet bar of four quarter rests whose first rest carries `sana`.
Kappale lehti(const QString& sana, QList<Tahdinsointu> soinnut)
{
    return kappale({tahti({tauko(sana), tauko(), tauko(), tauko()}, soinnut)}, Kappalelaji::sointulehti);
}

} // namespace

TEST(Tavuankkurit, MuutettuKohtaVapauttaa)
{
    // kissa → kassa: the common start is "k", the common end "ssa".
    Kappale k = lehti(QStringLiteral("kissa"), {sidottu(0, QStringLiteral("A"), 0, 0), sidottu(1, QStringLiteral("B"), 0, 1),
                                               sidottu(3, QStringLiteral("C"), 0, 4)});
    const QStringList vanhat = sanojenMerkit(k, 0);
    const QList<int> alut = tavujenMerkkialut(k, 0);
    const QList<Tahdinsointu> soinnut = k.tahdit[0].soinnut;
    k.tahdit[0].tapahtumat[0].asetaTavu(QStringLiteral("kassa"), false);
    siirräTavuankkurit(k, 0, vanhat, alut, soinnut);

    const QList<Tahdinsointu> tulos = k.tahdit[0].soinnut;
    ASSERT_EQ(nimet(tulos), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(tulos[0].tavuankkuri, (Tavuankkuri{0, 0}));
    EXPECT_EQ(tulos[0].isku, 0);
    // Freed: keeps its beat as a share of the bar.
    EXPECT_EQ(tulos[1].tavuankkuri, std::nullopt);
    EXPECT_EQ(tulos[1].isku, 1);
    EXPECT_EQ(tulos[1].osuus, 0.25);
    EXPECT_EQ(tulos[2].tavuankkuri, (Tavuankkuri{0, 4}));
    EXPECT_EQ(tulos[2].isku, 3); // 4 / 5 × 4 = 3.2
}

TEST(Tavuankkurit, LisattySanaSiirtaaPerassaOlevia)
{
    // la la → tra la la: both chords follow their syllables.
    Kappale k = kappale({tahti({tauko(QStringLiteral("la")), tauko(QStringLiteral("la")), tauko(), tauko()},
                               {sidottu(0, QStringLiteral("C"), 0, 0), sidottu(2, QStringLiteral("G"), 1, 0)})},
                        Kappalelaji::sointulehti);
    const QStringList vanhat = sanojenMerkit(k, 0);
    const QList<int> alut = tavujenMerkkialut(k, 0);
    const QList<Tahdinsointu> soinnut = k.tahdit[0].soinnut;
    k.tahdit[0].tapahtumat = {tauko(QStringLiteral("tra")), tauko(QStringLiteral("la")), tauko(QStringLiteral("la")),
                              tauko()};
    siirräTavuankkurit(k, 0, vanhat, alut, soinnut);

    const QList<Tahdinsointu> tulos = k.tahdit[0].soinnut;
    ASSERT_EQ(nimet(tulos), (QStringList{"C", "G"}));
    EXPECT_EQ(tulos[0].tavuankkuri, (Tavuankkuri{1, 0}));
    EXPECT_EQ(tulos[0].isku, 2); // 4 / 9 × 4 ≈ 1.78
    EXPECT_EQ(tulos[1].tavuankkuri, (Tavuankkuri{2, 0}));
    EXPECT_EQ(tulos[1].isku, 3); // 7 / 9 × 4 ≈ 3.11
}

TEST(Tavuankkurit, TyhjennetytSanatJaTuntematonTapahtuma)
{
    Kappale k = lehti(QStringLiteral("kissa"), {sidottu(0.5, QStringLiteral("A"), 0, 2), sidottu(3.5, QStringLiteral("B"), 0, 4),
                                               sidottu(3.5, QStringLiteral("X"), 7, 1), vapaa(3.8, QStringLiteral("V"))});
    const QStringList vanhat = sanojenMerkit(k, 0);
    const QList<int> alut = tavujenMerkkialut(k, 0);
    const QList<Tahdinsointu> soinnut = k.tahdit[0].soinnut;
    k.tahdit[0].tapahtumat[0].asetaTavu(std::nullopt, false);
    siirräTavuankkurit(k, 0, vanhat, alut, soinnut);

    const QList<Tahdinsointu> tulos = k.tahdit[0].soinnut;
    // Every tie is let go; no beat lies past the last rest's onset, 3, and
    // chords on one beat keep only the last given.
    ASSERT_EQ(nimet(tulos), (QStringList{"A", "V"}));
    EXPECT_EQ(tulos[0].isku, 0.5);
    EXPECT_EQ(tulos[0].osuus, 0.125);
    EXPECT_EQ(tulos[0].tavuankkuri, std::nullopt);
    EXPECT_EQ(tulos[1].isku, 3);
    EXPECT_EQ(tulos[1].osuus, std::nullopt);

    // A tie to an event the old bar did not have stays as it was, as a free chord.
    Kappale toinen = lehti(QStringLiteral("la"), {sidottu(3.5, QStringLiteral("X"), 7, 1)});
    siirräTavuankkurit(toinen, 0, sanojenMerkit(toinen, 0), tavujenMerkkialut(toinen, 0), toinen.tahdit[0].soinnut);
    ASSERT_EQ(toinen.tahdit[0].soinnut.size(), 1);
    EXPECT_EQ(toinen.tahdit[0].soinnut[0].tavuankkuri, (Tavuankkuri{7, 1}));
    EXPECT_EQ(toinen.tahdit[0].soinnut[0].isku, 3);
}
