/*
 * Checks which help rows remain at the basic feature level. lisäominaisuus() ties a command to an
 * extra feature or to none, and Näppäinkartta::ohje() with a level and a song leaves out rows of
 * extra features, except that a song with tracks keeps its track row. The full list of 14 rows
 * thus shrinks to 12, or to 13 for such a song.
 */
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/muokkaus/nappainohjetaso.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lisä = Lisäominaisuus;
constexpr auto perus = Ominaisuustaso::perus;
constexpr auto täysi = Ominaisuustaso::kaikki;

// Bar 1 holds a note with the chord.
Kappale sointukappale(const char* merkki)
{
    Tahti t;
    t.tapahtumat.append(Sävel{});
    // The parsed chord is dereferenced unchecked, so merkki must be a chord symbol that
    // sointuMerkistä() accepts.
    t.soinnut.append(Tahdinsointu{0, *sointuMerkistä(QString::fromUtf8(merkki)), std::nullopt, std::nullopt});
    Kappale k;
    k.tahdit = {Tahti{}, t};
    return k;
}

} // namespace

TEST(Ominaisuustaso, NappainohjeTasolla)
{
    using K = Editorikomento;
    // An empty result means the command belongs to no extra feature, so its row stays at the basic
    // level.
    EXPECT_EQ(lisäominaisuus(K::raita(1)), Lisä::raidat);
    EXPECT_EQ(lisäominaisuus(K::katkaiseTahti()), Lisä::tahdinKatkaisu);
    EXPECT_EQ(lisäominaisuus(K::rivinvaihto()), std::nullopt);
    EXPECT_EQ(lisäominaisuus(K::sävel(Sävelnimi::c)), std::nullopt);

    // True when some row lists the command among its commands.
    const auto sisältää = [](const QList<Näppäinohje>& rivit, const Editorikomento& k) {
        return std::any_of(rivit.cbegin(), rivit.cend(),
                           [&](const Näppäinohje& r) { return r.komennot.contains(k); });
    };
    for (const Sävelkirjaimet kirjaimet : {Sävelkirjaimet::suomi, Sävelkirjaimet::englanti}) {
        const QList<Näppäinohje> kaikkiRivit = Näppäinkartta::ohje(kirjaimet);
        EXPECT_EQ(Näppäinkartta::ohje(kirjaimet, täysi, nullptr), kaikkiRivit);

        const Kappale yksiRaita = sointukappale("C");
        const QList<Näppäinohje> perusrivit = Näppäinkartta::ohje(kirjaimet, perus, &yksiRaita);
        EXPECT_EQ(perusrivit.size(), 12);
        EXPECT_FALSE(sisältää(perusrivit, K::raita(-1)));
        EXPECT_FALSE(sisältää(perusrivit, K::katkaiseTahti()));
        EXPECT_TRUE(sisältää(perusrivit, K::rivinvaihto()));
        // Without a song the basic level gives the same rows as for a song without tracks.
        EXPECT_EQ(Näppäinkartta::ohje(kirjaimet, perus, nullptr), perusrivit);
        // The remaining rows keep their order.
        QList<Näppäinohje> odotetut = kaikkiRivit;
        // The higher index goes first; removing row 7 before it would move the bar split from 11
        // to 10.
        odotetut.remove(11); // bar split
        odotetut.remove(7);  // track switch
        EXPECT_EQ(perusrivit, odotetut);

        // A song with tracks brings the track row back; bar splitting stays hidden.
        Kappale raidat = yksiRaita;
        raidat.raidat = QList<Raitatieto>{Raitatieto{}, Raitatieto{}};
        raidat.normalisoiRaidat();
        const QList<Näppäinohje> raitarivit = Näppäinkartta::ohje(kirjaimet, perus, &raidat);
        // The 12 basic rows and the track row.
        EXPECT_EQ(raitarivit.size(), 13);
        EXPECT_TRUE(sisältää(raitarivit, K::raita(1)));
        EXPECT_FALSE(sisältää(raitarivit, K::katkaiseTahti()));
    }
}
