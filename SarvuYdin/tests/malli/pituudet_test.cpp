/*
 * Checks note lengths, time signatures and pick-up bars, with durations counted in quarter notes,
 * so 0.5 is an eighth and 4 a whole note. The first tests cover the list of writable lengths,
 * rounding to the nearest one and splitting a duration into several. The later ones check what a
 * time signature derives from its two numbers, and then how a song combines that with its pick-up
 * to number, name and measure its bars.
 */
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/pituus.h"
#include "kieli.h"

#include <gtest/gtest.h>

TEST(Pituus, KaikkiPituudetLyhyimmastaAlkaen)
{
    const QList<double> odotetut{0.5, 0.75, 1, 1.5, 2, 3, 4};
    // The size is asserted first, because the loop below indexes up to 6 and must not run past a
    // shorter list.
    ASSERT_EQ(Pituus::kaikki().size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(Pituus::kaikki()[i].leveys(), odotetut[i]);
    // A dotted whole note would last 6 quarters; it is kept out, so 4 is the longest single
    // length.
    EXPECT_FALSE(Pituus::kaikki().contains(Pituus{Kesto::koko, true}));
}

TEST(Pituus, Lahin)
{
    // Ties go to the shorter length: 0.625 lies midway between 0.5 and 0.75 and gives 0.5, and 2.5
    // gives 2 rather than 3. Values beyond the list stop at its ends, so 6 gives the whole note
    // and 0.1 the eighth. NaN has no nearest length, yet must still give a valid one.
    const std::pair<double, Pituus> tapaukset[] = {
        {6, {Kesto::koko, false}},           {0.6, {Kesto::kahdeksasosa, false}},
        {0.625, {Kesto::kahdeksasosa, false}}, {2.5, {Kesto::puoli, false}},
        {1.25, {Kesto::neljäsosa, false}},   {0.1, {Kesto::kahdeksasosa, false}},
        {std::nan(""), {Kesto::kahdeksasosa, false}}, {2.9, {Kesto::puoli, true}},
    };
    for (const auto& [leveys, odotettu] : tapaukset)
        EXPECT_EQ(Pituus::lähin(leveys), odotettu) << leveys;
}

TEST(KestoPituuksiksi, JakoJaJaannos)
{
    // The split takes the longest length that fits, then goes on with the rest: 3.5 gives 3, then
    // 0.5.
    auto [a, ja] = kestoPituuksiksi(3.5);
    EXPECT_EQ(a, (QList<Pituus>{{Kesto::puoli, true}, {Kesto::kahdeksasosa, false}}));
    EXPECT_NEAR(ja, 0, 1e-12);

    auto [b, jb] = kestoPituuksiksi(7);
    EXPECT_EQ(b, (QList<Pituus>{{Kesto::koko, false}, {Kesto::puoli, true}}));

    auto [c, jc] = kestoPituuksiksi(1.25);
    EXPECT_EQ(c, (QList<Pituus>{{Kesto::neljäsosa, false}}));
    EXPECT_DOUBLE_EQ(jc, 0.25);

    // A duration a hair under an eighth still counts as one, so rounding errors do not lose a
    // note. The remainder may therefore be slightly negative: 0.4999995 - 0.5 = -5e-7.
    auto [d, jd] = kestoPituuksiksi(0.4999995);
    EXPECT_EQ(d, (QList<Pituus>{{Kesto::kahdeksasosa, false}}));
    EXPECT_NEAR(jd, -5e-7, 1e-9);

    auto [e, je] = kestoPituuksiksi(0.4);
    EXPECT_TRUE(e.isEmpty());
    EXPECT_DOUBLE_EQ(je, 0.4);

    EXPECT_TRUE(kestoPituuksiksi(0).first.isEmpty());
    EXPECT_TRUE(kestoPituuksiksi(-3).first.isEmpty());
}

TEST(KestoPituuksiksi, MielettomanPitkaPituusPaattyy)
{
    // A length so large that subtracting a whole note leaves it unchanged.
    const auto [pituudet, jäännös] = kestoPituuksiksi(1e300);
    // The split must end by a cap on the list, since the remainder never shrinks here.
    EXPECT_LE(pituudet.size(), 100000);
    EXPECT_GT(jäännös, 0);
    EXPECT_TRUE(kestoPituuksiksi(std::numeric_limits<double>::infinity()).first.isEmpty());
}

TEST(Tahtilaji, JohdetutArvot)
{
    struct Tapaus {
        Tahtilaji laji;
        double kesto, isku;
        int iskuja;
        bool yhdistetty, puolivälissä;
        double yksikkö;
    };
    // The bar lasts numerator * 4 / denominator, so 6/8 is 3. Its beat is a dotted quarter, 1.5,
    // which gives 2 beats, while 3/8 and 6/4 keep the plain beat of their denominator. An even
    // number of beats allows a chord at mid-bar, except in 6/8, where two compound beats do not.
    const Tapaus tapaukset[] = {
        {{4, 4}, 4, 1, 4, false, true, 1},   {{3, 4}, 3, 1, 3, false, false, 1},
        {{6, 8}, 3, 1.5, 2, true, false, 0.5}, {{3, 8}, 1.5, 0.5, 3, false, false, 0.5},
        {{9, 8}, 4.5, 1.5, 3, true, false, 0.5}, {{12, 8}, 6, 1.5, 4, true, true, 0.5},
        {{2, 2}, 4, 2, 2, false, true, 1},   {{1, 1}, 4, 4, 1, false, false, 1},
        {{5, 4}, 5, 1, 5, false, false, 1},  {{2, 4}, 2, 1, 2, false, true, 1},
        {{6, 4}, 6, 1, 6, false, true, 1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.laji.nimi().toStdString());
        EXPECT_DOUBLE_EQ(t.laji.kesto(), t.kesto);
        EXPECT_DOUBLE_EQ(t.laji.isku(), t.isku);
        EXPECT_EQ(t.laji.iskuja(), t.iskuja);
        EXPECT_EQ(t.laji.onYhdistetty(), t.yhdistetty);
        EXPECT_EQ(t.laji.sointuPuolivälissä(), t.puolivälissä);
        EXPECT_DOUBLE_EQ(t.laji.kohotahdinYksikkö(), t.yksikkö);
    }
}

TEST(Tahtilaji, Kohotahtivaihtoehdot)
{
    // Every eighth shorter than the bar: what the notation can write.
    const struct {
        Tahtilaji laji;
        QList<double> pituudet;
    } tapaukset[] = {
        {{4, 4}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        {{3, 4}, {0.5, 1, 1.5, 2, 2.5}},
        {{2, 4}, {0.5, 1, 1.5}},
        {{5, 4}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}},
        {{2, 2}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        {{6, 8}, {0.5, 1, 1.5, 2, 2.5}},
        {{3, 8}, {0.5, 1}},
        {{12, 8}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5}},
        {{1, 1}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        {{1, 4}, {0.5}},
        {{1, 8}, {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(t.laji.kohotahtivaihtoehdot(), t.pituudet) << t.laji.nimi().toStdString();
}

TEST(Tahtilaji, NimenLukeminen)
{
    const std::pair<const char*, std::optional<Tahtilaji>> tapaukset[] = {
        {"3/4", Tahtilaji{3, 4}}, {"+3/4", Tahtilaji{3, 4}}, {"3//4", Tahtilaji{3, 4}},
        {"/3/4", Tahtilaji{3, 4}}, {"3/4/", Tahtilaji{3, 4}}, {"12/8", Tahtilaji{12, 8}},
        {"1/1", Tahtilaji{1, 1}}, {"3/4/5", std::nullopt}, {"3/ 4", std::nullopt},
        {"3/5", std::nullopt}, {"0/4", std::nullopt}, {"-3/4", std::nullopt},
        {"3", std::nullopt}, {"", std::nullopt}, {"a/4", std::nullopt},
        {"99999999999999999999/4", std::nullopt}, {"3/+4", Tahtilaji{3, 4}},
    };
    for (const auto& [teksti, odotettu] : tapaukset)
        EXPECT_EQ(Tahtilaji::nimestä(QString::fromUtf8(teksti)), odotettu) << teksti;

    for (const Tahtilaji& laji : Tahtilaji::valittavat())
        EXPECT_EQ(Tahtilaji::nimestä(laji.nimi()), laji);
    EXPECT_EQ(Tahtilaji::valittavat().size(), 8);
}

TEST(Kohotahti, TahtienNumerotJaNimet)
{
    // A pick-up length alone makes no pick-up bar: the song must also have bars.
    Kappale k;
    k.kohotahti = 0.5;
    EXPECT_FALSE(k.onKohotahti());
    EXPECT_EQ(k.tahdinNumero(0), 1);

    k.tahdit = {Tahti{}, Tahti{}, Tahti{}};
    EXPECT_TRUE(k.onKohotahti());
    EXPECT_EQ(k.tahdinNimi(0), QStringLiteral("Kohotahti"));
    EXPECT_EQ(k.tahdinNimi(1), QStringLiteral("Tahti 1"));
    EXPECT_EQ(k.tahdinNumero(0), std::nullopt);
    EXPECT_EQ(k.tahdinNumero(2), 2);
    EXPECT_DOUBLE_EQ(k.odotettuKesto(0), 0.5);
    EXPECT_DOUBLE_EQ(k.odotettuKesto(1), 4);
    // The pick-up sits at the end of a full bar, so it starts at 4 - 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(k.alkusiirtymä(0), 3.5);
    EXPECT_DOUBLE_EQ(k.alkusiirtymä(1), 0);

    k.kohotahti = 0;
    EXPECT_EQ(k.tahdinNimi(0), QStringLiteral("Tahti 1"));

    Kielivalinta kieli(QStringLiteral("en"));
    k.kohotahti = 1;
    EXPECT_EQ(k.tahdinNimi(0), QStringLiteral("Pick-up bar"));
    EXPECT_EQ(k.tahdinNimi(2), QStringLiteral("Bar 2"));
}

TEST(Kohotahti, IskunPituus)
{
    Kappale k;
    k.tahdit = {Tahti{}, Tahti{}};
    k.tahtilaji = {2, 2};
    k.kohotahti = 1;
    // A pick-up of 1 is not a whole number of half-note beats, so bar 0 falls back to the smaller
    // pick-up unit; bar 1 keeps its beat of 2.
    EXPECT_DOUBLE_EQ(k.iskunPituus(0), 1);
    EXPECT_DOUBLE_EQ(k.iskunPituus(1), 2);

    k.tahtilaji = {6, 8};
    EXPECT_DOUBLE_EQ(k.iskunPituus(0), 0.5);
    k.kohotahti = 1.5;
    EXPECT_DOUBLE_EQ(k.iskunPituus(0), 1.5);

    k.tahtilaji = {4, 4};
    // In 4/4 the fallback unit equals the beat, so even a pick-up of 0.5 leaves the beat at 1.
    for (double kohotahti : {0.0, 0.5, 1.0, 3.0}) {
        k.kohotahti = kohotahti;
        EXPECT_DOUBLE_EQ(k.iskunPituus(0), 1);
        EXPECT_DOUBLE_EQ(k.iskunPituus(1), 1);
    }
}
