// The register of audio needs: the category in force and how often it was put into force.

#include "SarvuSoitin/soitin/aanisessio.h"

#include <gtest/gtest.h>

using Kategoria = Äänisessio::Kategoria;

// The count rises when a category is put into force, which tells a real activation apart from a
// need the current category already covers.
TEST(Aanisessio, EnsimmainenToistoJaToistamiseen)
{
    Äänisessio sessio;
    EXPECT_FALSE(sessio.voimassa());
    EXPECT_EQ(sessio.aktivointeja(), 0);
    sessio.lisää(Äänitarve::toisto);
    EXPECT_EQ(sessio.voimassa(), Kategoria::toisto);
    EXPECT_TRUE(sessio.aktiivinen());
    EXPECT_EQ(sessio.aktivointeja(), 1);
    sessio.lisää(Äänitarve::toisto);
    EXPECT_EQ(sessio.aktivointeja(), 1) << "the same category stays in force";
}

TEST(Aanisessio, TallennusTuleeJaMenee)
{
    Äänisessio sessio;
    sessio.lisää(Äänitarve::toisto);
    sessio.lisää(Äänitarve::tallennus);
    EXPECT_EQ(sessio.voimassa(), Kategoria::toistoJaTallennus);
    EXPECT_EQ(sessio.aktivointeja(), 2);
    // Dropping the recording need narrows the category back to playback, and that switch counts
    // too: 1 for playback, 2 for both, 3 for playback again.
    sessio.poista(Äänitarve::tallennus);
    EXPECT_EQ(sessio.voimassa(), Kategoria::toisto);
    EXPECT_EQ(sessio.aktivointeja(), 3);
    sessio.poista(Äänitarve::tallennus);
    EXPECT_EQ(sessio.aktivointeja(), 3) << "removing a need that is not there changes nothing";
}

TEST(Aanisessio, ViimeinenTarvePoistuu)
{
    Äänisessio sessio;
    sessio.lisää(Äänitarve::tallennus);
    sessio.poista(Äänitarve::tallennus);
    EXPECT_TRUE(sessio.tarpeet().empty());
    // With no needs left the last category stays in force and active, so the count remains 1.
    EXPECT_EQ(sessio.voimassa(), Kategoria::toistoJaTallennus);
    EXPECT_TRUE(sessio.aktiivinen());
    EXPECT_EQ(sessio.aktivointeja(), 1);
}

TEST(Aanisessio, EpaaktiivinenAktivoidaanUudelleen)
{
    Äänisessio sessio;
    sessio.lisää(Äänitarve::toisto);
    // Once inactive, the session is activated again by the next need even though playback is
    // already registered: 2 here, where the first test stays at 1.
    sessio.asetaAktiivinen(false);
    sessio.lisää(Äänitarve::toisto);
    EXPECT_TRUE(sessio.aktiivinen());
    EXPECT_EQ(sessio.voimassa(), Kategoria::toisto);
    EXPECT_EQ(sessio.aktivointeja(), 2);
}
