/*
 * Checks which places in a bar can take a chord, given as distances from the start of the bar in
 * quarter notes. Small builders make bars from note lengths and songs from a metre, bars and a
 * pick-up length. A table then pairs a song, a bar index and a grid with the exact list of places
 * expected. A second test feeds in huge, infinite and NaN lengths, where the list has to stay
 * finite.
 */
#include "SarvuYdin/asettelu/sointupaikat.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The notes share one pitch and octave, as the expected places vary only with the lengths and dots
// given here.
Tahti tahti(std::initializer_list<std::pair<Kesto, bool>> kestot)
{
    Tahti t;
    for (auto [kesto, piste] : kestot)
        t.tapahtumat.append(Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, kesto, piste});
    return t;
}

// The flag is the dot, which adds half the length again. Counted in quarters these are 4, 2, 1,
// 0.5, 1.5 and 0.75, the units of the expected places.
constexpr std::pair<Kesto, bool> kokonainen{Kesto::koko, false};
constexpr std::pair<Kesto, bool> puolikas{Kesto::puoli, false};
constexpr std::pair<Kesto, bool> neljäsosa{Kesto::neljäsosa, false};
constexpr std::pair<Kesto, bool> kahdeksasosa{Kesto::kahdeksasosa, false};
constexpr std::pair<Kesto, bool> pisteneljäsosa{Kesto::neljäsosa, true};
constexpr std::pair<Kesto, bool> pistekahdeksasosa{Kesto::kahdeksasosa, true};

// The pick-up is in quarter notes and shortens bar 0 only: with 1 in 4/4, bar 0 offers just {0}
// while bar 1 still offers {0, 1, 2, 3}.
Kappale kappale(Tahtilaji laji, QList<Tahti> tahdit, double kohotahti = 0)
{
    Kappale k;
    k.tahtilaji = laji;
    k.tahdit = std::move(tahdit);
    k.kohotahti = kohotahti;
    return k;
}

} // namespace

