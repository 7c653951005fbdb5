#include "SarvuYdin/muokkaus/sijoituksenjatko.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"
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

TEST_F(Nuottitahdit, PaikkaViimeisenSoinnunJalkeen)
{
    using sanatesti::vapaa;
    struct Tapaus {
        const char* nimi;
        QList<QList<Tahdinsointu>> soinnut; // per bar
        Sijoittelutapa tapa;
        Sijoituspaikka paikka;
        int tahtia; // bars after the call
    };
    const QList<Tapaus> tapaukset{
        {"ei sointuja: ensimmäinen isku", {{}, {}}, iskulle, {0, isku(0)}, 2},
        {"viimeisen soinnun jälkeinen isku", {{vapaa(0, "C"), vapaa(2, "F")}, {vapaa(1, "G")}}, iskulle, {1, isku(2)}, 2},
        {"järjestys iskun mukaan, ei listan", {{vapaa(2, "F"), vapaa(0, "C")}, {}}, iskulle, {0, isku(3)}, 2},
        {"tahdin viimeinen isku: seuraava tahti", {{vapaa(3, "C")}, {}}, iskulle, {1, isku(0)}, 2},
        {"kappaleen viimeinen paikka: uusi tahti", {{}, {vapaa(3, "C")}}, iskulle, {2, isku(0)}, 3},
        {"vapaasti: ruudukon seuraava isku", {{vapaa(1, "C", 0.3)}, {}}, vapaasti, {0, isku(2)}, 2},
    };
    const Kappale alku = k;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        k = alku;
        for (int b = 0; b < t.soinnut.size(); ++b)
            k.tahdit[b].soinnut = t.soinnut[b];
        EXPECT_EQ(paikkaViimeisenSoinnunJälkeen(k, t.tapa, Iskuruudukko::neljäsosa, a, m), t.paikka);
        EXPECT_EQ(k.tahdit.size(), t.tahtia);
    }
    Kappale tyhjä;
    tyhjä.tahdit.clear();
    EXPECT_EQ(paikkaViimeisenSoinnunJälkeen(tyhjä, iskulle, Iskuruudukko::neljäsosa, {}, m), std::nullopt);
}
