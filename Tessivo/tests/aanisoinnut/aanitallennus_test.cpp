/*
 * Takes the recording view AaniTallennus through whole user paths: starting, recording, listening,
 * handing over, starting again and closing. The fixture gives it fake devices and a hand-moved
 * clock, and the tests then read widgets, recorder state, the folder's files and the handed-over
 * takes. Recording advances only when a test feeds samples, moves nyt and calls kierros(), which
 * nauhoita() does in step. Playback also needs the Qt event loop, so those tests pump events up to
 * a time limit. laite and kaiutin are null until the view has asked for a device, so a recording
 * or playback must come first.
 */
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuSoitin/soitin/valesyote.h"
#include "Tessivo/aanisoinnut/aanitallennus.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"
#include "aanitesti.h"
#include "odotus.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The recording view on a fake microphone, a fake clock, a folder of its own
// and a manual output device; permission answers at once unless held.
class AaniTallennus_ : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    std::chrono::steady_clock::time_point nyt{};
    Äänisessio sessio;
    // One second of a constant 0.1, repeated so that longer recordings never run dry. The constant
    // makes both the level bar and the played-back samples predictable.
    Valesyöte::Asetukset mikrofoni{.signaali = std::vector<float>(22050, 0.1f), .näytetaajuus = 22050,
                                   .toistuu = true};
    // Not owned: the object belongs to whoever received the unique_ptr from the factory in uusi(),
    // and each new request replaces the pointer. The same holds for kaiutin.
    Valesyöte* laite = nullptr;
    Käsilaite* kaiutin = nullptr;
    // Permission answers held back while pidäLupa is set. A test calls them itself, and their
    // number tells how many times permission was asked.
    std::vector<std::function<void(bool)>> odottavat;
    bool pidäLupa = false;
    bool kaiutinVarattu = false; // the sound card is held by another program; a silent stand-in follows
    std::vector<std::pair<Tallenne, std::optional<Tahtilaji>>> luovutetut;

    // The callbacks capture the fixture, so a view must not outlive it; the tests keep theirs in a
    // local variable.
    std::unique_ptr<AaniTallennus> uusi()
    {
        auto näkymä = std::make_unique<AaniTallennus>(
            [this](const Tallenne& t, std::optional<Tahtilaji> l) { luovutetut.emplace_back(t, l); },
            AaniTallennus::Asetukset{
                .tallennin = {.laite =
                                  [this] {
                                      // mikrofoni is read at each request, not when the view is
                                      // made, so a test can change it between two recordings of
                                      // the same view.
                                      auto uusi = std::make_unique<Valesyöte>(mikrofoni);
                                      laite = uusi.get();
                                      return uusi;
                                  },
                              .lupa =
                                  [this](std::function<void(bool)> vastaus) {
                                      if (pidäLupa)
                                          odottavat.push_back(std::move(vastaus));
                                      else
                                          vastaus(true);
                                  },
                              .kello = [this] { return nyt; },
                              .kansio = kansio.path(),
                              .sessio = &sessio,
                              .ajastin = false,
                              .välityssäie = false},
                .soitin = {[this]() -> std::unique_ptr<Äänilaite> {
                               // Null when the sound card is free, and the output then comes from
                               // the second factory. When it is held, this gives a device that
                               // refuses to open.
                               if (!kaiutinVarattu)
                                   return nullptr;
                               return std::make_unique<Käsilaite>(Käsilaite::Asetukset{.avautuu = false});
                           },
                           [this] {
                               auto uusi =
                                   std::make_unique<Käsilaite>(Käsilaite::Asetukset{.näytetaajuus = 22050});
                               kaiutin = uusi.get();
                               return uusi;
                           }},
            });
        näkymä->show();
        return näkymä;
    }
    // Finds a widget by its object name, which ties these tests to the names set in the view. An
    // unknown name gives null, and most callers dereference the result at once.
    template <class T>
    static T* osa(const AaniTallennus& näkymä, const char* nimi)
    {
        return näkymä.findChild<T*>(QString::fromLatin1(nimi));
    }
    // Call only after a recording has started, as laite is null before that. Each round feeds 1102
    // samples, just under 50 ms at 22 050 Hz, and moves the clock by 50 ms; 1.0 s takes 20 rounds.
    // The small margin in the condition keeps the rounding error of the summed 0.05 steps from
    // adding a 21st.
    void nauhoita(AaniTallennus& näkymä, double sekuntia)
    {
        for (double t = 0; t < sekuntia - 1e-9; t += 0.05) {
            laite->syötä(1102);
            nyt += 50ms;
            näkymä.tallennin().kierros();
        }
    }
    QStringList tiedostot() const { return QDir(kansio.path()).entryList(QDir::Files); }
};

