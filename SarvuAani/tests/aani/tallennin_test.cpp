/*
 * Drives Tallennin from start to finished take with a fake microphone, and reads the result from
 * its state, its take and the file on disk. In the fixture nothing moves by itself: a test starts
 * the recorder, delivers frames through `laite`, advances `nyt` and calls kierros(), and only then
 * looks at the state. The cases cover the stops the recorder makes itself, device changes,
 * permission, failures at the start, and the metronome with its beat grid. The last test leaves
 * the fixture and runs with real threads and the real clock.
 */
#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "SarvuAani/aani/tallennin.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/valesyote.h"
#include "aanitesti.h"
#include "odotus.h"
#include "tiedostoraja.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// A recorder on a fake microphone, a fake clock and a folder of its own; the
// test delivers the input and runs the watch's passes itself.
class Tallennin_ : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    // The recorder's clock reads this value, so waiting times pass only when a test adds to it.
    std::chrono::steady_clock::time_point nyt{};
    Äänisessio sessio;
    // Copied into a new device when the recorder asks for one, so a change works from the next
    // start on and does not touch a device already running.
    Valesyöte::Asetukset mikrofoni{.signaali = Aanitesti::siniaalto(440, 2), .näytetaajuus = 22050};
    // Not owned: the recorder holds the device and destroys it at a stop, after which this pointer
    // must not be used until the next start.
    Valesyöte* laite = nullptr; // the device of the last start
    int laitteita = 0;
    // Called through the fixture and not copied into the recorder, so a test may replace it; the
    // default grants permission at once, within aloita().
    std::function<void(std::function<void(bool)>)> lupa = [](std::function<void(bool)> vastaus) { vastaus(true); };

    // The recorder's callbacks refer to this fixture and it holds a pointer to `sessio`, so it
    // must not outlive the test; the tests keep it in a local variable. Without the timer and the
    // hand-over thread the work happens on the test's own thread, inside the calls the test makes,
    // and the results do not depend on timing.
    std::unique_ptr<Tallennin> uusi()
    {
        return std::make_unique<Tallennin>(Tallennin::Asetukset{
            .laite =
                [this] {
                    ++laitteita;
                    auto uusi = std::make_unique<Valesyöte>(mikrofoni);
                    laite = uusi.get();
                    return uusi;
                },
            .lupa = [this](std::function<void(bool)> vastaus) { lupa(std::move(vastaus)); },
            .kello = [this] { return nyt; },
            .kansio = kansio.path(),
            .sessio = &sessio,
            .ajastin = false,
            .välityssäie = false,
        });
    }

    // Starts and returns the error, if any.
    static std::optional<Aanivirhe> aloita(Tallennin& tallennin)
    {
        // The outer optional tells whether the callback ran, the inner one whether it brought an
        // error. An answer without error would otherwise look the same as no answer.
        std::optional<std::optional<Aanivirhe>> tulos;
        tallennin.aloita([&](std::optional<Aanivirhe> virhe) { tulos = virhe; });
        EXPECT_TRUE(tulos.has_value()) << "the start answered";
        // An unanswered start returns "no error" here, but the expectation above has already
        // failed the test. For the callers ASSERT_FALSE(aloita(...)) therefore means that
        // recording began.
        return tulos.value_or(std::nullopt);
    }

    // `sekuntia` of input, with a pass of the watch every 50 ms of it.
    void nauhoita(Tallennin& tallennin, double sekuntia)
    {
        // At 8000 Hz this is 400 frames; at 22050 Hz 1102.5 rounds to 1103, so the input runs a
        // hair ahead of the clock.
        const auto kierroksella = static_cast<std::int64_t>(std::lround(0.05 * mikrofoni.näytetaajuus));
        // Repeated additions of 0.05 can end just below `sekuntia`, and the small margin keeps
        // that from adding a pass. The state is checked each round because the recorder may stop
        // by itself, and then `laite` is no longer valid.
        for (double t = 0; t < sekuntia - 1e-9 && tallennin.tila() == Tallennin::Tila::tallentaa; t += 0.05) {
            laite->syötä(kierroksella);
            nyt += 50ms;
            tallennin.kierros();
        }
    }

    QStringList tiedostot() const { return QDir(kansio.path()).entryList(QDir::Files); }
};

