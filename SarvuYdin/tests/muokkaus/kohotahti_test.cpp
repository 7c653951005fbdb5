/*
 * Exercises setting the length of a song's pick-up and applying a set of defaults to a whole song.
 * Both keep a pick-up, counted in quarter notes, only while it is shorter than one bar of the time
 * signature in force; a full bar's worth becomes 0. A song in the notation keeps its bars through
 * either operation. A chord sheet has its bars laid out again to the new length, which the tests
 * follow through syllables, durations and chord positions.
 */
#include "SarvuYdin/muokkaus/kohotahti.h"
#include "SarvuYdin/muokkaus/oletustensovellus.h"
#include "SarvuYdin/tests/malli/melodiatesti.h"

#include <gtest/gtest.h>

#include <limits>

using namespace melodiatesti;
using namespace sanatesti;

namespace {

constexpr auto alennus = Etumerkki::alennus;
constexpr auto duuri = Sävellaji::Laatu::duuri;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double ääretön = std::numeric_limits<double>::infinity();

} // namespace

TEST(Kohotahti, AsetusRajatutPituudet)
{
    // Both limits have a tolerance: 3.9999995 is 5e-7 short of the four-beat bar and counts as
    // full, while 3.999 is kept; 1e-7 counts as nothing, while 2e-6 is kept. Negative, NaN and
    // infinite lengths end as 0 too.
    const std::pair<double, double> tapaukset[] = {
        {4, 0}, {3.9999995, 0}, {3.999, 3.999}, {1, 1}, {2e-6, 2e-6}, {1e-7, 0}, {0, 0},
        {-1, 0}, {NaN, 0}, {ääretön, 0}, {-ääretön, 0}, {5, 0}};
    const Kappale alkuperäinen = melodia({60, 62});
    for (const auto& [pituus, odotettu] : tapaukset) {
        Kappale k = alkuperäinen;
        // Starting from 2 shows that an expected 0 was written by the call and not left over from
        // a new song.
        k.kohotahti = 2;
        asetaKohotahti(k, pituus);
        EXPECT_EQ(k.kohotahti, odotettu) << pituus;
        EXPECT_EQ(k.tahdit, alkuperäinen.tahdit) << pituus; // a song in the notation keeps its bars
    }
    // The limit follows the time signature: six eighths last 3 quarter notes, so 2.5 fits and 3 is
    // a whole bar.
    Kappale kuusi = melodia({60});
    kuusi.tahtilaji = {6, 8};
    asetaKohotahti(kuusi, 2.5);
    EXPECT_EQ(kuusi.kohotahti, 2.5);
    asetaKohotahti(kuusi, 3);
    EXPECT_EQ(kuusi.kohotahti, 0);
}

TEST(Kohotahti, SointulehdenEnsimmainenTahtiSeuraa)
{
    Kappale k = kappale({tahti({tauko(u"yks"_qs), tauko(u"kaks"_qs), tauko(u"kol"_qs), tauko(u"nel"_qs)}),
                         tahti({tauko(u"viis"_qs), tauko(), tauko(), tauko()})},
                        Kappalelaji::sointulehti);
    const Tahti toinen = k.tahdit[1];

    // One beat has room for one event, so the four syllables are joined with spaces into it; only
    // the first bar is laid out again.
    asetaKohotahti(k, 1);
    EXPECT_EQ(k.kohotahti, 1);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"yks kaks kol nel"}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 1);
    EXPECT_EQ(k.tahdit[1], toinen);

    // Back to no pick-up: the words spread over the whole bar again.
    asetaKohotahti(k, 0);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"yks", "kaks", "kol", "nel"}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);

    // With no bar to lay out, the length is still stored and no bar is created.
    Kappale tyhjä;
    tyhjä.laji = Kappalelaji::sointulehti;
    asetaKohotahti(tyhjä, 1);
    EXPECT_EQ(tyhjä.kohotahti, 1);
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
}

TEST(Kappaleoletukset, Sovella)
{
    const Kappaleoletukset kolme({3, 4}, avain(Sävelnimi::e, alennus, duuri), 80);

    Kappale k = melodia({60, 62, 64, 65});
    // Three beats fit a 4/4 pick-up but fill a 3/4 bar, so the new time signature clears them.
    k.kohotahti = 3;
    Kappale tulos = sovellaOletukset(kolme, k);
    EXPECT_EQ(tulos.tahtilaji, (Tahtilaji{3, 4}));
    EXPECT_EQ(tulos.kohotahti, 0);
    EXPECT_EQ(tulos.sävellaji, kolme.sävellaji);
    EXPECT_EQ(tulos.tempo, 80);
    EXPECT_EQ(tulos.tahdit, k.tahdit); // notes and chords are not moved into the key

    k.kohotahti = 2;
    EXPECT_EQ(sovellaOletukset(kolme, k).kohotahti, 2);
    k.kohotahti = 2.9999995;
    EXPECT_EQ(sovellaOletukset(kolme, k).kohotahti, 0);

    // A chord sheet: every bar is laid out anew under the new time signature,
    // the surplus syllable joined into the last beat and its chord moved onto it.
    Kappale lehti = kappale({tahti({tauko(u"yks"_qs), tauko(u"kaks"_qs), tauko(u"kol"_qs), tauko(u"nel"_qs)},
                                   {vapaa(0, u"C"_qs), vapaa(3, u"G"_qs)}),
                             tahti({tauko(u"viis"_qs), tauko(), tauko(), tauko()})},
                            Kappalelaji::sointulehti);
    tulos = sovellaOletukset(kolme, lehti);
    EXPECT_EQ(tavut(tulos.tahdit[0]), (QStringList{"yks", "kaks", "kol nel"}));
    EXPECT_EQ(tavut(tulos.tahdit[1]), (QStringList{"viis", "∅", "∅"}));
    EXPECT_DOUBLE_EQ(tulos.tahdit[0].kesto(), 3);
    EXPECT_DOUBLE_EQ(tulos.tahdit[1].kesto(), 3);
    ASSERT_EQ(tulos.tahdit[0].soinnut.size(), 2);
    // The chord stood on beat 3, which a bar with beats 0 to 2 no longer has.
    EXPECT_EQ(tulos.tahdit[0].soinnut[1].isku, 2);

    // A pick-up that still fits stays, and bar 0 keeps its length.
    lehti.kohotahti = 1;
    lehti.tahdit[0] = tahti({tauko(u"la"_qs)});
    tulos = sovellaOletukset(kolme, lehti);
    EXPECT_EQ(tulos.kohotahti, 1);
    EXPECT_DOUBLE_EQ(tulos.tahdit[0].kesto(), 1);
}
