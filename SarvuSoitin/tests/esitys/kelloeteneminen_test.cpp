// The clock source: positions that follow the device clock from a start
// with or without count-in, a stop that freezes them, and a takeover.

#include "SarvuSoitin/soitin/etenemislahde.h"
#include "SarvuYdin/tests/aikajana/aikajanatesti.h"
#include "valetoistolaite.h"

#include <gtest/gtest.h>

using namespace aikajanatesti;

namespace {

// Twenty bars of 4/4 at tempo 60: a bar lasts 4 s, and so does a count-in.
Aikajana kahdeksankymmentäSekuntia()
{
    return minuutissa60(kappale(Tekstit(20, "c4 d4 e4 f4")));
}

} // namespace

TEST(Kelloeteneminen, UusiEiKerroMitaan)
{
    Valetoistolaite laite;
    Kelloeteneminen lähde(laite);
    EXPECT_FALSE(lähde.nykyinenKohta());
    EXPECT_FALSE(lähde.keskeytetty());
    lähde.pysäytä();
    EXPECT_EQ(laite.pysäytyksiä, 0);
    EXPECT_EQ(laite.kerta, 0);
}

TEST(Kelloeteneminen, EsisyottoEdeltaaAloituskohtaa)
{
    Valetoistolaite laite;
    Kelloeteneminen lähde(laite);
    const Aikajana a = kahdeksankymmentäSekuntia();
    lähde.aloita(a, true, Toistoäänet::kaikki, 12);
    ASSERT_EQ(laite.soitot.size(), 1u);
    const double alku = laite.soitot[0].alku;
    EXPECT_EQ(laite.soitot[0].äänet, Toistoäänet::kaikki);
    // The device got the rest from 12 s with the count-in in front.
    EXPECT_NEAR(laite.soitot[0].aikajana.kokonaiskesto, 80 - 12 + 4, 1e-9);
    EXPECT_EQ(laite.soitot[0].aikajana.naksut.size(), 4);

    // The device clock is behind the scheduled start: the position waits.
    EXPECT_EQ(lähde.nykyinenKohta(), 8);
    laite.nyt = alku + 2.5;
    EXPECT_NEAR(*lähde.nykyinenKohta(), 10.5, 1e-9);
    laite.nyt = alku + 4;
    EXPECT_NEAR(*lähde.nykyinenKohta(), 12, 1e-9);
    EXPECT_FALSE(lähde.keskeytetty());
}

TEST(Kelloeteneminen, PysaytysJaadyttaaKohdan)
{
    Valetoistolaite laite;
    Kelloeteneminen lähde(laite);
    lähde.aloita(kahdeksankymmentäSekuntia(), false, Toistoäänet::sävelet, 12);
    laite.nyt = laite.soitot[0].alku + 3;
    lähde.pysäytä();
    EXPECT_EQ(laite.pysäytyksiä, 1);
    laite.nyt += 50;
    EXPECT_NEAR(*lähde.nykyinenKohta(), 15, 1e-9);
    EXPECT_FALSE(lähde.keskeytetty());
    // A second stop does nothing.
    lähde.pysäytä();
    EXPECT_EQ(laite.pysäytyksiä, 1);

    // A later start clears the stop.
    lähde.aloita(kahdeksankymmentäSekuntia(), false, Toistoäänet::sävelet, 40);
    EXPECT_EQ(lähde.nykyinenKohta(), 40);
}

TEST(Kelloeteneminen, ToinenToistoKeskeyttaa)
{
    Valetoistolaite laite;
    Kelloeteneminen lähde(laite);
    lähde.aloita(kahdeksankymmentäSekuntia(), false, Toistoäänet::kaikki, 0);
    const double alku = laite.soitot[0].alku;
    laite.nyt = alku + 1;
    EXPECT_FALSE(lähde.keskeytetty());
    laite.vieToisaalle();
    EXPECT_TRUE(lähde.keskeytetty());
    // The position keeps following the clock until the caller stops the source.
    laite.nyt = alku + 2;
    EXPECT_NEAR(*lähde.nykyinenKohta(), 2, 1e-9);
    lähde.pysäytä();
    EXPECT_FALSE(lähde.keskeytetty());
}
