#include "SarvuYdin/muokkaus/sijoituksenjatko.h"
#include "SarvuYdin/tests/asettelu/sijoitustesti.h"

#include <gtest/gtest.h>

using namespace sijoitustesti;

TEST_F(Nuottitahdit, JatkaminenKasvattaaKappaletta)
{
    Kappale ennen = k;
    // Not at the end: the next place, the song unchanged.
    EXPECT_EQ(jatkaSijoitusta(k, 1, isku(1), iskulle, Iskuruudukko::neljäsosa, a[1], std::nullopt, m),
              (Sijoituspaikka{1, isku(2)}));
    EXPECT_EQ(k, ennen);
    EXPECT_EQ(jatkaSijoitusta(k, 1, isku(1), vapaasti, Iskuruudukko::neljäsosa, a[1], std::nullopt, m), std::nullopt);
    EXPECT_EQ(k, ennen);
    // The last grid point of the last bar: a new empty bar, its start.
    k.tahdit[1].rivinvaihto = true;
    EXPECT_EQ(jatkaSijoitusta(k, 1, isku(3), iskulle, Iskuruudukko::neljäsosa, a[1], std::nullopt, m),
              (Sijoituspaikka{2, isku(0)}));
    ASSERT_EQ(k.tahdit.size(), 3);
    EXPECT_EQ(k.tahdit[2], Tahti{});
    EXPECT_EQ(k.tahdit[1].rivinvaihto, true);
    // On a syllable the same at the last event.
    EXPECT_EQ(jatkaSijoitusta(k, 2, isku(0), tavulle, Iskuruudukko::neljäsosa, std::nullopt, std::nullopt, m),
              (Sijoituspaikka{3, isku(0)}));
    EXPECT_EQ(k.tahdit.size(), 4);
}

TEST(Sointusijoittelu, JatkaminenSointulehdessaJaRaidoin)
{
    const Leveys m = arvio();
    // A chord sheet with a pick-up: the new bar holds a full bar of beat rests.
    Kappale lehti = kappale({tahti({tauko()}), tahti({tauko(), tauko(), tauko()})}, Kappalelaji::sointulehti, {3, 4}, 1);
    EXPECT_EQ(jatkaSijoitusta(lehti, 1, isku(2), iskulle, Iskuruudukko::neljäsosa, std::nullopt, std::nullopt, m),
              (Sijoituspaikka{2, isku(0)}));
    ASSERT_EQ(lehti.tahdit.size(), 3);
    EXPECT_EQ(lehti.tahdit[2].tapahtumat.size(), 3);
    EXPECT_EQ(lehti.tahdit[2].kesto(), 3);

    // With tracks the new bar gets its empty event list per extra track.
    Kappale raidoin = kappale({nuotteja(4)});
    raidoin.lisääRaita(QStringLiteral("Basso"));
    EXPECT_EQ(jatkaSijoitusta(raidoin, 0, isku(3), iskulle, Iskuruudukko::neljäsosa, std::nullopt, std::nullopt, m),
              (Sijoituspaikka{1, isku(0)}));
    ASSERT_TRUE(raidoin.tahdit[1].lisäraidat.has_value());
    EXPECT_EQ(raidoin.tahdit[1].lisäraidat->size(), 1);
    EXPECT_FALSE(raidoin.tahdit[1].rivinvaihto.has_value());
}