TEST(AaniTallennusAika, MinuutitJaSekunnit)
{
    // Seconds are cut, not rounded: 65.9 s is 1:05, not 1:06.
    EXPECT_EQ(AaniTallennus::aikateksti(65.9), QStringLiteral("1:05 / 10:00"));
    EXPECT_EQ(AaniTallennus::aikateksti(0), QStringLiteral("0:00 / 10:00"));
    EXPECT_EQ(AaniTallennus::aikateksti(600), QStringLiteral("10:00 / 10:00"));
}

TEST_F(AaniTallennus_, TallennusKuunteluJaLuovutusIlmanMetronomia)
{
    auto näkymä = uusi();
    EXPECT_TRUE(osa<QWidget>(*näkymä, "aani-metronomi")->isVisible());
    osa<QPushButton>(*näkymä, "aani-tallennus-aloita")->click();
    EXPECT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallentaa);
    EXPECT_FALSE(osa<QWidget>(*näkymä, "aani-metronomi")->isVisible()) << "settings only before recording";
    EXPECT_TRUE(osa<QPushButton>(*näkymä, "aani-tallennus-lopeta")->isVisible());
    nauhoita(*näkymä, 1.0);
    // The bar counts in thousandths, so 40 per cent is 400.
    EXPECT_EQ(osa<QProgressBar>(*näkymä, "aani-taso")->value(), 400) << "level 0.1 fills 40 per cent";
    // Twenty rounds of 1102 samples make 22 040, or 0.9995 s, which still shows as 0:00 because
    // the seconds are cut.
    EXPECT_EQ(osa<QLabel>(*näkymä, "aani-aika")->text(), QStringLiteral("0:00 / 10:00"));
    osa<QPushButton>(*näkymä, "aani-tallennus-lopeta")->click();
    EXPECT_EQ(osa<QProgressBar>(*näkymä, "aani-taso")->value(), 0);

    auto* kuuntele = osa<QPushButton>(*näkymä, "aani-kuuntele");
    ASSERT_TRUE(kuuntele->isVisible());
    EXPECT_FALSE(osa<QWidget>(*näkymä, "aani-keskeytyi")->isVisible());
    kuuntele->click();
    EXPECT_TRUE(näkymä->soi());
    EXPECT_EQ(kuuntele->text(), QStringLiteral("Pysäytä"));
    // The take is decoded off the main thread, then the output starts.
    QElapsedTimer kello;
    kello.start();
    // The output appears only after events have been handled, while soi() is already true. The
    // limit turns a playback that never starts into a failure below instead of a hang.
    while (!kaiutin && kello.elapsed() < Odotus::raja)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(kaiutin, nullptr);
    const std::vector<float> kuultu = kaiutin->renderöi(2048, std::nullopt);
    EXPECT_NEAR(kuultu.at(1000), 0.1f, 1e-3f) << "the take sounds through the output";
    EXPECT_TRUE(näkymä->soi());
    // With the 2048 frames above this asks for 32 048, more than the 22 040 of the take, so
    // playback runs past its end. The view learns of it through the event loop, hence the second
    // wait.
    kaiutin->renderöi(30000, std::nullopt);
    kello.restart();
    while (näkymä->soi() && kello.elapsed() < Odotus::raja)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(näkymä->soi()) << "played to its end";
    EXPECT_EQ(kuuntele->text(), QStringLiteral("Kuuntele"));

    osa<QPushButton>(*näkymä, "aani-tunnista")->click();
    EXPECT_FALSE(näkymä->soi()) << "handing over stops the playback";
    ASSERT_EQ(luovutetut.size(), 1u);
    EXPECT_FALSE(luovutetut[0].second) << "no metronome, no time signature";
    // Copied before the view goes, since the file has to be looked for after its destruction.
    const QString url = luovutetut[0].first.url;
    näkymä.reset();
    EXPECT_TRUE(QFile::exists(url)) << "the handed-over take belongs to the audio chord sheet";
}

