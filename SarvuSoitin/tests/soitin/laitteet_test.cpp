// The audio devices of our own: the manual device of the tests and the
// real-time null device that keeps the clock running without a sound card.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"
#include "odotus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Kasilaite, RenderoiVainKaynnissa)
{
    Käsilaite laite({.näytetaajuus = 44100, .viive = 0.01});
    EXPECT_TRUE(laite.renderöi(64, 1.0).empty());
    Äänet äänet;
    ASSERT_TRUE(laite.käynnistä([&](float* ulos, int n, std::optional<double> h, double R) {
        äänet.täytä(ulos, n, h, R);
    }));
    EXPECT_TRUE(laite.käynnissä());
    const auto näytteet = laite.renderöi(441, 3.0);
    ASSERT_EQ(näytteet.size(), 441u);
    EXPECT_EQ(näytteet[0], 0.0f) << "silence is written, not left as it was";
    EXPECT_DOUBLE_EQ(äänet.kello(), 0.01);
    EXPECT_EQ(äänet.kellotila().isäntäaika, 3.0);
    laite.katkea();
    EXPECT_FALSE(laite.käynnissä());
    EXPECT_TRUE(laite.renderöi(64, 1.0).empty());

    Käsilaite rikki({.avautuu = false});
    EXPECT_FALSE(rikki.käynnistä([](float*, int, std::optional<double>, double) {}));
    EXPECT_FALSE(rikki.käynnissä());
}

TEST(Tyhjalaite, KelloEteneeReaaliajassa)
{
    Äänet äänet;
    std::atomic<int> kutsuja{0};
    std::atomic<bool> isäntäaikaPuuttui{false};
    Tyhjälaite laite;
    const double alku = isäntäaika();
    ASSERT_TRUE(laite.käynnistä([&](float* ulos, int n, std::optional<double> h, double R) {
        äänet.täytä(ulos, n, h, R);
        if (!h)
            isäntäaikaPuuttui = true;
        ++kutsuja;
    }));
    EXPECT_TRUE(laite.käynnissä());
    // The clock runs: it reaches 0.1 s (a loaded machine may take longer).
    ASSERT_TRUE(Odotus::kunnes([&] { return äänet.kello() >= 0.1; }));
    laite.pysäytä();
    const double kulunut = isäntäaika() - alku;
    EXPECT_FALSE(laite.käynnissä());
    const int pysäytettäessä = kutsuja.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(kutsuja.load(), pysäytettäessä) << "no buffer after pysäytä()";
    EXPECT_FALSE(isäntäaikaPuuttui.load());
    // Paced like a sound card: the clock follows wall time (a loaded machine
    // may lag), never running ahead of it by more than a buffer.
    EXPECT_LT(äänet.kello(), kulunut + 2.0 * Tyhjälaite::puskurinKehyksiä / Tyhjälaite::oletustaajuus);
}