TEST_F(Tallennin_, TallenneOnMonoCaf16bittisenaSyotteenTaajuudellaJaSenPituinen)
{
    // Two channels go in; the file must still have one.
    mikrofoni = {.signaali = Aanitesti::siniaalto(440, 3), .näytetaajuus = 48000, .kanavia = 2};
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
    EXPECT_TRUE(sessio.tarpeet().contains(Äänitarve::tallennus));
    laite->syötä(48000);
    tallennin->kierros();
    EXPECT_NEAR(tallennin->kesto(), 1.0, 1e-9);
    // No pass follows these frames, so lopeta() itself has to bring them into the file. The odd 7
    // makes a loss of the last partial buffer visible: 48000 + 24007 = 72007.
    laite->syötä(24000 + 7);
    const std::optional<Tallenne> tallenne = tallennin->lopeta();

    ASSERT_TRUE(tallenne);
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    EXPECT_FALSE(sessio.tarpeet().contains(Äänitarve::tallennus));
    EXPECT_FALSE(tallenne->iskut) << "no metronome, no grid";
    EXPECT_FALSE(tallenne->keskeytyi);
    EXPECT_EQ(tallennin->taso(), 0.0f);
    // Every frame delivered before the stop is in the file, the last ones too.
    EXPECT_DOUBLE_EQ(tallenne->kesto, 72007.0 / 48000);
    // libsndfile wants the format zeroed before a file is opened for reading, and then fills the
    // struct in; its values stay usable after sf_close().
    SF_INFO muoto{};
    SNDFILE* tiedosto = sf_open(QFile::encodeName(tallenne->url).constData(), SFM_READ, &muoto);
    ASSERT_NE(tiedosto, nullptr);
    sf_close(tiedosto);
    EXPECT_EQ(muoto.format, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    EXPECT_EQ(muoto.channels, 1);
    EXPECT_EQ(muoto.samplerate, 48000);
    EXPECT_EQ(muoto.frames, 72007);

    // A second stop changes nothing and returns the same take.
    EXPECT_EQ(tallennin->lopeta(), tallenne);
    // Discarding a finished take deletes its file and brings the recorder back to its initial
    // state, with length 0.
    tallennin->hylkää();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::valmis);
    EXPECT_FALSE(QFile::exists(tallenne->url));
    EXPECT_EQ(tallennin->kesto(), 0);
}

TEST_F(Tallennin_, LopetusValmiissaEiMuutaMitaan)
{
    auto tallennin = uusi();
    EXPECT_FALSE(tallennin->lopeta());
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::valmis);
    EXPECT_EQ(laitteita, 0);
}

TEST_F(Tallennin_, SyotteettomanaKolmeSekuntiaOnEiSyotettaEikaTiedostoa)
{
    // The device starts normally but delivers no buffers, so only the watch can notice that
    // something is wrong.
    mikrofoni.toimittaa = false;
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    nyt += 2900ms;
    tallennin->kierros();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa) << "2.9 s is not yet too long";
    // The wait is now 3050 ms, past the three seconds.
    nyt += 150ms;
    tallennin->kierros();
    // With nothing recorded the state returns to valmis, not tallennettu, and the empty file is
    // removed. The start had already answered without error, so the reason is found in virhe().
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::valmis);
    EXPECT_EQ(tallennin->virhe(), Aanivirhe(Aanivirhe::Tapaus::eiSyötettä));
    EXPECT_FALSE(tallennin->tallenne());
    EXPECT_TRUE(tiedostot().isEmpty()) << qPrintable(tiedostot().join(' '));
    EXPECT_FALSE(sessio.tarpeet().contains(Äänitarve::tallennus));
}

TEST_F(Tallennin_, EnsimmainenPuskuriJuuriEnnenOdotuksenLoppuaRiittaa)
{
    auto tallennin = uusi();
    // Set before the start, and shorter than the default to keep the steps small.
    tallennin->syötteenOdotus = 1000ms;
    ASSERT_FALSE(aloita(*tallennin));
    nyt += 900ms;
    tallennin->kierros();
    // One buffer within the wait is enough: the 2000 ms without input that follow are twice the
    // limit, yet the take goes on.
    laite->syötä(512);
    nyt += 2000ms;
    tallennin->kierros();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
    EXPECT_FALSE(tallennin->virhe());
}