// The metronome gets beats, not the upper number of the time signature: 6/8 counts two in a bar,
// 3/4 three. The time signature itself travels on with the take.
TEST_F(AaniTallennus_, MetronominAsetuksetTallentimelle)
{
    struct Tapaus {
        Tahtilaji tahtilaji;
        std::int64_t iskuja;
    };
    for (const Tapaus tapaus : {Tapaus{{6, 8}, 2}, Tapaus{{3, 4}, 3}}) {
        SCOPED_TRACE(tapaus.tahtilaji.nimi().toStdString());
        auto näkymä = uusi();
        osa<QCheckBox>(*näkymä, "aani-metronomi")->setChecked(true);
        auto* tempo = osa<QSpinBox>(*näkymä, "aani-tempo");
        EXPECT_TRUE(tempo->isVisible());
        EXPECT_EQ(tempo->value(), 96);
        EXPECT_EQ(tempo->minimum(), 40);
        EXPECT_EQ(tempo->maximum(), 200);
        EXPECT_EQ(tempo->singleStep(), 2);
        näkymä->findChild<TahtilajiValinta*>()->asetaTahtilaji(tapaus.tahtilaji);
        näkymä->aloitaTallennus();
        ASSERT_TRUE(näkymä->tallennin().metronomi());
        EXPECT_EQ(*näkymä->tallennin().metronomi(),
                  (Metronomi::Asetukset{.tempo = 96, .iskujaTahdissa = tapaus.iskuja, .esisyöttöTahteja = 1}));
        nauhoita(*näkymä, 0.5);
        näkymä->lopetaTallennus();
        näkymä->luovutaTallenne();
        // The list is not emptied between the two cases, so the newest entry is the one compared.
        ASSERT_FALSE(luovutetut.empty());
        EXPECT_EQ(luovutetut.back().second, tapaus.tahtilaji);
    }
}

TEST_F(AaniTallennus_, KaksiNopeaaPainallustaAloittavatYhdenTallennuksen)
{
    pidäLupa = true;
    auto näkymä = uusi();
    auto* aloita = osa<QPushButton>(*näkymä, "aani-tallennus-aloita");
    aloita->click();
    EXPECT_FALSE(aloita->isEnabled()) << "disabled while the start is pending";
    // Qt ignores click() on a disabled button, so the direct call on the next line is what tries
    // the guard behind the button.
    aloita->click();
    näkymä->aloitaTallennus();
    ASSERT_EQ(odottavat.size(), 1u);
    odottavat[0](true);
    EXPECT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallentaa);
    EXPECT_FALSE(osa<QLabel>(*näkymä, "aani-virhe")->isVisible()) << "no \"Tunnistus peruttiin.\"";
}

TEST_F(AaniTallennus_, LaitteenVaihtoNayttaaHuomautuksenJaTallenteenVoiTunnistaa)
{
    auto näkymä = uusi();
    näkymä->aloitaTallennus();
    nauhoita(*näkymä, 0.5);
    laite->ilmoitaMuutos();
    // Lets a notice queued by the device change arrive before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallennettu);
    EXPECT_TRUE(osa<QWidget>(*näkymä, "aani-keskeytyi")->isVisible());
    osa<QPushButton>(*näkymä, "aani-tunnista")->click();
    EXPECT_EQ(luovutetut.size(), 1u);
}

TEST_F(AaniTallennus_, UusiksiSoidessaPysayttaaJaPoistaa)
{
    auto näkymä = uusi();
    näkymä->aloitaTallennus();
    nauhoita(*näkymä, 0.5);
    näkymä->lopetaTallennus();
    näkymä->kuunteleTallenne();
    // True as soon as playback is asked for. No events are handled here, so the redo comes before
    // any output has been made.
    ASSERT_TRUE(näkymä->soi());
    const QString url = näkymä->tallennin().tallenne()->url;
    osa<QPushButton>(*näkymä, "aani-uusiksi")->click();
    EXPECT_FALSE(näkymä->soi());
    EXPECT_FALSE(QFile::exists(url));
    EXPECT_TRUE(osa<QPushButton>(*näkymä, "aani-tallennus-aloita")->isVisible());
    EXPECT_TRUE(osa<QWidget>(*näkymä, "aani-metronomi")->isVisible());
}

// The view is destroyed without a stop: the unfinished file must go, and the session, which
// outlives the view, must no longer list the need to record.
TEST_F(AaniTallennus_, SulkeminenTallennettaessaPoistaaTallenteen)
{
    auto näkymä = uusi();
    näkymä->aloitaTallennus();
    nauhoita(*näkymä, 0.5);
    ASSERT_EQ(tiedostot().size(), 1);
    näkymä.reset();
    EXPECT_TRUE(tiedostot().isEmpty());
    EXPECT_FALSE(sessio.tarpeet().contains(Äänitarve::tallennus));
}

