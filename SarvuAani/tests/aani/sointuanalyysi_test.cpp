/*
 * Checks the path from chroma to one chord per beat. Sointupisteet scores a chroma against 48
 * chord templates, jaksot turns beats into frame ranges, soinnut gives each beat a chord or none
 * with a certainty, and Viterbi finds a path that resists brief changes. Some tests build a
 * Sointuanalyysi by hand to fix its beats and energy; others analyse synthesised sound and then
 * replace the beats.
 */
#include "SarvuAani/aani/sointuanalyysi.h"
#include "SarvuAani/aani/sointupisteet.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "SarvuAani/aani/viterbi.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Frames of `n` with the same chroma and energy; beats every 0.5 s.
Sointuanalyysi tasainen(size_t n, std::array<float, 12> kroma, float energia)
{
    Sointuanalyysi a;
    // The frames must be in place before the beats, because kesto() follows from them and bounds
    // the loop below.
    for (size_t i = 0; i < n; ++i)
        a.kehykset.push_back({.aika = static_cast<double>(i) * a.kehysväli, .kroma = kroma, .energia = energia});
    for (double t = 0; t < a.kesto(); t += 0.5)
        a.iskut.push_back(t);
    a.tempo = 120;
    return a;
}

std::vector<int> sävelet(const Sointupohja& pohja, int alin)
{
    std::vector<int> tulos;
    for (int väli : välit(pohja.laatu))
        tulos.push_back(alin + pohja.juuri + väli);
    return tulos;
}

} // namespace

TEST(Sointupisteet, MallitJaPisteet)
{
    const auto& mallit = Sointupisteet::mallit();
    // The index is 12 * quality + root, so 13 is root 1 of the second quality and 47 is root 11 of
    // the fourth.
    EXPECT_EQ(mallit[0], Sointupohja(0, Sointupohja::Laatu::duuri));
    EXPECT_EQ(mallit[13], Sointupohja(1, Sointupohja::Laatu::molli));
    EXPECT_EQ(mallit[47], Sointupohja(11, Sointupohja::Laatu::molliSeiska));
    std::array<float, 12> c{};
    c[0] = c[4] = c[7] = 2;
    const auto pisteet = Sointupisteet::pisteet(c);
    EXPECT_NEAR(pisteet[0], 1, 1e-6);
    // The chroma holds three of this template's four notes, so the cosine is 3 / (2 * sqrt(3)) =
    // 0.866, and 0.05 is taken off. The plain triad at 1 thus wins. The level 2 in the chroma
    // cancels out.
    EXPECT_NEAR(pisteet[24], 3 / (2 * std::sqrt(3.0)) - 0.05, 1e-6);
    EXPECT_EQ(Sointupisteet::pisteet(std::array<float, 12>{}), (std::array<float, 48>{}));
    EXPECT_EQ(Sointupohja(-1, Sointupohja::Laatu::duuri).juuri, 11);
    EXPECT_EQ(Sointupohja(14, Sointupohja::Laatu::duuri).juuri, 2);
    EXPECT_EQ(Sointupohja(7, Sointupohja::Laatu::molli).kuvaus(), QStringLiteral("7 molli"));
}

TEST(Sointuanalyysi, Kaikki48SointuaHarmonisista)
{
    for (const Sointupohja& pohja : Sointupisteet::mallit()) {
        SCOPED_TRACE(pohja.kuvaus().toStdString());
        const Näytteet lähde(Aanitesti::sointu(sävelet(pohja, 48), 4.5));
        Sointuanalyysi analyysi = Sointutunnistin::analysoi(lähde);
        // Fixed beats keep the beat tracker out of the result.
        analyysi.iskut = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4};
        const auto soinnut = analyysi.soinnut();
        ASSERT_FALSE(soinnut.empty());
        int oikein = 0;
        for (const auto& isku : soinnut)
            oikein += isku.sointu == pohja;
        // At least 80 % must be right, compared in whole numbers: of nine beats eight are needed,
        // as 80 >= 72 but 70 is not.
        EXPECT_GE(oikein * 10, static_cast<int>(soinnut.size()) * 8)
            << "ensimmäinen: " << (soinnut[0].sointu ? soinnut[0].sointu->kuvaus().toStdString() : "ei");
    }
}

TEST(Sointuanalyysi, HiljaisuusJaHiljainenKohinaPortitetaan)
{
    // A chord, then noise 50 dB below it, then silence.
    auto x = Aanitesti::sointu({48, 52, 55}, 4);
    Aanitesti::jatka(x, Aanitesti::kohina(3, 0.0005f));
    Aanitesti::jatka(x, std::vector<float>(22050 * 3, 0.0f));
    auto analyysi = Sointutunnistin::analysoi(Näytteet(x));
    analyysi.iskut.clear();
    for (double t = 0; t < 9.9; t += 0.5)
        analyysi.iskut.push_back(t);
    const auto soinnut = analyysi.soinnut();
    ASSERT_FALSE(soinnut.empty());
    for (size_t i = 0; i < soinnut.size(); ++i) {
        const double t = analyysi.iskut[i];
        // The sound changes at 4 s. Beats near the start and near the change are left unchecked,
        // since their frames may mix two kinds of sound.
        if (t > 0.5 && t < 3.3) {
            EXPECT_EQ(soinnut[i].sointu, Sointupohja(0, Sointupohja::Laatu::duuri)) << t;
        }
        if (t > 4.6) {
            EXPECT_FALSE(soinnut[i].sointu.has_value()) << t;
            EXPECT_EQ(soinnut[i].varmuus, 1.0f) << t;
        }
    }
}