TEST_F(Tallennin_, KymmenenMinuuttiaPysayttaaTallenteen)
{
    // One second of signal repeated at a low rate keeps the ten-minute file small, about 9.6 MB.
    mikrofoni = {.signaali = Aanitesti::siniaalto(440, 1), .näytetaajuus = 8000, .toistuu = true};
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    // Five seconds more than the limit are offered; nauhoita() returns as soon as the recorder has
    // stopped.
    nauhoita(*tallennin, 605);
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    ASSERT_TRUE(tallennin->tallenne());
    EXPECT_GE(tallennin->tallenne()->kesto, 600);
    // The stop may come a pass or two late, hence a margin of 0.1 s, two passes of 50 ms.
    EXPECT_LT(tallennin->tallenne()->kesto, 600.1);
    // Reaching the limit is a normal end and does not count as an interruption.
    EXPECT_FALSE(tallennin->tallenne()->keskeytyi);
}

TEST_F(Tallennin_, NopeampiKuinReaaliaikainenSyoteEiYlitaRajaa)
{
    mikrofoni = {.signaali = Aanitesti::siniaalto(440, 1), .näytetaajuus = 8000, .toistuu = true};
    auto tallennin = uusi();
    tallennin->enimmäiskesto = 10;
    ASSERT_FALSE(aloita(*tallennin));
    // Five seconds of input arrive between two passes.
    for (int i = 0; i < 3 && tallennin->tila() == Tallennin::Tila::tallentaa; ++i) {
        // At 8000 Hz this is 5 s of sound while the clock moves 50 ms. Three rounds would make 15
        // s, so a length of exactly 10 shows that the limit is counted in recorded frames and not
        // on the clock.
        laite->syötä(40000);
        nyt += 50ms;
        tallennin->kierros();
    }
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    ASSERT_TRUE(tallennin->tallenne());
    EXPECT_DOUBLE_EQ(tallennin->tallenne()->kesto, 10.0);
}

TEST_F(Tallennin_, LaitteenVaihtoPysayttaaJaMerkitseeTallenteen)
{
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    nauhoita(*tallennin, 1);
    laite->ilmoitaMuutos();
    // The change is handled on the event loop, which does not run by itself in a test.
    QCoreApplication::processEvents();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    ASSERT_TRUE(tallennin->tallenne());
    EXPECT_TRUE(tallennin->tallenne()->keskeytyi);
    EXPECT_TRUE(QFile::exists(tallennin->tallenne()->url)) << "the part recorded is kept";
    const Tallenne ennen = *tallennin->tallenne();
    // The stop has ended the device's life, so the old pointer is cleared.
    laite = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(tallennin->tallenne(), ennen) << "a second change has no effect";
}

TEST_F(Tallennin_, LaitteenVaihtoPysaytyksenJalkeenEiTeeMitaan)
{
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    nauhoita(*tallennin, 0.5);
    // Held beyond the device, which lopeta() destroys.
    const std::shared_ptr<Valesyöte::Muutoskanava> vanha = laite->muutoskanava();
    tallennin->lopeta();
    EXPECT_FALSE(vanha->auki) << "the recorder stopped its device";
    ASSERT_FALSE(aloita(*tallennin));
    // A notice that the old device sent just before it stopped arrives while
    // the next take runs: it is not the new device's, so nothing stops.
    ASSERT_TRUE(vanha->muutos);
    vanha->muutos();
    QCoreApplication::processEvents();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
    EXPECT_FALSE(tallennin->keskeytyi());
    // The new device's own notice still stops its take.
    laite->ilmoitaMuutos();
    QCoreApplication::processEvents();
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    EXPECT_TRUE(tallennin->keskeytyi());
}

TEST_F(Tallennin_, UusiAloitusHylkaaEdellisenTallenteen)
{
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    nauhoita(*tallennin, 0.5);
    // The file exists from the start on, before the take is finished.
    ASSERT_EQ(tiedostot().size(), 1);
    const QString ensimmäinen = tiedostot().first();
    ASSERT_FALSE(aloita(*tallennin));
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
    // Still one file, under a new name: the start removed the earlier take, not just the
    // recorder's reference to it.
    EXPECT_EQ(tiedostot().size(), 1);
    EXPECT_NE(tiedostot().first(), ensimmäinen);
}

