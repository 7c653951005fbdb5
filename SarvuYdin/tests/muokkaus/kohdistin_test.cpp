#include "SarvuYdin/muokkaus/kohdistin.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

Tapahtuma sävel(Kesto kesto, bool pisteellinen = false)
{
    return Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, kesto, pisteellinen};
}

Tahti tahti(std::initializer_list<Kesto> kestot)
{
    Tahti t;
    for (Kesto k : kestot)
        t.tapahtumat.append(sävel(k));
    return t;
}

Kappale kappale(QList<Tahti> tahdit, double kohotahti = 0)
{
    Kappale k;
    k.tahdit = std::move(tahdit);
    k.kohotahti = kohotahti;
    return k;
}

} // namespace

TEST(Kohdistin, TyhjaKappale)
{
    Kappale tyhjä;
    EXPECT_EQ(loppu(tyhjä), (Kohdistin{0, 0}));
    EXPECT_EQ(melodianJatko(tyhjä), (Kohdistin{0, 0}));
    EXPECT_EQ(rajattu(tyhjä, {5, 7}), (Kohdistin{0, 0}));
    EXPECT_EQ(rajattu(tyhjä, {-3, -1}), (Kohdistin{0, 0}));
    EXPECT_EQ(syöttökohta(tyhjä, {2, 2}), (Kohdistin{0, 0}));
    EXPECT_EQ(siirretty(tyhjä, {0, 0}, 5), (Kohdistin{0, 0}));
    EXPECT_EQ(siirretty(tyhjä, {0, 0}, -5), (Kohdistin{0, 0}));
    EXPECT_EQ(iskukohta(tyhjä, {0, 3}), 0);
}

TEST(Kohdistin, LoppuJaMelodianJatko)
{
    Kappale k = kappale({tahti({Kesto::koko}), tahti({Kesto::puoli, Kesto::neljäsosa})});
    EXPECT_EQ(loppu(k), (Kohdistin{1, 2}));
    EXPECT_EQ(melodianJatko(k), (Kohdistin{1, 2}));

    // A chord sheet's rests carry lyrics, not melody: entry starts at its beginning.
    Kappale lehti = k;
    lehti.laji = Kappalelaji::sointulehti;
    for (Tahti& t : lehti.tahdit)
        t.tapahtumat = {Tauko{}, Tauko{}, Tauko{}, Tauko{}};
    EXPECT_EQ(melodianJatko(lehti), (Kohdistin{0, 0}));
    EXPECT_EQ(loppu(lehti), (Kohdistin{1, 4}));
}