TEST(Sointuanalyysi, Jaksot)
{
    Sointuanalyysi a = tasainen(200, {}, 1);
    EXPECT_TRUE(Sointuanalyysi{}.soinnut().empty());
    a.iskut = {0, 0.5, 1.5, 2.0};
    const auto jaksot = a.jaksot();
    ASSERT_EQ(jaksot.size(), 4u);
    EXPECT_EQ(jaksot[3].first, static_cast<size_t>(std::round(2.0 / a.kehysväli)));
    EXPECT_EQ(jaksot[3].second, static_cast<size_t>(std::round(2.5 / a.kehysväli)));
    // A lone beat has no neighbour to measure against, so its length comes from the tempo: 60 / 60
    // = 1 s, ending at 2 s.
    a.iskut = {1.0};
    a.tempo = 60;
    EXPECT_EQ(a.jaksot()[0].second, static_cast<size_t>(std::round(2.0 / a.kehysväli)));
    // A beat beyond the frames has none and is silent.
    a.iskut = {1.0, 100.0};
    EXPECT_EQ(a.jaksot()[1].first, a.jaksot()[1].second);
    const auto soinnut = a.soinnut();
    EXPECT_FALSE(soinnut[1].sointu.has_value());
    EXPECT_EQ(soinnut[1].varmuus, 1.0f);
}

TEST(Sointuanalyysi, NollaenergiaJaNollakroma)
{
    for (const auto& iskusointu : tasainen(100, {}, 0).soinnut()) {
        EXPECT_FALSE(iskusointu.sointu.has_value());
        EXPECT_EQ(iskusointu.varmuus, 1.0f);
    }
    // With energy but no chroma the beat is not silent, yet nothing matches. It too has no chord,
    // but the certainty of 0.65 sets it apart from silence at 1.
    for (const auto& iskusointu : tasainen(100, {}, 1).soinnut()) {
        EXPECT_FALSE(iskusointu.sointu.has_value());
        EXPECT_FLOAT_EQ(iskusointu.varmuus, 0.65f);
    }
    std::array<float, 12> c{};
    c[0] = c[4] = c[7] = 1;
    for (const auto& iskusointu : tasainen(100, c, 1).soinnut()) {
        EXPECT_EQ(iskusointu.sointu, Sointupohja(0, Sointupohja::Laatu::duuri));
        EXPECT_FLOAT_EQ(iskusointu.varmuus, 1.0f);
    }
    // C and Cm score alike: the lower template wins.
    std::array<float, 12> kaksi{};
    // Only the root and fifth sound, so the third that would separate major from minor is missing.
    kaksi[0] = kaksi[7] = 1;
    EXPECT_EQ(tasainen(100, kaksi, 1).soinnut()[0].sointu, Sointupohja(0, Sointupohja::Laatu::duuri));
}

TEST(Viterbi, TasapelissaPysytaanJaPolkuSeuraaNayttoa)
{
    const Viterbi viterbi{.pysyminen = 0.8};
    EXPECT_TRUE(viterbi.polku({}).empty());
    const double pysy = std::log(0.8);
    // The chance of switching is shared by the two other states, 0.1 each.
    const double vaihda = std::log(0.2 / 2);
    // State 1 trails state 0 by exactly the cost of switching: reaching 1 by
    // staying or by switching from 0 ties, and the path stays.
    const double ero = vaihda - pysy;
    // The tie must survive rounding to the last bit, or the check below would not test a tie at
    // all.
    ASSERT_EQ(ero + pysy, vaihda);
    const std::vector<std::vector<double>> tasan = {{0, ero, -9}, {-9, 0, -9}};
    EXPECT_EQ(viterbi.polku(tasan), (std::vector<int>{1, 1}));
    const std::vector<std::vector<double>> selvä = {{0, -9, -9}, {-9, 0, -9}, {-9, 0, -9}, {-9, -9, 0}};
    EXPECT_EQ(viterbi.polku(selvä), (std::vector<int>{0, 1, 1, 2}));
    // A single odd row is smoothed away.
    const std::vector<std::vector<double>> kohina = {{0, -1, -1}, {0, -1, -1}, {-1, 0, -1}, {0, -1, -1}};
    // Staying in state 0 costs 1 for the odd row plus three stays, about 1.67 in all. Visiting
    // state 1 takes two switches and a stay, about 4.83.
    EXPECT_EQ(viterbi.polku(kohina), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Sointuanalyysi, PuolitusJaTuplaus)
{
    Sointuanalyysi a;
    a.iskut = {0, 1};
    a.tempo = 60;
    // Doubling adds the midpoint of each gap and a half beat after the last, here 1.5. Halving
    // keeps every second beat from the first.
    const auto tuplattu = a.tuplattu();
    EXPECT_EQ(tuplattu.iskut, (std::vector<double>{0, 0.5, 1, 1.5}));
    EXPECT_EQ(tuplattu.tempo, 120);
    a.iskut = {0, 1, 2, 3, 4};
    const auto puolitettu = a.puolitettu();
    EXPECT_EQ(puolitettu.iskut, (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(puolitettu.tempo, 30);
    a.iskut.clear();
    EXPECT_TRUE(a.tuplattu().iskut.empty());
    EXPECT_TRUE(a.puolitettu().iskut.empty());
}