TEST_F(Tallennin_, LuvanOdotus)
{
    // The permission is answered when the test says so.
    std::vector<std::function<void(bool)>> odottavat;
    // Keeps each answer callback instead of calling it. `odottavat` is in the order of the starts,
    // while `tulokset` is in the order of the answers, so the same index need not mean the same
    // start.
    lupa = [&](std::function<void(bool)> vastaus) { odottavat.push_back(std::move(vastaus)); };
    auto tallennin = uusi();
    std::vector<std::optional<Aanivirhe>> tulokset;
    const auto kirjaa = [&](std::optional<Aanivirhe> virhe) { tulokset.push_back(virhe); };

    SCOPED_TRACE("a discard while waiting: peruttu even with permission, no device");
    tallennin->aloita(kirjaa);
    // The permission is still open here; the discard must be remembered until the answer comes.
    tallennin->hylkää();
    odottavat.at(0)(true);
    EXPECT_EQ(tulokset.at(0), Aanivirhe(Aanivirhe::Tapaus::peruttu));
    EXPECT_EQ(laitteita, 0);

    // The trace messages share one scope and add up, so a failure in this part also prints the one
    // before it.
    SCOPED_TRACE("two overlapping starts: the first to resume records");
    tallennin->aloita(kirjaa);
    tallennin->aloita(kirjaa);
    // The later start is answered first and gets the recorder: its result is tulokset[1]. The
    // earlier one is answered second, finds the recorder taken and ends as peruttu in tulokset[2],
    // without a second device.
    odottavat.at(2)(true);
    odottavat.at(1)(true);
    EXPECT_EQ(tulokset.at(1), std::nullopt);
    EXPECT_EQ(tulokset.at(2), Aanivirhe(Aanivirhe::Tapaus::peruttu));
    EXPECT_EQ(laitteita, 1);
    // A second of input, so that the stop leaves a take for the next part.
    laite->syötä(22050);
    tallennin->lopeta();

    SCOPED_TRACE("refused: the finished take stays");
    const Tallenne pidetty = *tallennin->tallenne();
    // A start normally replaces the finished take, but not before permission is given: a refusal
    // must cost the user nothing.
    tallennin->aloita(kirjaa);
    odottavat.at(3)(false);
    EXPECT_EQ(tulokset.at(3), Aanivirhe(Aanivirhe::Tapaus::mikrofoniEstetty));
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    EXPECT_EQ(tallennin->tallenne(), pidetty);
    EXPECT_TRUE(QFile::exists(pidetty.url));
}

TEST_F(Tallennin_, LaitteetonJaKaynnistymatonOnMikrofoniaEiOle)
{
    struct Tapaus {
        const char* nimi;
        Valesyöte::Asetukset mikrofoni;
    };
    // A device with no channels has no usable format; the other has one but refuses to start. The
    // two end alike.
    for (const Tapaus& tapaus : {Tapaus{"no format", {.kanavia = 0}}, Tapaus{"no start", {.käynnistyy = false}}}) {
        SCOPED_TRACE(tapaus.nimi);
        mikrofoni = tapaus.mikrofoni;
        auto tallennin = uusi();
        EXPECT_EQ(aloita(*tallennin), Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle));
        EXPECT_EQ(tallennin->tila(), Tallennin::Tila::valmis);
        // The failure goes to the caller of aloita() alone. virhe() stays empty, unlike when a
        // recording that had begun fails.
        EXPECT_FALSE(tallennin->virhe());
        EXPECT_FALSE(sessio.tarpeet().contains(Äänitarve::tallennus));
        EXPECT_TRUE(tiedostot().isEmpty());
    }
}

// A full disk at the start is told as a full disk: the microphone is there.
TEST_F(Tallennin_, TaysiLevyAlussaKerrotaanLevyna)
{
    auto tallennin = uusi();
    std::optional<Aanivirhe> virhe;
    {
        // A file size limit of 0 lets the file be made but no byte written to it, which gives
        // EFBIG. The limit is lifted at the end of the block, so the checks and the second start
        // below run without it.
        const Tiedostoraja raja(0);
        virhe = aloita(*tallennin);
    }
    EXPECT_EQ(virhe, Aanivirhe::tallennettaEiLuotu(EFBIG, kansio.path()));
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::valmis);
    EXPECT_FALSE(sessio.tarpeet().contains(Äänitarve::tallennus));
    // The file that was opened but got no header must not stay behind.
    EXPECT_TRUE(tiedostot().isEmpty());
    // With room again the same recorder records.
    EXPECT_EQ(aloita(*tallennin), std::nullopt);
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
    tallennin->hylkää();
}

