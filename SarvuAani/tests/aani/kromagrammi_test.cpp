/*
 * Checks the chroma frames made from a sample stream: their number, times and content, the
 * spectrum and bin mapping behind them, and the tuning estimate. Samples go in through syötä, and
 * viimeistele then yields the frames still held back, so a complete result needs both, in that
 * order. The expected values rest on 22050 samples a second and a hop of 512.
 */
#include "SarvuAani/aani/kromagrammi.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

std::vector<Kehys> paloittain(const std::vector<float>& x, size_t pala)
{
    Kromagrammi kromagrammi;
    std::vector<Kehys> tulos;
    // The last piece may be shorter than pala. An empty x skips the loop, so its frames come from
    // viimeistele alone; a pala of zero would never advance.
    for (size_t i = 0; i < x.size(); i += pala) {
        const auto uudet = kromagrammi.syötä(std::span<const float>(x).subspan(i, std::min(pala, x.size() - i)));
        tulos.insert(tulos.end(), uudet.begin(), uudet.end());
    }
    const auto loput = kromagrammi.viimeistele();
    tulos.insert(tulos.end(), loput.begin(), loput.end());
    return tulos;
}

size_t suurimmanIndeksi(const std::array<float, 12>& kroma)
{
    return static_cast<size_t>(std::max_element(kroma.begin(), kroma.end()) - kroma.begin());
}

} // namespace

TEST(Kromagrammi, PaloitteluEiMuutaKehyksia)
{
    const auto x = Aanitesti::kohina(1.0, 0.2f);
    ASSERT_EQ(x.size(), 22050u);
    const auto kokonaan = paloittain(x, x.size());
    ASSERT_EQ(kokonaan.size(), 44u);
    for (size_t k = 0; k < kokonaan.size(); ++k)
        EXPECT_DOUBLE_EQ(kokonaan[k].aika, static_cast<double>(k) * 512 / 22050);
    EXPECT_EQ(kokonaan.front().vuo, 0.0f);
    // The sizes cut across the hop of 512, feed single samples, and exceed the 4096 samples of a
    // spectrum by one. Frames are compared exactly, so the arithmetic may not depend on where a
    // piece ends.
    for (size_t pala : {1000u, 1u, 4097u}) {
        SCOPED_TRACE(pala);
        EXPECT_EQ(paloittain(x, pala), kokonaan);
    }
}

TEST(Kromagrammi, KehystenMaaraSeuraaNaytteita)
{
    // The count is the number of whole hops plus one: 2000 / 512 gives 3, hence 4 frames.
    const struct {
        size_t näytteitä;
        size_t kehyksiä;
    } tapaukset[] = {{0, 1}, {511, 1}, {512, 2}, {2000, 4}, {22050, 44}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.näytteitä);
        const auto kehykset = Aanitesti::kehykset(std::vector<float>(t.näytteitä, 0.1f));
        ASSERT_EQ(kehykset.size(), t.kehyksiä);
        EXPECT_EQ(kehykset.front().aika, 0.0);
    }
}

TEST(Kromagrammi, HiljaisuusOnNollaa)
{
    for (const Kehys& kehys : Aanitesti::kehykset(std::vector<float>(5000, 0.0f))) {
        EXPECT_EQ(kehys.kroma, (std::array<float, 12>{}));
        EXPECT_EQ(kehys.vuo, 0.0f);
        EXPECT_EQ(kehys.energia, 0.0f);
    }
}

TEST(Kromagrammi, BininKosiniNakyyKolmessaBinissa)
{
    std::vector<float> x(4096);
    for (size_t n = 0; n < x.size(); ++n)
        x[n] = 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * 82 * static_cast<double>(n) / 4096));
    Kromagrammi kromagrammi;
    // A Hann window spreads a cosine lying exactly on bin 82 to bins 81 and 83 at half height.
    // Dividing by 4096, not 4095, keeps the window periodic, so nothing leaks further. The
    // spectrum is scaled so that the peak equals the amplitude, 0.5.
    std::vector<float> ikkunoitu(4096);
    for (size_t n = 0; n < x.size(); ++n)
        ikkunoitu[n] = x[n] * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / 4096));
    const auto spektri = Kromagrammi::spektri(ikkunoitu);
    ASSERT_EQ(spektri.size(), 2048u);
    EXPECT_NEAR(spektri[81], 0.25, 1e-4);
    EXPECT_NEAR(spektri[82], 0.5, 1e-4);
    EXPECT_NEAR(spektri[83], 0.25, 1e-4);
    EXPECT_NEAR(spektri[90], 0.0, 1e-4);
    EXPECT_TRUE(Kromagrammi::spektri(std::vector<float>(1, 1.0f)).empty());
}

TEST(Kromagrammi, A440OsuuSavelluokkaanYhdeksan)
{
    const auto x = Aanitesti::siniaalto(440, 1.0);
    const auto kehykset = Aanitesti::kehykset(x);
    const Kehys& keski = kehykset[20];
    EXPECT_EQ(suurimmanIndeksi(keski.kroma), 9u);
    EXPECT_NEAR(keski.kroma[9], 3.89, 0.05);
    EXPECT_GT(keski.energia, 0.0f);

    // With a at 466.16 Hz, the same 440 Hz tone lies a semitone below it, in class 8.
    Kromagrammi::Asetukset ylempi;
    ylempi.viritys = 466.16;
    EXPECT_EQ(suurimmanIndeksi(Aanitesti::kehykset(x, ylempi)[20].kroma), 8u);
}

TEST(Kromagrammi, BinienSavelet)
{
    const Kromagrammi kromagrammi;
    const auto& sävelet = kromagrammi.binienSävelet();
    ASSERT_EQ(sävelet.size(), 2048u);
    // Bins are 22050 / 4096 = 5.38 Hz apart. Bin 12 (64.6 Hz) rounds to note 36 and bin 400 (2153
    // Hz) to 96, while bin 401 (2159 Hz) is already nearer 97 and has no note.
    for (size_t k = 0; k <= 11; ++k)
        EXPECT_FALSE(sävelet[k].has_value()) << k;
    EXPECT_EQ(sävelet[12], 36);
    EXPECT_EQ(sävelet[400], 96);
    EXPECT_FALSE(sävelet[401].has_value());
    EXPECT_FALSE(sävelet[2047].has_value());
    EXPECT_DOUBLE_EQ(kromagrammi.kehysväli(), 512.0 / 22050);
}

TEST(Kromagrammi, ViritettyLahteeAina440Hertsista)
{
    // The 415 must not matter: the result is 440 * 2^(cents / 1200).
    Kromagrammi::Asetukset asetukset;
    asetukset.viritys = 415;
    EXPECT_DOUBLE_EQ(asetukset.viritetty(0).viritys, 440);
    EXPECT_NEAR(asetukset.viritetty(100).viritys, 466.16, 0.01);
    EXPECT_NEAR(asetukset.viritetty(-50).viritys, 427.47, 0.01);
}

TEST(Kromagrammi, VirityskierrosMittaaSamanKuinTaysi)
{
    const auto x = Aanitesti::sointu({57, 61, 64}, 2.0, 17);
    Kromagrammi täysi;
    Kromagrammi vainViritys({}, Kromagrammi::Laajuus::vainViritys);
    EXPECT_FALSE(täysi.syötä(x).empty());
    EXPECT_TRUE(vainViritys.syötä(x).empty());
    täysi.viimeistele();
    vainViritys.viimeistele();
    EXPECT_EQ(vainViritys.viritysarvio(), täysi.viritysarvio());
    EXPECT_NEAR(täysi.viritysarvio().sentit(), 17, 2);
}