TEST_F(AaniTallennus_, VirheetNakyvatVirherivilla)
{
    mikrofoni.toimittaa = false;
    auto näkymä = uusi();
    näkymä->aloitaTallennus();
    // The microphone opens but delivers nothing. The clock jumps by hand and a single round must
    // notice the silence; nauhoita() would feed the device.
    nyt += 3100ms;
    näkymä->tallennin().kierros();
    auto* virhe = osa<QLabel>(*näkymä, "aani-virhe");
    EXPECT_TRUE(virhe->isVisible());
    EXPECT_TRUE(virhe->text().startsWith(Aanivirhe(Aanivirhe::Tapaus::eiSyötettä).syötevirhe().viesti()));

    // Assigning a fresh value also puts toimittaa back to its default, so only the lack of
    // channels is left to fail. The same view must be able to start again after the first error.
    mikrofoni = {.kanavia = 0};
    näkymä->aloitaTallennus();
    ASSERT_TRUE(näkymä->virhe());
    EXPECT_EQ(*näkymä->virhe(), Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle).syötevirhe());
    EXPECT_TRUE(virhe->text().startsWith(näkymä->virhe()->viesti()));
}

TEST_F(AaniTallennus_, AvattaessaVanhatTallenteetPoistuvat)
{
    QFile vanha(QDir(kansio.path()).filePath(QStringLiteral("tallenne-vanha.caf")));
    ASSERT_TRUE(vanha.open(QIODevice::WriteOnly));
    // Makes the file look a little over an hour old. Qt can set the time only while the file is
    // open, so this comes before close().
    vanha.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3700), QFileDevice::FileModificationTime);
    vanha.close();
    auto näkymä = uusi();
    EXPECT_TRUE(tiedostot().isEmpty());
}

} // namespace

TEST_F(AaniTallennus_, VarattuAanilaiteKuunneltaessaKerrotaan)
{
    kaiutinVarattu = true;
    auto näkymä = uusi();
    näkymä->aloitaTallennus();
    nauhoita(*näkymä, 1.0);
    näkymä->lopetaTallennus();
    auto* kuuntele = osa<QPushButton>(*näkymä, "aani-kuuntele");
    auto* virhe = osa<QLabel>(*näkymä, "aani-virhe");
    EXPECT_FALSE(virhe->isVisible());
    kuuntele->click();
    QElapsedTimer kello;
    kello.start();
    // The click starts playback as usual and the refusal comes later, so the wait is for soi() to
    // turn false.
    while (näkymä->soi() && kello.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(näkymä->soi()) << "no silent playback that only looks like one";
    EXPECT_EQ(kuuntele->text(), QStringLiteral("Kuuntele"));
    EXPECT_TRUE(virhe->isVisible());
    EXPECT_TRUE(virhe->text().contains(QStringLiteral("varattu"))) << virhe->text().toStdString();
    EXPECT_TRUE(virhe->text().contains(QStringLiteral("PipeWire"))) << virhe->text().toStdString();
    // The sound card free again: the next try plays and the message goes.
    kaiutinVarattu = false;
    // Cleared so that the wait below ends only on an output made for this second try, not on a
    // pointer left from the first.
    kaiutin = nullptr;
    kuuntele->click();
    // The message goes at the click itself; it is checked again once the output exists, to see
    // that it has not come back.
    EXPECT_FALSE(virhe->isVisible());
    kello.restart();
    while (!kaiutin && kello.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(kaiutin, nullptr);
    EXPECT_TRUE(näkymä->soi());
    EXPECT_FALSE(virhe->isVisible());
}

TEST_F(AaniTallennus_, MetronominMykkaUlostuloKerrotaanJaTallennusJatkuu)
{
    // Only the output side fails here. The message is a notice, not the end of the recording, so
    // the state stays tallentaa.
    mikrofoni.lähtöAukeaa = false;
    auto näkymä = uusi();
    osa<QCheckBox>(*näkymä, "aani-metronomi")->setChecked(true);
    näkymä->aloitaTallennus();
    ASSERT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallentaa);
    auto* virhe = osa<QLabel>(*näkymä, "aani-virhe");
    EXPECT_TRUE(virhe->isVisible());
    EXPECT_TRUE(virhe->text().contains(QStringLiteral("Metronomi ei kuulu"))) << virhe->text().toStdString();
    nauhoita(*näkymä, 1.0);
    näkymä->lopetaTallennus();
    EXPECT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallennettu) << "the take went on";

    SCOPED_TRACE("with an output that opens, no message");
    osa<QPushButton>(*näkymä, "aani-uusiksi")->click();
    // Takes effect in the same view because the next start builds its device from mikrofoni anew.
    mikrofoni.lähtöAukeaa = true;
    näkymä->aloitaTallennus();
    ASSERT_EQ(näkymä->tallennin().tila(), Tallennin::Tila::tallentaa);
    EXPECT_FALSE(virhe->isVisible());
    näkymä->tallennin().hylkää();
}