TEST_F(Tallennin_, MetronominIskuruudukkoAlkaaEsisyotonJalkeen)
{
    struct Tapaus {
        double kesto;
        std::vector<double> iskut;
    };
    // 0.625 s a beat, so a count-in of one bar of four lasts 2.5 s and the grid begins there.
    const double väli = 60.0 / 96;
    std::vector<double> kymmenen;
    // The last beat, 2.5 + 12 * 0.625 = 10.0, falls exactly on the end of the take and still
    // belongs to the grid.
    for (int i = 0; i <= 12; ++i)
        kymmenen.push_back(2.5 + i * väli);
    // The two-second take ends within the count-in: its grid is present but empty, which differs
    // from the missing grid of a take without a metronome.
    for (const Tapaus& tapaus : {Tapaus{10, kymmenen}, Tapaus{2, {}}}) {
        SCOPED_TRACE(tapaus.kesto);
        mikrofoni = {.signaali = {}, .näytetaajuus = 8000};
        auto tallennin = uusi();
        tallennin->asetaMetronomi(Metronomi::Asetukset{.tempo = 96, .iskujaTahdissa = 4, .esisyöttöTahteja = 1});
        ASSERT_FALSE(aloita(*tallennin));
        nauhoita(*tallennin, tapaus.kesto);
        const auto tallenne = tallennin->lopeta();
        ASSERT_TRUE(tallenne && tallenne->iskut) << "with the metronome the grid is there, even empty";
        ASSERT_EQ(tallenne->iskut->size(), tapaus.iskut.size());
        for (size_t i = 0; i < tapaus.iskut.size(); ++i)
            EXPECT_NEAR((*tallenne->iskut)[i], tapaus.iskut[i], 1e-9);
        tallennin->hylkää();
    }
}

TEST_F(Tallennin_, MetronomiSoiLaitteenLahtoon)
{
    mikrofoni = {.signaali = {}, .näytetaajuus = 8000};
    auto tallennin = uusi();
    tallennin->asetaMetronomi(Metronomi::Asetukset{.tempo = 120, .iskujaTahdissa = 4, .esisyöttöTahteja = 1});
    ASSERT_FALSE(aloita(*tallennin));
    // One second in a single delivery; at tempo 120 that holds two beats.
    laite->syötä(8000);
    const std::vector<float> kuultu = laite->kuultu();
    ASSERT_EQ(kuultu.size(), 8000u);
    // Clicks start at samples 0 and 4000 (tempo 120), silence between.
    const auto soi = [&](size_t alku, size_t loppu) {
        float suurin = 0;
        for (size_t i = alku; i < loppu; ++i)
            suurin = std::max(suurin, std::abs(kuultu[i]));
        return suurin;
    };
    EXPECT_GT(soi(0, 200), 0.1f);
    EXPECT_GT(soi(4000, 4200), 0.1f);
    // The range starts well after the first click has died away and ends 100 samples before the
    // next, so it must be exactly zero.
    EXPECT_EQ(soi(2000, 3900), 0.0f);
    tallennin->hylkää();
}

// An output that does not open leaves the take recording without clicks and
// says so; without a metronome nothing is missed.
TEST_F(Tallennin_, MetronominUlostuloJokaEiAukeaKerrotaan)
{
    struct Rivi {
        bool metronomi, lähtöAukeaa, mykkä;
    };
    // Only a metronome that was asked for and could not sound counts as mute; the last row shows
    // that a closed output alone does not.
    for (const Rivi r : {Rivi{true, false, true}, Rivi{true, true, false}, Rivi{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << r.metronomi << r.lähtöAukeaa);
        mikrofoni = {.signaali = Aanitesti::siniaalto(440, 2), .näytetaajuus = 8000, .lähtöAukeaa = r.lähtöAukeaa};
        auto tallennin = uusi();
        if (r.metronomi)
            tallennin->asetaMetronomi(Metronomi::Asetukset{.tempo = 120, .iskujaTahdissa = 4, .esisyöttöTahteja = 1});
        ASSERT_FALSE(aloita(*tallennin));
        EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallentaa);
        EXPECT_EQ(tallennin->metronomiMykkä(), r.mykkä);
        nauhoita(*tallennin, 1.0);
        const std::optional<Tallenne> tallenne = tallennin->lopeta();
        ASSERT_TRUE(tallenne);
        EXPECT_NEAR(tallenne->kesto, 1.0, 0.01) << "the take is whole all the same";
        EXPECT_EQ(tallennin->metronomiMykkä(), r.mykkä) << "still told after the stop";
        tallennin->hylkää();
        // The mark lives as long as the take it concerns and goes with the discard.
        EXPECT_FALSE(tallennin->metronomiMykkä());
    }
}

