/*
 * Checks the click track sample by sample: where beats start, which click sounds, how long it
 * lasts, and that the block size leaves no trace in the output. A Metronomi keeps its own
 * position, so successive calls to näytteet continue the same track and näyte tells how far it has
 * come. Beat positions are also asked directly through iskunAlku, and the settings are checked for
 * count-in length, equality and hash.
 */
#include "SarvuAani/aani/metronomi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> renderöi(Metronomi& metronomi, std::int64_t määrä)
{
    std::vector<float> näytteet(static_cast<size_t>(määrä));
    metronomi.näytteet(näytteet.data(), määrä);
    return näytteet;
}

// The second sample of a click, computed as the generator must: double
// precision, then a float times the amplitude in single precision.
float toinenNäyte(double hz, float voimakkuus, double näytetaajuus)
{
    const double t = 1 / näytetaajuus;
    // The comparisons are exact, so the order counts: the product is rounded to float before the
    // amplitude is applied. Another order could differ in the last bit.
    return static_cast<float>(std::exp(-120 * t) * std::sin(2 * std::numbers::pi * hz * t)) * voimakkuus;
}

// The first non-zero sample from `alku` tells which click sounds there.
bool naksuAlkaa(const std::vector<float>& näytteet, size_t alku, double hz, float voimakkuus, double näytetaajuus)
{
    // A sine starts at zero, so the first sample is the same for both clicks and only the second
    // tells them apart.
    return näytteet.at(alku) == 0.0f && näytteet.at(alku + 1) == toinenNäyte(hz, voimakkuus, näytetaajuus);
}

TEST(Metronomi, KorostusAlkaaTahdinEnsimmaisellaIskullaJaNaksuKestaa30ms)
{
    // At 120 bpm a beat is 22050 samples and a bar 88200. A click of 30 ms is 1323 samples, so
    // index 1322 is the last that sounds. The accent at 88200 opens the first bar after the
    // count-in.
    Metronomi metronomi({.tempo = 120, .iskujaTahdissa = 4, .esisyöttöTahteja = 1}, 44100);
    const auto näytteet = renderöi(metronomi, 88200 + 2000);

    EXPECT_TRUE(naksuAlkaa(näytteet, 0, 1600, 0.5f, 44100));
    EXPECT_NE(näytteet[1322], 0.0f);
    for (size_t i = 1323; i < 22050; ++i)
        ASSERT_EQ(näytteet[i], 0.0f) << "näyte " << i;
    for (size_t isku : {1, 2, 3}) {
        SCOPED_TRACE(isku);
        EXPECT_TRUE(naksuAlkaa(näytteet, isku * 22050, 1000, 0.3f, 44100));
        EXPECT_EQ(näytteet[isku * 22050 - 1], 0.0f);
    }
    EXPECT_TRUE(naksuAlkaa(näytteet, 88200, 1600, 0.5f, 44100));
    EXPECT_EQ(metronomi.näyte(), 88200 + 2000);
}

TEST(Metronomi, IskujenAlutPyoristetaanEikaVirheKasva)
{
    // Each start must be rounded from the exact product, not summed from rounded beats: beat 1001
    // at 27562.5 samples is 27590062.5, hence 27590063, whereas adding 27563 each time would end
    // 500 samples late. The click length is cut down instead: 30 ms at 22050 Hz is 661.5 samples,
    // giving 661.
    struct Tapaus {
        double tempo;
        double näytetaajuus;
        std::int64_t isku;
        size_t alku;
        std::int64_t naksunPituus;
    };
    // Tempo 96 at 44 100 Hz: 27 562.5 samples a beat, halves rounded up.
    const Tapaus tapaukset[] = {
        {96, 44100, 1, 27563, 1323},
        {96, 44100, 3, 82688, 1323},
        {96, 44100, 1001, 27590063, 1323},
        {120, 48000, 5, 120000, 1440},
        {100, 22050, 2, 26460, 661},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(testing::Message() << tapaus.tempo << " bpm, " << tapaus.näytetaajuus << " Hz, isku " << tapaus.isku);
        Metronomi metronomi({.tempo = tapaus.tempo, .iskujaTahdissa = 4}, tapaus.näytetaajuus);
        EXPECT_EQ(metronomi.iskunAlku(tapaus.isku), static_cast<std::int64_t>(tapaus.alku));

        // Render up to the beat in small blocks, then just its neighbourhood.
        std::vector<float> ohitus(4096);
        // Stops one sample short of the beat. In the next rendering index 0 is therefore the
        // sample before the beat, 1 its silent first sample, 2 the telling one, and naksunPituus
        // the last of the click.
        for (auto jäljellä = static_cast<std::int64_t>(tapaus.alku) - 1; jäljellä > 0; jäljellä -= 4096)
            metronomi.näytteet(ohitus.data(), std::min<std::int64_t>(jäljellä, 4096));
        const auto näytteet = renderöi(metronomi, tapaus.naksunPituus + 2);
        EXPECT_EQ(näytteet[0], 0.0f) << "ennen iskua";
        const bool korostus = tapaus.isku % 4 == 0;
        EXPECT_EQ(näytteet[2],
                  toinenNäyte(korostus ? 1600 : 1000, korostus ? 0.5f : 0.3f, tapaus.näytetaajuus));
        EXPECT_NE(näytteet[static_cast<size_t>(tapaus.naksunPituus)], 0.0f) << "naksun viimeinen näyte";
        EXPECT_EQ(näytteet[static_cast<size_t>(tapaus.naksunPituus) + 1], 0.0f) << "naksun jälkeen";
    }
}

