/*
 * Steps a recording watchdog through time by hand, so that waits of seconds pass at once and end
 * the same way in every run. `vahti` builds a new writer and a watch that share it; it has to come
 * before `kirjoita`, which puts samples into that writer. The tests then call `kierros`, directly
 * or through `kierrokset`, and compare the decision, level and duration with what was written.
 */
#include "SarvuAani/aani/tallennusvahti.h"
#include "tiedostoraja.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Päätös = Tallennusvahti::Päätös;

// A take with a clock that moves only when the test moves it.
class Tallennusvahti_ : public ::testing::Test {
protected:
    // Declared before the writer and so destroyed after it: the folder is still there when the
    // fixture lets go of the writer.
    QTemporaryDir kansio;
    std::chrono::steady_clock::time_point nyt{};
    std::shared_ptr<Tallennuskirjoittaja> kirjoittaja;

    Tallennusvahti vahti(Tallennusvahti::Asetukset asetukset = {}, double näytetaajuus = 44100)
    {
        kirjoittaja = std::make_shared<Tallennuskirjoittaja>(
            Tallennuskirjoittaja::Asetukset{.näytetaajuus = näytetaajuus, .kansio = kansio.path()});
        // The lambda reads `nyt` at each call, so the watch sees every later step of the clock.
        asetukset.kello = [this] { return nyt; };
        return Tallennusvahti(kirjoittaja, asetukset);
    }

    // Passes every 50 ms until one decides otherwise than jatka or the time is up.
    Päätös kierrokset(Tallennusvahti& vahti, std::chrono::milliseconds kauanko)
    {
        for (const auto loppu = nyt + kauanko; nyt < loppu;) {
            // The clock moves before the pass: 3000 ms in steps of 50 ms makes 60 passes, the last
            // at exactly 3000 ms.
            nyt += Tallennusvahti::väli;
            if (const Päätös päätös = vahti.kierros(); päätös != Päätös::jatka)
                return päätös;
        }
        return Päätös::jatka;
    }

    void kirjoita(float arvo, size_t kehyksiä)
    {
        // With one constant value the peak and the RMS are the same, so the expected level is
        // simply `arvo`.
        const std::vector<float> puskuri(kehyksiä, arvo);
        kirjoittaja->kirjoita({.näytteet = puskuri});
    }
};

TEST_F(Tallennusvahti_, SyotteenOdotusPaattyyVastaKunAikaOnYlitetty)
{
    // `nyt` keeps running from one turn to the next, so the wait must count from each watch's own
    // start.
    for (const auto odotus : {3000ms, 1000ms, 500ms}) {
        SCOPED_TRACE(odotus.count());
        auto vahti = this->vahti({.syötteenOdotus = odotus});
        // Exactly the wait is not yet over it.
        EXPECT_EQ(kierrokset(vahti, odotus), Päätös::jatka);
        EXPECT_EQ(kierrokset(vahti, Tallennusvahti::väli), Päätös::eiSyötettä);
    }
}

TEST_F(Tallennusvahti_, MyohainenEnsimmainenPuskuriRiittaa)
{
    auto vahti = this->vahti();
    EXPECT_EQ(kierrokset(vahti, 2900ms), Päätös::jatka);
    kirjoita(0.5f, 441);
    EXPECT_EQ(kierrokset(vahti, 5000ms), Päätös::jatka);
    EXPECT_FLOAT_EQ(vahti.taso(), 0.5f);
    // 441 frames ÷ 44100 Hz = 0.01 s, although the clock has moved 7.9 s.
    EXPECT_DOUBLE_EQ(vahti.kesto(), 0.01);
}

TEST_F(Tallennusvahti_, TasoJaKestoSeuraavatKirjoittajaa)
{
    auto vahti = this->vahti();
    EXPECT_EQ(vahti.kierros(), Päätös::jatka);
    EXPECT_EQ(vahti.taso(), 0.0f);
    for (const float arvo : {0.25f, 0.75f, 0.1f}) {
        SCOPED_TRACE(arvo);
        kirjoita(arvo, 4410);
        EXPECT_EQ(kierrokset(vahti, Tallennusvahti::väli), Päätös::jatka);
        EXPECT_NEAR(vahti.taso(), arvo, 1e-5);
    }
    EXPECT_DOUBLE_EQ(vahti.kesto(), 0.3);
}

TEST_F(Tallennusvahti_, EnimmaiskestoPysayttaa)
{
    // Ten minutes at a low rate keep the file small.
    auto vahti = this->vahti({}, 8000);
    const std::vector<float> sekunti(8000, 0.2f);
    for (int i = 0; i < 599; ++i)
        kirjoittaja->kirjoita({.näytteet = sekunti});
    // The clock stands still here: only the 599 s of written samples count towards the limit, and
    // the next second reaches it.
    EXPECT_EQ(vahti.kierros(), Päätös::jatka);
    kirjoittaja->kirjoita({.näytteet = sekunti});
    EXPECT_EQ(vahti.kierros(), Päätös::enimmäiskesto);
    EXPECT_DOUBLE_EQ(vahti.kesto(), 600);
}

TEST_F(Tallennusvahti_, KirjoitusvirheLopettaaTallenteen)
{
    auto vahti = this->vahti();
    kirjoita(0.5f, 4096);
    EXPECT_EQ(vahti.kierros(), Päätös::jatka);
    {
        // The five buffers hold 20480 frames, over 16384 bytes even at one byte a frame. The
        // decision is asked for after the limit is lifted, so the failure has to be remembered.
        const Tiedostoraja raja(16 * 1024);
        for (int i = 0; i < 4; ++i)
            kirjoita(0.5f, 4096);
    }
    EXPECT_EQ(vahti.kierros(), Päätös::kirjoitusvirhe);
}

} // namespace