TEST_F(Tallennin_, KirjoitusvirhePysayttaaJaKertoo)
{
    mikrofoni = {.signaali = Aanitesti::siniaalto(440, 2), .näytetaajuus = 22050, .toistuu = true};
    auto tallennin = uusi();
    ASSERT_FALSE(aloita(*tallennin));
    {
        // 65536 bytes hold at most 32768 frames of 16 bits, about 1.49 s at 22050 Hz, so the five
        // seconds below cannot fit. The limit comes after the start, so the header is already
        // written.
        const Tiedostoraja raja(64 * 1024);
        nauhoita(*tallennin, 5);
    }
    // What was written before the error is kept as a take, and virhe() tells why it is short.
    EXPECT_EQ(tallennin->tila(), Tallennin::Tila::tallennettu);
    EXPECT_EQ(tallennin->virhe(), Aanivirhe(Aanivirhe::Tapaus::tallennusKatkesi));
    ASSERT_TRUE(tallennin->tallenne());
    EXPECT_GT(tallennin->tallenne()->kesto, 0.5);
    EXPECT_LT(tallennin->tallenne()->kesto, 2);
    EXPECT_TRUE(QFile::exists(tallennin->tallenne()->url));
}

TEST_F(Tallennin_, VanhatSiivotaan)
{
    QFile vanha(QDir(kansio.path()).filePath(QStringLiteral("tallenne-a.caf")));
    ASSERT_TRUE(vanha.open(QIODevice::WriteOnly));
    // Nothing is written to the file, so closing it leaves the time that is set here.
    vanha.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-7200), QFileDevice::FileModificationTime);
    vanha.close();
    QFile nuori(QDir(kansio.path()).filePath(QStringLiteral("tallenne-b.caf")));
    ASSERT_TRUE(nuori.open(QIODevice::WriteOnly));
    nuori.close();
    Tallennin::siivoaVanhat(kansio.path(), 3600);
    EXPECT_EQ(tiedostot(), QStringList{QStringLiteral("tallenne-b.caf")});
}

// A progression played against the clicks, heard by the microphone a known
// latency late, comes back with its beats on the clicks it was played to.
TEST_F(Tallennin_, ViiveellaTallennettuKulkuPalaaIskuineenKohdalleen)
{
    // Four beats at tempo 120 make the count-in of 2.0 s.
    const double tempo = 120, esisyöttö = 2.0, viive = 0.087;
    // Silence for the count-in, then four chords of 2 s, four beats each: 10 s in all.
    std::vector<float> kulku(static_cast<size_t>(esisyöttö * 22050), 0.0f);
    for (const auto& sävelet : {std::vector{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48}})
        Aanitesti::jatka(kulku, Aanitesti::sointu(sävelet, 2.0));
    const std::vector<float> naksut = Aanitesti::naksutus(tempo, static_cast<double>(kulku.size()) / 22050, 0);
    // The clicks are mixed in because a microphone near the speaker hears them too.
    for (size_t i = 0; i < kulku.size(); ++i)
        kulku[i] = 0.6f * kulku[i] + 0.5f * naksut[i];
    mikrofoni = {.signaali = kulku, .näytetaajuus = 22050, .viive = viive};

    auto tallennin = uusi();
    tallennin->asetaMetronomi(Metronomi::Asetukset{.tempo = tempo, .iskujaTahdissa = 4, .esisyöttöTahteja = 1});
    ASSERT_FALSE(aloita(*tallennin));
    // The delayed signal ends at 10.087 s, so 10.2 s take in the last chord whole.
    nauhoita(*tallennin, 10.2);
    const auto tallenne = tallennin->lopeta();
    ASSERT_TRUE(tallenne && tallenne->iskut);
    EXPECT_DOUBLE_EQ(tallenne->viive, viive);

    // The grid counts from the metronome's clock, while the sound in the file lies `viive` later.
    // Both are passed on, so that the analysis can move the beats onto the sound.
    const Sointuanalyysi analyysi = Sointutunnistin::analysoi(
        Äänitiedosto(tallenne->url), {.iskut = tallenne->iskut, .viive = tallenne->viive});
    ASSERT_FALSE(analyysi.iskut.empty());
    // About 23 ms. That is well below the latency of 87 ms, so beats left at their uncorrected
    // places would fail.
    const double kehys = 512.0 / 22050;
    double suurin = 0;
    // At most 16 beats, the four chords' worth; the grid may run on past the music.
    for (size_t i = 0; i < std::min<size_t>(analyysi.iskut.size(), 16); ++i) {
        SCOPED_TRACE(i);
        // The first beat is expected at 2.087 s, the second at 2.587 s.
        const double odotettu = esisyöttö + viive + static_cast<double>(i) * 60 / tempo;
        EXPECT_NEAR(analyysi.iskut[i], odotettu, kehys);
        suurin = std::max(suurin, std::abs(analyysi.iskut[i] - odotettu));
    }
    // Writes the largest deviation into the test report, where a slow drift shows before the limit
    // is broken.
    RecordProperty("suurinPoikkeamaMs", std::to_string(suurin * 1000));
    tallennin->hylkää();
}

} // namespace

