/*
 * Checks how a key is estimated from chroma, first with ideal input and then with synthesised
 * chord progressions. A key is a tonic pitch class and a minor flag, which Tulos turns into a
 * spelled key. The ideal input is a profile rotated to a tonic; the progressions run through the
 * real frames, whose chroma is summed before the estimate.
 */
#include "SarvuAani/aani/savellajiarvio.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

namespace {

constexpr std::array<double, 12> duuri{6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> molli{6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

std::array<float, 12> kierretty(const std::array<double, 12>& profiili, int sävelluokka)
{
    std::array<float, 12> kroma{};
    // The profile's first value lands on the tonic: for sävelluokka 7, kroma[7] takes profiili[0]
    // and kroma[0] takes profiili[5]. The remainder of a negative number is negative in C++, so 12
    // is added before the second one.
    for (int j = 0; j < 12; ++j)
        kroma[static_cast<size_t>(j)] = static_cast<float>(profiili[static_cast<size_t>(((j - sävelluokka) % 12 + 12) % 12)]);
    return kroma;
}

} // namespace

TEST(Savellajiarvio, ProfiilitJaReunat)
{
    using Sävellajiarvio::Tulos;
    EXPECT_EQ(Sävellajiarvio::arvioi(std::span<const Kehys>{}), (Tulos{0, false}));
    // A flat chroma favours no key and gives the same result as no frames at all, class 0 in
    // major.
    std::array<float, 12> tasainen;
    tasainen.fill(1);
    EXPECT_EQ(Sävellajiarvio::arvioiKromasta(tasainen), (Tulos{0, false}));
    EXPECT_EQ(Sävellajiarvio::arvioiKromasta(kierretty(duuri, 7)), (Tulos{7, false}));
    const Tulos a = Sävellajiarvio::arvioiKromasta(kierretty(molli, 9));
    EXPECT_EQ(a, (Tulos{9, true}));
    EXPECT_EQ(a.sävellaji(), (Sävellaji{Sävelnimi::a, std::nullopt, Sävellaji::Laatu::molli}));
    // Class 6 is spelled by mode: G flat in major, F sharp in minor.
    EXPECT_TRUE((Tulos{6, false}).käyttääAlennuksia());
    EXPECT_EQ((Tulos{6, false}).sävellaji(), (Sävellaji{Sävelnimi::g, Etumerkki::alennus, Sävellaji::Laatu::duuri}));
    EXPECT_FALSE((Tulos{6, true}).käyttääAlennuksia());
    EXPECT_EQ((Tulos{6, true}).sävellaji(), (Sävellaji{Sävelnimi::f, Etumerkki::ylennys, Sävellaji::Laatu::molli}));
    EXPECT_EQ((Tulos{10, false}).sävellaji().perussävel, Sävelnimi::h);
    const std::array<double, 3> x{1, 2, 3};
    EXPECT_NEAR(Sävellajiarvio::korrelaatio(x, std::array<double, 3>{2, 4, 6}), 1, 1e-12);
    EXPECT_EQ(Sävellajiarvio::korrelaatio({}, x), 0);
}

TEST(Savellajiarvio, DiatonisetSointukulut)
{
    // The minor cases contain a raised leading note, 56 in a minor and 63 in e minor, which is
    // foreign to the relative major.
    const struct {
        const char* nimi;
        std::vector<std::vector<int>> soinnut;
        Sävellajiarvio::Tulos odotettu;
    } tapaukset[] = {
        // I IV V I in G major; I vi ii V7 I in F major; i iv V i in a minor; i iv V7 i in e minor.
        {"G", {{55, 59, 62}, {60, 64, 67}, {62, 66, 69}, {55, 59, 62}}, {7, false}},
        {"F", {{53, 57, 60}, {50, 53, 57}, {55, 58, 62}, {48, 52, 55, 58}, {53, 57, 60}}, {5, false}},
        {"Am", {{57, 60, 64}, {50, 53, 57}, {52, 56, 59}, {57, 60, 64}}, {9, true}},
        {"Em", {{52, 55, 59}, {57, 60, 64}, {59, 63, 66, 69}, {52, 55, 59}}, {4, true}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        std::vector<float> x;
        for (const auto& sointu : t.soinnut)
            Aanitesti::jatka(x, Aanitesti::sointu(sointu, 2));
        std::array<float, 12> summa{};
        for (const Kehys& kehys : Aanitesti::kehykset(x))
            for (size_t i = 0; i < 12; ++i)
                summa[i] += kehys.kroma[i];
        EXPECT_EQ(Sävellajiarvio::arvioiKromasta(summa), t.odotettu);
    }
}