TEST(Metronomi, LohkojenKokoEiMuutaNaytteita)
{
    const Metronomi::Asetukset asetukset{.tempo = 96, .iskujaTahdissa = 3, .esisyöttöTahteja = 1};
    constexpr std::int64_t määrä = 100'000;
    Metronomi kerralla(asetukset, 44100);
    const auto odotettu = renderöi(kerralla, määrä);

    for (std::int64_t lohko : {1, 7, 64, 441, 4096, 99'999}) {
        SCOPED_TRACE(lohko);
        Metronomi paloina(asetukset, 44100);
        // Filled with -1, which no click reaches, so a sample left unwritten at a block edge would
        // show.
        std::vector<float> näytteet(static_cast<size_t>(määrä), -1.0f);
        for (std::int64_t alku = 0; alku < määrä; alku += lohko)
            paloina.näytteet(näytteet.data() + alku, std::min(lohko, määrä - alku));
        EXPECT_EQ(paloina.näyte(), määrä);
        EXPECT_EQ(näytteet, odotettu);
    }
}

TEST(Metronomi, NollaNaytettaEiKirjoitaEikaEtene)
{
    Metronomi metronomi({.tempo = 120}, 44100);
    float vartija = 7.0f;
    metronomi.näytteet(&vartija, 0);
    EXPECT_EQ(vartija, 7.0f);
    EXPECT_EQ(metronomi.näyte(), 0);
}

TEST(Metronomi, YksiIskuTahdissaKorostaaJokaisenIskun)
{
    Metronomi metronomi({.tempo = 120, .iskujaTahdissa = 1}, 44100);
    const auto näytteet = renderöi(metronomi, 4 * 22050 + 10);
    for (size_t isku = 0; isku <= 4; ++isku) {
        SCOPED_TRACE(isku);
        EXPECT_TRUE(naksuAlkaa(näytteet, isku * 22050, 1600, 0.5f, 44100));
    }
}

TEST(Metronomi, EsisyotonKestoJaVertailu)
{
    // The length is bars * beats * 60 / tempo: 1 * 4 * 60 / 96 = 2.5 s and 2 * 3 * 60 / 120 = 3 s.
    const Metronomi::Asetukset neljä{.tempo = 96, .iskujaTahdissa = 4, .esisyöttöTahteja = 1};
    const Metronomi::Asetukset kolme{.tempo = 120, .iskujaTahdissa = 3, .esisyöttöTahteja = 2};
    EXPECT_DOUBLE_EQ(neljä.esisyötönKesto(), 2.5);
    EXPECT_DOUBLE_EQ(kolme.esisyötönKesto(), 3.0);
    EXPECT_NE(neljä, kolme);
    Metronomi::Asetukset kopio = neljä;
    EXPECT_EQ(kopio, neljä);
    EXPECT_EQ(qHash(kopio), qHash(neljä));
    kopio.esisyöttöTahteja = 2;
    EXPECT_NE(kopio, neljä);
}

} // namespace