namespace {

// The real-time path as the program runs it: the fake microphone on its own
// thread at the pace of a sound card, the hand-over thread, and the watch on
// the event loop's timer. The take holds the signal in order, with nothing
// lost at the stop.
TEST(TallenninSaikeet, ReaaliaikainenSyoteKirjoitetaanJarjestyksessa)
{
    QTemporaryDir kansio;
    Äänisessio sessio;
    // Sample i has the 16-bit value i, at most 22049, so a frame that is lost, doubled or out of
    // place shows in the file as a wrong number.
    std::vector<float> ramppi(22050);
    for (size_t i = 0; i < ramppi.size(); ++i)
        ramppi[i] = static_cast<float>(i) / 32768.0f;
    // Declared after the session and the ramp it uses, so it is destroyed before them.
    Tallennin tallennin({.laite =
                             [&] {
                                 return std::make_unique<Valesyöte>(Valesyöte::Asetukset{
                                     .signaali = ramppi, .näytetaajuus = 22050, .reaaliaikainen = true});
                             },
                         .lupa = [](std::function<void(bool)> vastaus) { vastaus(true); },
                         .kansio = kansio.path(),
                         .sessio = &sessio});
    // Begins as an error: if aloita() returned without an answer, the assertion below would fail.
    std::optional<Aanivirhe> virhe{Aanivirhe::Tapaus::peruttu};
    QElapsedTimer kello;
    // Started before the recording, so the elapsed time is an upper bound for the take's length.
    kello.start();
    tallennin.aloita([&](std::optional<Aanivirhe> v) { virhe = v; });
    ASSERT_FALSE(virhe);
    ASSERT_TRUE(Odotus::kunnes([&] { return tallennin.kesto() > 0.2; })) << "the watch's timer refreshes the length";
    const auto tallenne = tallennin.lopeta();
    const double kulunut = static_cast<double>(kello.elapsed()) / 1000;
    ASSERT_TRUE(tallenne);
    EXPECT_GT(tallenne->kesto, 0.2);
    // The input runs at the signal's pace, never ahead of the wall clock
    // (by more than the buffer in hand).
    EXPECT_LT(tallenne->kesto, kulunut + 0.05);

    SF_INFO muoto{};
    SNDFILE* tiedosto = sf_open(QFile::encodeName(tallenne->url).constData(), SFM_READ, &muoto);
    ASSERT_NE(tiedosto, nullptr);
    std::vector<short> luettu(static_cast<size_t>(muoto.frames));
    sf_readf_short(tiedosto, luettu.data(), muoto.frames);
    sf_close(tiedosto);
    EXPECT_DOUBLE_EQ(static_cast<double>(muoto.frames) / 22050, tallenne->kesto);
    // The ramp lasts one second and does not repeat; frames after it, on a slow machine, are
    // silence. The margin of 1 is for rounding to 16 bits.
    for (size_t i = 0; i < luettu.size(); ++i)
        ASSERT_NEAR(luettu[i], i < ramppi.size() ? static_cast<short>(i) : 0, 1) << "frame " << i;
}

} // namespace
