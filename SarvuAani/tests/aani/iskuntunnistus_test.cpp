/*
 * Tests beat tracking on synthetic input whose beats are known in advance. One part feeds a bare
 * flux curve to tempo and iskupolku; another runs generated clicks through iskut, which returns
 * beat times and tempo together. The rest covers silent or very short input, evenly spaced beat
 * grids, and the shift that lines a grid up with the clicks.
 */
#include "SarvuAani/aani/iskuntunnistus.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Seconds per frame, about 0.0232, so one second is roughly 43 frames.
constexpr double dt = 512.0 / 22050;

// Flux with a single 1 every `väli` seconds over `kesto` seconds.
std::vector<float> pulssit(double väli, double kesto)
{
    std::vector<float> v(static_cast<size_t>(kesto / dt), 0.0f);
    for (double t = 0.5; t < kesto; t += väli)
        v[static_cast<size_t>(std::round(t / dt))] = 1;
    return v;
}

} // namespace

TEST(Iskuntunnistus, PulssienTempoJaIskut)
{
    for (double bpm : {60.0, 90.0, 120.0}) {
        SCOPED_TRACE(bpm);
        const auto v = pulssit(60 / bpm, 20);
        // The tolerance grows from 1 bpm at 60 to 1.5 at 120. A beat spans about 43 frames at 60
        // bpm but only 21.5 at 120, so an error of one frame shifts a fast tempo more.
        EXPECT_NEAR(Iskuntunnistus::tempo(v, dt), bpm, 0.5 * bpm / 60 + 0.5);
        const auto polku = Iskuntunnistus::iskupolku(v, dt, Iskuntunnistus::tempo(v, dt), 100);
        ASSERT_GE(polku.size(), 10u);
        // The first and last beats are not checked; those between may lie one frame off a pulse.
        for (size_t i = 1; i + 1 < polku.size(); ++i)
            EXPECT_EQ(v[static_cast<size_t>(polku[i])] == 1 || v[static_cast<size_t>(polku[i]) - 1] == 1
                          || v[static_cast<size_t>(polku[i]) + 1] == 1,
                      true)
                << "isku " << i << " kehyksessä " << polku[i];
    }
}

TEST(Iskuntunnistus, NaksutuksenIskutAanesta)
{
    for (double bpm : {60.0, 90.0, 120.0}) {
        SCOPED_TRACE(bpm);
        const auto kehykset = Aanitesti::kehykset(Aanitesti::naksutus(bpm, 20));
        const auto [iskut, tempo] = Iskuntunnistus::iskut(kehykset, dt);
        EXPECT_NEAR(tempo, bpm, 1.5);
        // Up to three beats may be missing: at 120 bpm, 37 of 40 are enough.
        ASSERT_GE(iskut.size(), static_cast<size_t>(20 * bpm / 60 - 3));
        // Each tracked beat within two frames of a click.
        for (double isku : iskut) {
            // Adding 100 periods keeps the fmod argument positive without changing the phase. At
            // 120 bpm a beat at 0.74 s has phase 0.49, which the next line turns into a distance
            // of 0.01 s from the nearest click.
            const double vaihe = std::fmod(isku - 0.25 + 60 / bpm * 100, 60 / bpm);
            EXPECT_LT(std::min(vaihe, 60 / bpm - vaihe), 2.5 * dt) << isku;
        }
    }
}

TEST(Iskuntunnistus, NollavuoJaLiianLyhyt)
{
    const std::vector<float> nollat(500, 0.0f);
    EXPECT_EQ(Iskuntunnistus::tempo(nollat, dt), 100);
    const auto polku = Iskuntunnistus::iskupolku(nollat, dt, 100, 100);
    ASSERT_EQ(polku.size(), 1u);
    // One beat at 100 bpm is 25.84 frames, rounded to 26, so the lone beat sits one period before
    // the end.
    EXPECT_EQ(polku[0], 500 - 26);
    EXPECT_EQ(Iskuntunnistus::tempo(std::vector<float>(12, 1.0f), dt), 100);
    EXPECT_TRUE(Iskuntunnistus::iskupolku({}, dt, 100, 100).empty());
}

TEST(Iskuntunnistus, Ruudukko)
{
    EXPECT_EQ(Iskuntunnistus::ruudukko(2, 120, 4), (std::vector<double>{2, 2.5, 3, 3.5, 4}));
    // The end time is inclusive, so a grid that ends where it starts still has one beat.
    EXPECT_EQ(Iskuntunnistus::ruudukko(2, 120, 2), (std::vector<double>{2}));
    EXPECT_TRUE(Iskuntunnistus::ruudukko(2, 120, 1.8).empty());
    // A zero tempo has no beat length and gives an empty grid.
    EXPECT_TRUE(Iskuntunnistus::ruudukko(0, 0, 10).empty());
}

TEST(Iskuntunnistus, RuudukonKohdistus)
{
    const auto kehykset = Aanitesti::kehykset(Aanitesti::naksutus(120, 10, 0.55));
    // The grid runs 0.05 s ahead of the clicks.
    const auto ruudukko = Iskuntunnistus::ruudukko(0.5, 120, 9.5);
    EXPECT_NEAR(Iskuntunnistus::kohdista(ruudukko, kehykset, dt, 0.02), 0.05, dt * 1.01);
    // A grid that falls between the clicks keeps the latency.
    const auto väliin = Iskuntunnistus::ruudukko(0.8, 120, 9.5);
    EXPECT_EQ(Iskuntunnistus::kohdista(väliin, kehykset, dt, 0.02), 0.02);
    // Every candidate negative.
    EXPECT_EQ(Iskuntunnistus::kohdista(ruudukko, kehykset, dt, -0.2), -0.2);
    // With no grid to align, the given latency comes back unchanged.
    EXPECT_EQ(Iskuntunnistus::kohdista({}, kehykset, dt, 0.1), 0.1);
}