TEST(Kohdistin, Rajaus)
{
    const Kappale k = kappale({tahti({Kesto::koko}), tahti({Kesto::puoli, Kesto::puoli}), tahti({})});
    struct Tapaus {
        Kohdistin sisään, odotettu;
    };
    const Tapaus tapaukset[] = {
        {{1, 1}, {1, 1}},        // valid stays
        {{1, 9}, {1, 2}},        // position capped at the bar's event count
        {{7, 3}, {2, 0}},        // past the last bar: the last bar, which is empty
        {{0, -4}, {0, 0}},       // negative position
        {{-2, 1}, {0, 1}},       // negative bar
        {{INT_MAX, INT_MIN}, {2, 0}},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(rajattu(k, t.sisään), t.odotettu) << t.sisään.tahti << "," << t.sisään.kohta;
}

TEST(Kohdistin, SiirtoAskelittain)
{
    // Bar 0 holds three events, bar 1 none, bar 2 two.
    const Kappale k = kappale({tahti({Kesto::puoli, Kesto::neljäsosa, Kesto::neljäsosa}), tahti({}),
                               tahti({Kesto::puoli, Kesto::puoli})});
    struct Tapaus {
        Kohdistin alku;
        int n;
        Kohdistin odotettu;
    };
    const Tapaus tapaukset[] = {
        {{0, 2}, 0, {0, 2}},
        {{0, 2}, 1, {0, 3}},          // the end of bar 0 …
        {{0, 2}, 2, {1, 0}},          // … and the start of bar 1 are two steps
        {{0, 2}, 3, {2, 0}},          // an empty bar has one position
        {{0, 2}, 5, {2, 2}},
        {{0, 0}, INT_MAX, {2, 2}},    // stops at the end of the last bar
        {{2, 2}, 1, {2, 2}},
        {{2, 0}, -1, {1, 0}},
        {{2, 0}, -2, {0, 3}},         // the end of the previous bar
        {{2, 1}, -6, {0, 0}},
        {{2, 2}, INT_MIN, {0, 0}},    // stops at the start
        {{0, 0}, -1, {0, 0}},
        {{3, 0}, -1, {2, 2}},         // one past the bars steps back into the last bar
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(siirretty(k, t.alku, t.n), t.odotettu)
            << "(" << t.alku.tahti << "," << t.alku.kohta << ") + " << t.n;

    // Stepping one at a time visits every position once and agrees with a long step.
    Kohdistin c{0, 0};
    int askelia = 0;
    while (true) {
        const Kohdistin seuraava = siirretty(k, c, 1);
        if (seuraava == c)
            break;
        c = seuraava;
        ++askelia;
        EXPECT_EQ(siirretty(k, {0, 0}, askelia), c);
        EXPECT_EQ(siirretty(k, c, -askelia), (Kohdistin{0, 0}));
    }
    EXPECT_EQ(askelia, 4 + 1 + 3 - 1);
}

TEST(Kohdistin, SyottokohtaTaydenTahdinLopussa)
{
    const Tahti täysi = tahti({Kesto::koko});
    const Tahti ylitäysi = tahti({Kesto::koko, Kesto::neljäsosa});
    const Tahti vajaa = tahti({Kesto::puoli});

    const Kappale k = kappale({täysi, ylitäysi, vajaa, täysi});
    EXPECT_EQ(syöttökohta(k, {0, 1}), (Kohdistin{1, 0}));   // full, not last
    EXPECT_EQ(syöttökohta(k, {0, 0}), (Kohdistin{0, 0}));   // not at the end
    EXPECT_EQ(syöttökohta(k, {1, 2}), (Kohdistin{2, 0}));   // overfull
    EXPECT_EQ(syöttökohta(k, {2, 1}), (Kohdistin{2, 1}));   // unfinished stays
    EXPECT_EQ(syöttökohta(k, {3, 1}), (Kohdistin{3, 1}));   // the last bar keeps its end
    EXPECT_EQ(syöttökohta(k, {0, 9}), (Kohdistin{1, 0}));   // clamped to the end first
    EXPECT_EQ(syöttökohta(k, {9, 9}), (Kohdistin{3, 1}));
}

TEST(Kohdistin, SyottokohtaKohotahdissa)
{
    // One quarter note fills a pick-up of one quarter.
    Kappale k = kappale({tahti({Kesto::neljäsosa}), tahti({})}, 1);
    EXPECT_TRUE(onTäysi(k, 0));
    EXPECT_EQ(syöttökohta(k, {0, 1}), (Kohdistin{1, 0}));

    // The comparison allows 1e-6 quarter notes.
    k.kohotahti = 1 + 5e-7;
    EXPECT_TRUE(onTäysi(k, 0));
    k.kohotahti = 1 + 2e-6;
    EXPECT_FALSE(onTäysi(k, 0));
    EXPECT_EQ(syöttökohta(k, {0, 1}), (Kohdistin{0, 1}));

    // Without the pick-up the same bar is far from full.
    k.kohotahti = 0;
    EXPECT_FALSE(onTäysi(k, 0));
    EXPECT_FALSE(onTäysi(k, 5));
}

TEST(Kohdistin, Iskukohta)
{
    Tahti t;
    t.tapahtumat = {sävel(Kesto::puoli, true), sävel(Kesto::kahdeksasosa)};
    const Kappale k = kappale({t});
    EXPECT_EQ(iskukohta(k, {0, 0}), 0);
    EXPECT_EQ(iskukohta(k, {0, 1}), 3);
    EXPECT_EQ(iskukohta(k, {0, 2}), 3.5);
    EXPECT_EQ(iskukohta(k, {0, 40}), 3.5);
    EXPECT_EQ(iskukohta(k, {0, -1}), 0);
    EXPECT_EQ(iskukohta(k, {4, 1}), 0);
}

TEST(Kohdistin, OktaavinSiirto)
{
    Syöttöasetukset s;
    s.oktaavi = Oktaavi::kolmiviivainen;
    s.siirräOktaavia(1);
    EXPECT_EQ(s.oktaavi, Oktaavi::kolmiviivainen);
    s.siirräOktaavia(-1);
    EXPECT_EQ(s.oktaavi, Oktaavi::kaksiviivainen);
    for (Oktaavi o : kaikki<Oktaavi>()) {
        s.oktaavi = o;
        s.siirräOktaavia(-7);
        EXPECT_EQ(s.oktaavi, Oktaavi::iso);
    }
    s.siirräOktaavia(INT_MAX);
    EXPECT_EQ(s.oktaavi, Oktaavi::kolmiviivainen);
    s.siirräOktaavia(INT_MIN);
    EXPECT_EQ(s.oktaavi, Oktaavi::iso);
}
