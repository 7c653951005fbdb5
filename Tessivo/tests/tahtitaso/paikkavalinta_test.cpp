// Stepping the chord place by whole places across bars, its equality and
// hash, and the lookup of a bar's layout.

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/paikkavalinta.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace muokkaustesti;

// Without an anchor or a share the place has neither, so an expected value written as paikka(1, 2)
// also claims that both were dropped.
Paikkavalinta paikka(int tahti, double isku, std::optional<Tavuankkuri> ankkuri = {}, std::optional<double> osuus = {})
{
    return Paikkavalinta{.tahti = tahti, .sijoitus = {.isku = isku, .tavuankkuri = ankkuri, .osuus = osuus}};
}

// Three 4/4 bars of quarter notes: the places of every bar are 0, 1, 2 and 3.
Kappale neljäsosat()
{
    return kappale({"c4 d4 e4 f4", "c4 d4 e4 f4", "c4 d4 e4 f4"});
}

// Grid places are stepped by index, with a start off the grid counted from the place before it:
// 1.5 counts as place 1, so one step on gives 2 and one back gives 0. At −0.5 there is no place
// before, and place 0 is used instead: one step on gives 1, or the next bar when the grid has just
// one place.
TEST(Paikkavalinta, AskelKokonaisinPaikoinTahtienYli)
{
    const Tavuankkuri ankkuri{1, 0};
    struct Tapaus {
        const char* nimi;
        Paikkavalinta alku;
        int n;
        Iskuruudukko ruudukko;
        Paikkavalinta odotettu;
    };
    // A place that cannot move at the song's edge comes back whole, with its anchor and share. A
    // step of 0 is no such case: 2.5 becomes 2 and loses both. Beat 0.9999995 counts as place 1,
    // so the step ends at 2; taken as lying after place 0 it would end at 1.
    const std::vector<Tapaus> tapaukset = {
        {"viimeiseltä paikalta seuraavan tahdin alkuun", paikka(0, 3), 1, Iskuruudukko::neljäsosa, paikka(1, 0)},
        {"viimeisen tahdin lopussa paikka pysyy ankkureineen", paikka(2, 3, ankkuri, 0.5), 1,
         Iskuruudukko::neljäsosa, paikka(2, 3, ankkuri, 0.5)},
        {"tahdin alusta edellisen viimeiselle paikalle", paikka(2, 0), -1, Iskuruudukko::neljäsosa, paikka(1, 3)},
        {"ensimmäisen tahdin alussa paikka pysyy", paikka(0, 0, ankkuri), -1, Iskuruudukko::neljäsosa,
         paikka(0, 0, ankkuri)},
        {"paikkojen välistä eteenpäin", paikka(1, 1.5), 1, Iskuruudukko::neljäsosa, paikka(1, 2)},
        {"paikkojen välistä taaksepäin", paikka(1, 1.5), -1, Iskuruudukko::neljäsosa, paikka(1, 0)},
        {"toleranssin sisällä lasketaan paikalle", paikka(1, 0.9999995), 1, Iskuruudukko::neljäsosa, paikka(1, 2)},
        {"liikkuva paikka menettää ankkurin ja osuuden", paikka(1, 1, ankkuri, 0.3), 1, Iskuruudukko::neljäsosa,
         paikka(1, 2)},
        {"kahden askeleen ylitys ei jatku seuraavaan tahtiin", paikka(0, 2), 2, Iskuruudukko::neljäsosa,
         paikka(1, 0)},
        {"nolla-askel kohdistaa paikalle ja pudottaa ankkurin", paikka(1, 2.5, ankkuri, 0.6), 0,
         Iskuruudukko::neljäsosa, paikka(1, 2)},
        {"kokonuottiruudukossa jokainen askel vaihtaa tahtia", paikka(1, 0), 1, Iskuruudukko::koko, paikka(2, 0)},
        {"kokonuottiruudukossa taaksepäin", paikka(1, 0), -1, Iskuruudukko::koko, paikka(0, 0)},
        {"kaikkien paikkojen edestä eteenpäin", paikka(1, -0.5), 1, Iskuruudukko::neljäsosa, paikka(1, 1)},
        {"kaikkien paikkojen edestä yhden paikan ruudukossa", paikka(1, -0.5), 1, Iskuruudukko::koko,
         paikka(2, 0)},
        {"kaikkien paikkojen edestä taaksepäin", paikka(1, -0.5), -1, Iskuruudukko::neljäsosa, paikka(0, 3)},
    };
    const Kappale k = neljäsosat();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(t.alku.siirretty(t.n, k, t.ruudukko), t.odotettu);
    }
}

TEST(Paikkavalinta, YhtäsuuretHajautuvatSamoin)
{
    // The two zeros compare equal but differ in their sign bit. QSet needs equal keys to hash
    // alike, so a hash of the raw bits would break it.
    EXPECT_EQ(paikka(0, 0.0), paikka(0, -0.0));
    EXPECT_EQ(qHash(paikka(0, 0.0)), qHash(paikka(0, -0.0)));
    EXPECT_EQ(qHash(paikka(1, 2, std::nullopt, 0.0)), qHash(paikka(1, 2, std::nullopt, -0.0)));
    // Having no anchor is different from anchor {0, 0}, just as having no share is different from
    // a share of 0.
    EXPECT_NE(paikka(1, 2), paikka(1, 2, Tavuankkuri{0, 0}));
    EXPECT_NE(paikka(1, 2), paikka(1, 2, std::nullopt, 0.0));
    const QSet<Paikkavalinta> joukko{paikka(0, 1), paikka(0, 1), paikka(0, 1, Tavuankkuri{0, 0}), paikka(1, 1)};
    EXPECT_EQ(joukko.size(), 3);
}

TEST(Paikkavalinta, TahdinAsetteluLuettelosta)
{
    Tahtiasettelu a;
    a.indeksi = 2;
    a.leveys = 10;
    // Same bar index, other width: the width returned tells which of the two was picked.
    Tahtiasettelu b = a;
    b.leveys = 20;
    Tahtiasettelu c;
    c.indeksi = 0;
    EXPECT_FALSE(tahdinAsettelu(0, {}));
    EXPECT_FALSE(tahdinAsettelu(5, {c, a}));
    ASSERT_TRUE(tahdinAsettelu(2, {c, a, b}));
    // The first match wins. The bar is found by its own index and not by its position in the list,
    // where position 2 holds the layout of width 20.
    EXPECT_EQ(tahdinAsettelu(2, {c, a, b})->leveys, 10);
}

} // namespace
