#pragma once
// Shared by the chord-place tests: the three ways of placing, places on a beat
// or a syllable, and two laid-out bars of quarter notes.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/sointusijoittelu.h"
#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "SarvuYdin/tests/asettelu/asettelutesti.h"

#include <gtest/gtest.h>

namespace sijoitustesti {

using namespace asettelutesti;
using namespace sanatesti;

constexpr Sijoittelutapa iskulle = Sijoittelutapa::iskulle;
constexpr Sijoittelutapa tavulle = Sijoittelutapa::tavulle;
constexpr Sijoittelutapa vapaasti = Sijoittelutapa::vapaasti;

inline Sointusijoitus isku(double i)
{
    return {i, std::nullopt, std::nullopt};
}

inline Sointusijoitus ankkuri(const Kappale& k, int tahti, int tapahtuma, int merkki)
{
    const Tavuankkuri a{tapahtuma, merkki};
    return {tavuankkurinIsku(k, tahti, a), a, std::nullopt};
}

inline QList<Tahtiasettelu> asettele(const Kappale& k)
{
    return Sivuasettelu(k, 680, Näkymä::melodia, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = true}).tahdit();
}

// Two 4/4 bars of quarters, laid out on even lines: margin 6, unit 39.5.
struct Nuottitahdit : ::testing::Test {
    Kappale k = kappale(monta(2, nuotteja(4)));
    QList<Tahtiasettelu> a = asettele(k);
    Leveys m = arvio();

    double x(double isku) const { return a[0].xIskulla(isku); }
    Sointusijoitus klikkaus(double x, Iskuruudukko ruudukko = Iskuruudukko::neljäsosa, Sijoittelutapa tapa = iskulle)
    {
        return sijoitus(k, 0, a[0], x, std::nullopt, tapa, ruudukko, 30, m);
    }
};

} // namespace sijoitustesti
