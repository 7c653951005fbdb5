/*
 * Measures how far synthetic signals lie from the equal-tempered grid of a4 = 440 Hz, in cents.
 * Signals with a known offset go through a whole chromagram, and its tuning estimate is compared
 * with that offset.
 */
#include "SarvuAani/aani/kromagrammi.h"
#include "SarvuAani/aani/viritysarvio.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

namespace {

double sentit(const std::vector<float>& x)
{
    // A new chromagram for each signal, since the estimate builds up over what it is fed; it is
    // read only after `viimeistele`.
    Kromagrammi kromagrammi;
    kromagrammi.syötä(x);
    kromagrammi.viimeistele();
    return kromagrammi.viritysarvio().sentit();
}

} // namespace

TEST(Viritysarvio, SiniaallonPoikkeama)
{
    const struct {
        double hz;
        double odotettu;
    } tapaukset[] = {
        {440, 0},
        {Aanitesti::sävelenTaajuus(69, 25), 25},
        {Aanitesti::sävelenTaajuus(69, -30), -30},
        {Aanitesti::sävelenTaajuus(70), 0}, // a semitone higher is on the grid too
        {Aanitesti::sävelenTaajuus(57, 25), 25},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.hz);
        EXPECT_NEAR(sentit(Aanitesti::siniaalto(t.hz, 2.0)), t.odotettu, 0.5);
    }
}

TEST(Viritysarvio, ViritettySointuMitataan)
{
    // The tolerance is wider than for sines: the fifth harmonic of a tempered note lies about 14
    // cents below the grid.
    EXPECT_NEAR(sentit(Aanitesti::sointu({60, 64, 67}, 3.0, 25)), 25, 2);
    EXPECT_NEAR(sentit(Aanitesti::sointu({57, 60, 64}, 3.0, -30)), -30, 2);
}

TEST(Viritysarvio, HiljaisuusJaRajojenUlkopuoliOvatNolla)
{
    EXPECT_EQ(sentit(std::vector<float>(22050, 0.0f)), 0.0);
    EXPECT_EQ(sentit(std::vector<float>(22050, 1e-6f)), 0.0);
    // 60 Hz lies below and 3000 Hz above the accepted peaks.
    EXPECT_EQ(sentit(Aanitesti::siniaalto(60 * 1.01, 1.0)), 0.0);
    // Both tones are off the grid, 60.6 Hz by about −32 cents and 3000 Hz by about +23, so an
    // accepted peak would show as a non-zero result.
    EXPECT_EQ(sentit(Aanitesti::siniaalto(3000, 1.0)), 0.0);
}

TEST(Viritysarvio, YmpyrakeskiarvoKaartuuPuolenSavelenYli)
{
    // Two equal tones at +45 and -45 cents: the mean lies near ±50, not 0.
    auto x = Aanitesti::siniaalto(Aanitesti::sävelenTaajuus(69, 45), 2.0, 0.3f);
    const auto toinen = Aanitesti::siniaalto(Aanitesti::sävelenTaajuus(74, -45), 2.0, 0.3f);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += toinen[i];
    // Either sign is right: +49 and −49 are only 2 cents apart on the circle.
    EXPECT_GT(std::abs(sentit(x)), 45);
}
