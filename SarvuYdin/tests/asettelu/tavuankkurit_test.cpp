#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

Kappale olipa()
{
    return kappale({tahti({nuotti(QStringLiteral("O"), true), tauko(), nuotti(QStringLiteral("li"), true),
                           nuotti(QStringLiteral("pa"))})});
}

} // namespace

TEST(Tavuankkurit, TavujenMerkkialut)
{
    // O-li-pa: the rest shares the start of the next syllable.
    EXPECT_EQ(tavujenMerkkialut(olipa(), 0), (QList<int>{0, 2, 2, 5}));
    // Decomposed letters count once.
    const Kappale k = kappale({tahti({nuotti(QStringLiteral("a\u0308i"), true), nuotti(QStringLiteral("ti"))})});
    EXPECT_EQ(tavujenMerkkialut(k, 0), (QList<int>{0, 3}));
    EXPECT_TRUE(tavujenMerkkialut(k, 1).isEmpty());
}

TEST(Tavuankkurit, AnkkurinIsku)
{
    const Kappale k = olipa();
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {2, 1}), 1.5); // 3 / 7 × 4 ≈ 1.71
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {3, 1}), 3.5); // 6 / 7 × 4 ≈ 3.43, the latest beat
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {0, 0}), 0);
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {0, -3}), 0);
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {4, 0}), 0);
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(k, 0, {-1, 0}), 0);

    // In a pick-up of one quarter the latest beat is 0.5.
    Kappale koho = olipa();
    koho.kohotahti = 1;
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(koho, 0, {3, 1}), 0.5);
    EXPECT_DOUBLE_EQ(tavuankkurinIsku(koho, 0, {2, 1}), 0.5);
}

TEST(Tavuankkurit, AnkkuriKohdassa)
{
    // "kis-sa on" with a syllable-less rest before "on".
    const QList<Tapahtuma> e = {nuotti(QStringLiteral("kis"), true), nuotti(QStringLiteral("sa")), tauko(),
                                nuotti(QStringLiteral("on"))};
    const QList<int> alut = {0, 4, 7, 7};
    struct Tapaus {
        int kohta;
        std::optional<Tavuankkuri> ankkuri;
    };
    const Tapaus tapaukset[] = {
        {0, Tavuankkuri{0, 0}}, {2, Tavuankkuri{0, 2}},
        {3, Tavuankkuri{1, 0}}, // on the hyphen: the next syllable's start
        {6, Tavuankkuri{3, 0}}, // on the space
        {8, Tavuankkuri{3, 1}},
        {9, Tavuankkuri{3, 1}}, // just after the end: the last character
        {10, std::nullopt},     {-1, std::nullopt},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(tavuankkuriKohdassa(t.kohta, alut, e), t.ankkuri) << t.kohta;
    EXPECT_EQ(tavuankkuriKohdassa(0, {0, 0}, {tauko(), nuotti(QString())}), std::nullopt);
    // A one-letter last syllable: just after it is its only character.
    EXPECT_EQ(tavuankkuriKohdassa(1, {0}, {nuotti(QStringLiteral("o"))}), (Tavuankkuri{0, 0}));
}

TEST(Tavuankkurit, VapaatSoinnutYksiIskullaan)
{
    const QList<Tahdinsointu> tulos = yhdistäTahdinSoinnut(
        {vapaa(2, QStringLiteral("G")), vapaa(1, QStringLiteral("C")), vapaa(1.0000005, QStringLiteral("F"))}, {}, 4);
    EXPECT_EQ(nimet(tulos), (QStringList{"F", "G"}));
}

TEST(Tavuankkurit, SidotutSoinnutPuoliIskuille)
{
    QList<Tahdinsointu> sidotut;
    for (int i = 0; i < 9; ++i)
        sidotut.append(sidottu(0, QString::number(i), i, 0));
    const QList<Tahdinsointu> tulos = yhdistäTahdinSoinnut({}, sidotut, 4);
    ASSERT_EQ(tulos.size(), 8); // the ninth finds no slot
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(tulos[i].isku, i * 0.5);
        EXPECT_EQ(tulos[i].sointu.nimi, QString::number(i));
    }

    // A tied chord keeps its text order and yields a free chord's beat.
    const QList<Tahdinsointu> sekaisin = yhdistäTahdinSoinnut(
        {vapaa(0, QStringLiteral("V"))},
        {sidottu(3, QStringLiteral("A"), 0, 0), sidottu(0, QStringLiteral("B"), 1, 0), sidottu(3.2, QStringLiteral("C"), 2, 0)},
        4);
    EXPECT_EQ(nimet(sekaisin), (QStringList{"V", "C", "A", "B"}));
    EXPECT_EQ(sekaisin[2].isku, 3);
    EXPECT_EQ(sekaisin[3].isku, 3.5);
    // With no free slot after the previous one, the nearest free slot anywhere.
    EXPECT_EQ(sekaisin[1].isku, 2.5);
}