TEST(Sointupaikat, Ruudukot)
{
    using R = Iskuruudukko;
    using L = QList<double>;
    // Without events the places come from the metre or the pick-up length alone.
    const Tahti tyhjä;
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        int tahti;
        R ruudukko;
        L paikat;
    };
    // Worked example: dotted quarter, dotted quarter, quarter start at 0, 1.5 and 3. Merged with
    // the beats 0, 1, 2, 3 they give {0, 1, 1.5, 2, 3}, with no place doubled. A bar shorter than
    // its metre still gets the full grid, as 9/8 with one dotted quarter shows. In compound metres
    // a pick-up of 4.5 keeps the 1.5 beat, while 1 and 2.5 are not multiples of it and fall back
    // to steps of 0.5.
    const Tapaus tapaukset[] = {
        {"4/4 puolikas ja neljäsosat", kappale({4, 4}, {tahti({puolikas, neljäsosa, neljäsosa})}), 0, R::neljäsosa,
         {0, 1, 2, 3}},
        {"4/4 tyhjä", kappale({4, 4}, {tyhjä}), 0, R::neljäsosa, {0, 1, 2, 3}},
        {"4/4 tyhjä koko", kappale({4, 4}, {tyhjä}), 0, R::koko, {0}},
        {"4/4 tyhjä puoli", kappale({4, 4}, {tyhjä}), 0, R::puoli, {0, 2}},
        {"4/4 tyhjä kahdeksasosa", kappale({4, 4}, {tyhjä}), 0, R::kahdeksasosa, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
        // Event starts count on the quarter and eighth grids, never on the half and whole grids.
        {"4/4 pisteelliset", kappale({4, 4}, {tahti({pisteneljäsosa, pisteneljäsosa, neljäsosa})}), 0, R::neljäsosa,
         {0, 1, 1.5, 2, 3}},
        {"4/4 pisteelliset puoli", kappale({4, 4}, {tahti({pisteneljäsosa, pisteneljäsosa, neljäsosa})}), 0, R::puoli,
         {0, 2}},
        {"4/4 pistekahdeksasosat", kappale({4, 4}, {tahti({pistekahdeksasosa, pistekahdeksasosa})}), 0,
         R::kahdeksasosa, {0, 0.5, 0.75, 1, 1.5, 2, 2.5, 3, 3.5}},
        // An overfull bar offers its places up to its own length.
        {"4/4 ylitäysi", kappale({4, 4}, {tahti({neljäsosa, neljäsosa, neljäsosa, neljäsosa, neljäsosa})}), 0,
         R::neljäsosa, {0, 1, 2, 3, 4}},
        {"4/4 ylitäysi koko", kappale({4, 4}, {tahti({neljäsosa, neljäsosa, neljäsosa, neljäsosa, neljäsosa})}), 0,
         R::koko, {0, 4}},
        {"4/4 ylitäysi pitkä nuotti", kappale({4, 4}, {tahti({kokonainen, kokonainen})}), 0, R::puoli,
         {0, 2, 4, 6}},
        // Compound metres beat in dotted quarters on the quarter grid.
        {"6/8 kahdeksasosat", kappale({6, 8}, {tahti({kahdeksasosa, kahdeksasosa, kahdeksasosa, kahdeksasosa,
                                                       kahdeksasosa, kahdeksasosa})}),
         0, R::neljäsosa, {0, 0.5, 1, 1.5, 2, 2.5}},
        {"6/8 tyhjä", kappale({6, 8}, {tyhjä}), 0, R::neljäsosa, {0, 1.5}},
        {"6/8 tyhjä puoli", kappale({6, 8}, {tyhjä}), 0, R::puoli, {0, 2}},
        {"6/8 tyhjä kahdeksasosa", kappale({6, 8}, {tyhjä}), 0, R::kahdeksasosa, {0, 0.5, 1, 1.5, 2, 2.5}},
        {"12/8 tyhjä", kappale({12, 8}, {tyhjä}), 0, R::neljäsosa, {0, 1.5, 3, 4.5}},
        {"9/8 pisteneljäsosa", kappale({9, 8}, {tahti({pisteneljäsosa})}), 0, R::neljäsosa, {0, 1.5, 3}},
        // 3/8 is not compound: it beats in eighths.
        {"3/8 tyhjä", kappale({3, 8}, {tyhjä}), 0, R::neljäsosa, {0, 0.5, 1}},
        {"2/2 tyhjä", kappale({2, 2}, {tyhjä}), 0, R::neljäsosa, {0, 2}},
        {"3/4 tyhjä koko", kappale({3, 4}, {tyhjä}), 0, R::koko, {0}},
        // Pick-up bars: their own length, and a beat that divides it.
        {"kohotahti 1 4/4", kappale({4, 4}, {tyhjä, tyhjä}, 1), 0, R::neljäsosa, {0}},
        {"kohotahti 1 4/4 kahdeksasosa", kappale({4, 4}, {tyhjä, tyhjä}, 1), 0, R::kahdeksasosa, {0, 0.5}},
        {"kohotahti 1 4/4 koko", kappale({4, 4}, {tyhjä, tyhjä}, 1), 0, R::koko, {0}},
        {"kohotahdin jälkeen", kappale({4, 4}, {tyhjä, tyhjä}, 1), 1, R::neljäsosa, {0, 1, 2, 3}},
        {"kohotahti 1 6/8", kappale({6, 8}, {tyhjä, tyhjä}, 1), 0, R::neljäsosa, {0, 0.5}},
        {"kohotahti 1.5 6/8", kappale({6, 8}, {tyhjä, tyhjä}, 1.5), 0, R::neljäsosa, {0}},
        {"kohotahti 2.5 4/4", kappale({4, 4}, {tyhjä, tyhjä}, 2.5), 0, R::neljäsosa, {0, 1, 2}},
        {"kohotahti 2.5 6/8", kappale({6, 8}, {tyhjä, tyhjä}, 2.5), 0, R::neljäsosa, {0, 0.5, 1, 1.5, 2}},
        {"kohotahti 4.5 12/8", kappale({12, 8}, {tyhjä, tyhjä}, 4.5), 0, R::neljäsosa, {0, 1.5, 3}},
        {"kohotahti 1 6/8 täynnä", kappale({6, 8}, {tahti({neljäsosa}), tyhjä}, 1), 0, R::puoli, {0}},
        {"tahti kappaleen ulkopuolella", kappale({4, 4}, {tyhjä}), 3, R::neljäsosa, {0}},
    };
    for (const Tapaus& t : tapaukset) {
        // The doubles are compared exactly, which works because the expected places are multiples
        // of 0.25 and so have exact binary values.
        EXPECT_EQ(sointupaikat(t.kappale, t.tahti, t.ruudukko), t.paikat) << t.nimi;
        // The quarter grid is also what a call without a grid must use, so these rows check the
        // default argument too.
        if (t.ruudukko == R::neljäsosa) {
            EXPECT_EQ(sointupaikat(t.kappale, t.tahti), t.paikat) << t.nimi;
        }
    }
}

TEST(Sointupaikat, RajattuPituus)
{
    // A time signature set in memory beyond what a file may hold: the grid ends at the reading limit.
    const Kappale valtava = kappale({INT_MAX, 1}, {Tahti{}});
    // Whole-note steps are 4 quarters, so 2500 places run from 0 to 2499 * 4 = 9996, the last one
    // below 10 000.
    const QList<double> paikat = sointupaikat(valtava, 0, Iskuruudukko::koko);
    EXPECT_EQ(paikat.size(), 2500);
    EXPECT_EQ(paikat.last(), 9996);

    // An infinite pick-up makes bar 0 endless, and it must stop at the same 2500 places.
    const Kappale ääretön = kappale({4, 4}, {Tahti{}, Tahti{}}, std::numeric_limits<double>::infinity());
    EXPECT_EQ(sointupaikat(ääretön, 0, Iskuruudukko::koko).size(), 2500);
    // A NaN pick-up counts as none, so bar 0 gets the ordinary beats of 4/4.
    const Kappale nan = kappale({4, 4}, {Tahti{}}, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(sointupaikat(nan, 0), (QList<double>{0, 1, 2, 3}));
}
