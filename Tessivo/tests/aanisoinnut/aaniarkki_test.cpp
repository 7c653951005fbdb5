/*
 * Drives the AaniArkki sheet from choosing a file or recording a take, through analysis, to the
 * preview and the import, with fakes for dialogs, microphone, clock and player. Each fixture test
 * builds its sheet with uusi(), starts an analysis or opens the chooser, and where the outcome
 * matters lets odota() run the event loop before checking the phase. Imported songs land in
 * `tuodut`, and sound files live in a temporary directory. Several tests also follow the recorded
 * file on disk, since the sheet deletes takes that are replaced, cancelled or closed.
 */
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuSoitin/soitin/valesyote.h"
#include "Tessivo/aanisoinnut/aaniarkki.h"
#include "Tessivo/aanisoinnut/aaniesikatselu.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "aanisointutesti.h"
#include "odotus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sndfile.h>

using namespace std::chrono_literals;

namespace {

// Writes 22 050 Hz mono samples as a 16-bit WAV (or CAF) file.
bool kirjoita(const QString& polku, const std::vector<float>& näytteet, int muoto = SF_FORMAT_WAV)
{
    // libsndfile takes rate, channels and format from here when writing; the remaining fields
    // start at zero.
    SF_INFO tiedot{};
    tiedot.samplerate = 22050;
    tiedot.channels = 1;
    tiedot.format = muoto | SF_FORMAT_PCM_16;
    SNDFILE* tiedosto = sf_open(QFile::encodeName(polku).constData(), SFM_WRITE, &tiedot);
    if (!tiedosto)
        return false;
    // The call counts frames, not samples; the two are equal here because there is one channel.
    sf_writef_float(tiedosto, näytteet.data(), static_cast<sf_count_t>(näytteet.size()));
    return sf_close(tiedosto) == 0;
}

// The sheet's callbacks hold `this` and point at the clock, session and directory below, so a
// sheet must be gone before the fixture is. In these tests it is a local variable of the test
// body, which ends first.
class AaniArkki_ : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    std::shared_ptr<Valevuorovaikutus> dialogit = std::make_shared<Valevuorovaikutus>();
    std::vector<Kappale> tuodut;
    // The recorder's clock stands still until a test moves it.
    std::chrono::steady_clock::time_point nyt{};
    Äänisessio sessio;
    // Not owned: set when the recorder asks for its device, and valid as long as that device
    // lives. It is null before then.
    Valesyöte* mikrofoni = nullptr;

    // The dialogs are reached through a global, so each test installs its own fake, and TearDown
    // replaces it with an empty one that holds none of this test's queued answers.
    void SetUp() override { Vuorovaikutus::asetaNykyinen(dialogit); }
    void TearDown() override { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }

    std::unique_ptr<AaniArkki> uusi()
    {
        // Permission is granted at once, and with the timer and the relay thread switched off a
        // recording advances by hand, through syötä(), `nyt` and kierros().
        AaniTallennus::Asetukset tallennus{
            .tallennin = {.laite =
                              [this] {
                                  auto uusi = std::make_unique<Valesyöte>(Valesyöte::Asetukset{
                                      .signaali = Aanisointutesti::kulku(), .näytetaajuus = 22050});
                                  // The plain pointer is taken before ownership passes to the
                                  // recorder, so that the test can still feed samples.
                                  mikrofoni = uusi.get();
                                  return uusi;
                              },
                          .lupa = [](std::function<void(bool)> vastaus) { vastaus(true); },
                          .kello = [this] { return nyt; },
                          .kansio = kansio.path(),
                          .sessio = &sessio,
                          .ajastin = false,
                          .välityssäie = false},
            .soitin = {[] { return std::make_unique<Käsilaite>(); }},
        };
        return std::make_unique<AaniArkki>([this](const Kappale& k) { tuodut.push_back(k); },
                                           AaniArkki::Asetukset{.tallennus = tallennus});
    }

    // Runs the event loop until the analysis has ended.
    static void odota(AaniArkki& arkki)
    {
        // A sheet that is not analysing returns at once. The time limit keeps a stuck analysis
        // from hanging the run, so callers must check the phase afterwards: returning does not
        // prove that the analysis ended.
        QElapsedTimer kello;
        kello.start();
        while (arkki.vaihe() == AaniArkki::Vaihe::analysoidaan && kello.elapsed() < Odotus::raja) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }

    QString tiedosto(const QString& nimi, const std::vector<float>& näytteet)
    {
        const QString polku = QDir(kansio.path()).filePath(nimi);
        // EXPECT does not stop the helper, so the path is returned even when writing failed.
        EXPECT_TRUE(kirjoita(polku, näytteet));
        return polku;
    }
};

TEST(AaniArkkiNimi, SiistitaanTiedostonNimesta)
{
    struct Tapaus {
        const char* nimi;
        const char* siisti;
    };
    // Underscores and hyphens become spaces, runs shrink to one, the ends are trimmed and the
    // first letter is raised: "  _a__b_ " gives "A b". A name of separators alone becomes empty,
    // and "älä" shows that the capital also works outside ASCII.
    for (const Tapaus tapaus : {Tapaus{"mein_lied-2", "Mein lied 2"}, Tapaus{"  _a__b_ ", "A b"},
                                Tapaus{"_- _-", ""}, Tapaus{"älä-mene", "Älä mene"}, Tapaus{"", ""}}) {
        SCOPED_TRACE(tapaus.nimi);
        EXPECT_EQ(AaniArkki::siistiNimi(QString::fromUtf8(tapaus.nimi)), QString::fromUtf8(tapaus.siisti));
    }
}

TEST_F(AaniArkki_, TiedostostaEsikatseluunJaTuonti)
{
    // The queued path is the fake chooser's answer, so the click below opens no real dialog.
    dialogit->avattavat.enqueue({tiedosto(QStringLiteral("mein_lied-2.wav"), Aanisointutesti::kulku())});
    auto arkki = uusi();
    arkki->findChild<QPushButton*>(QStringLiteral("aani-tiedosto"))->click();
    // Checked before the event loop runs: the click only starts the analysis.
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::analysoidaan);
    odota(*arkki);
    ASSERT_EQ(arkki->vaihe(), AaniArkki::Vaihe::esikatselu);
    EXPECT_TRUE(dialogit->ilmoitukset.isEmpty());
    AaniEsikatselu* esikatselu = arkki->esikatselu();
    ASSERT_NE(esikatselu, nullptr);
    EXPECT_EQ(esikatselu->tahtilaji(), Tahtilaji::neljäNeljäsosaa()) << "a file opens in 4/4";
    // std::get throws if the preview holds an error instead of a song, which fails the test.
    const Kappale kappale = std::get<Kappale>(esikatselu->rakennaKappale());
    EXPECT_EQ(kappale.nimi, QStringLiteral("Mein lied 2"));

    esikatselu->findChild<QPushButton*>(QStringLiteral("aani-tuo"))->click();
    ASSERT_EQ(tuodut.size(), 1u);
    EXPECT_EQ(tuodut[0].laji, Kappalelaji::sointulehti);
    EXPECT_EQ(arkki->result(), QDialog::Accepted);
}

// The alert stands above the choice of source, which stays in view beside
// it: a message box in the middle of the sheet hid all of it.
TEST_F(AaniArkki_, LiianLyhytTiedostoNayttaaVirheenJaPalaaValintaan)
{
    dialogit->avattavat.enqueue({tiedosto(QStringLiteral("lyhyt.wav"), Aanitesti::sointu({60, 64, 67}, 2))});
    auto arkki = uusi();
    arkki->show();
    arkki->valitseTiedosto();
    odota(*arkki);
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta);
    // The error belongs in the sheet itself, so the dialog fake must have received nothing.
    EXPECT_TRUE(dialogit->ilmoitukset.isEmpty());
    QWidget* virhe = arkki->virhe();
    ASSERT_TRUE(virhe->isVisible());
    // The expected words come from the error type, so rewording the message does not break the
    // test.
    const Syötevirhe odotettu = Aanivirhe(Aanivirhe::Tapaus::liianLyhyt).syötevirhe();
    EXPECT_EQ(virhe->findChild<QLabel*>(QStringLiteral("aani-virhe-viesti"))->text(), odotettu.viesti());
    EXPECT_EQ(virhe->findChild<QLabel*>(QStringLiteral("aani-virhe-ohje"))->text(), odotettu.ohje());
    // Lets pending layout work finish before positions are measured.
    QApplication::processEvents();
    // Both rectangles are mapped to the sheet's coordinates; geometry relative to different
    // parents could not be compared.
    const QRect virheenAlue(virhe->mapTo(arkki.get(), QPoint(0, 0)), virhe->size());
    for (const char* nimi : {"aani-tiedosto", "aani-tallenna"}) {
        auto* nappi = arkki->findChild<QPushButton*>(QString::fromLatin1(nimi));
        EXPECT_TRUE(nappi->isVisible() && nappi->isEnabled()) << nimi;
        EXPECT_FALSE(virheenAlue.intersects(QRect(nappi->mapTo(arkki.get(), QPoint(0, 0)), nappi->size()))) << nimi;
    }
    virhe->findChild<QPushButton*>(QStringLiteral("aani-virhe-ok"))->click();
    EXPECT_FALSE(virhe->isVisible());

    SCOPED_TRACE("the file chooser cancelled: nothing happens");
    // The one queued file has been used up, so the fake chooser now answers with nothing.
    arkki->valitseTiedosto();
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta);
}

TEST_F(AaniArkki_, MikrofoninTallenneAnalysoidaanTahtilajissaanJaPoistetaanSuljettaessa)
{
    auto arkki = uusi();
    arkki->findChild<QPushButton*>(QStringLiteral("aani-tallenna"))->click();
    ASSERT_EQ(arkki->vaihe(), AaniArkki::Vaihe::tallennus);
    AaniTallennus* tallennus = arkki->tallennus();
    tallennus->findChild<QCheckBox*>(QStringLiteral("aani-metronomi"))->setChecked(true);
    tallennus->findChild<QSpinBox*>(QStringLiteral("aani-tempo"))->setValue(120);
    tallennus->aloitaTallennus();
    // One round is 50 ms: 22050 × 0.05 = 1102.5 samples, rounded up to 1103. The 210 rounds give
    // about 10.5 s of sound while the clock moves by the same 10.5 s, so samples and time agree.
    for (int i = 0; i < 210; ++i) {
        mikrofoni->syötä(1103);
        nyt += 50ms;
        tallennus->tallennin().kierros();
    }
    tallennus->lopetaTallennus();
    tallennus->luovutaTallenne();
    ASSERT_TRUE(arkki->tallenteenUrl());
    // Copied, because the path is still needed after the sheet has been destroyed.
    const QString url = *arkki->tallenteenUrl();
    odota(*arkki);
    ASSERT_EQ(arkki->vaihe(), AaniArkki::Vaihe::esikatselu);
    const Kappale kappale = std::get<Kappale>(arkki->esikatselu()->rakennaKappale());
    EXPECT_EQ(kappale.nimi, QStringLiteral("Tallenne"));
    EXPECT_EQ(arkki->esikatselu()->tahtilaji(), Tahtilaji::neljäNeljäsosaa());
    EXPECT_TRUE(arkki->esikatselu()->teksti().contains(QStringLiteral("Am"))) << arkki->esikatselu()->teksti().toStdString();
    // The take must survive the analysis; otherwise the check after the reset would prove nothing.
    EXPECT_TRUE(QFile::exists(url));

    arkki.reset();
    EXPECT_FALSE(QFile::exists(url)) << "closing from the preview deletes the take";
}

TEST_F(AaniArkki_, UusiTallennePoistaaKorvatun)
{
    auto arkki = uusi();
    const QString ensimmäinen = QDir(kansio.path()).filePath(QStringLiteral("tallenne-1.caf"));
    const QString toinen = QDir(kansio.path()).filePath(QStringLiteral("tallenne-2.caf"));
    ASSERT_TRUE(kirjoita(ensimmäinen, Aanitesti::sointu({60}, 1), SF_FORMAT_CAF));
    ASSERT_TRUE(kirjoita(toinen, Aanisointutesti::kulku(), SF_FORMAT_CAF));
    arkki->tallenneValmis({.url = ensimmäinen, .kesto = 1}, Tahtilaji{3, 4});
    odota(*arkki);
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta) << "too short";
    // A failed analysis does not delete the take; it stays until another replaces it.
    EXPECT_TRUE(QFile::exists(ensimmäinen));
    arkki->tallenneValmis({.url = toinen, .kesto = 10}, Tahtilaji{3, 4});
    // Checked before odota(), so the deletion cannot depend on how the second analysis ends.
    EXPECT_FALSE(QFile::exists(ensimmäinen)) << "the replaced take goes at once";
    odota(*arkki);
    // The 3/4 handed over with the take must reach the preview, in contrast to the 4/4 of an
    // opened file.
    ASSERT_EQ(arkki->vaihe(), AaniArkki::Vaihe::esikatselu);
    EXPECT_EQ(arkki->esikatselu()->tahtilaji(), (Tahtilaji{3, 4})) << "the metronome's time signature";
}

TEST_F(AaniArkki_, PeruutusAnalyysinAikanaSulkeeIlmanVirhettaJaPoistaaTallenteen)
{
    auto arkki = uusi();
    const QString url = QDir(kansio.path()).filePath(QStringLiteral("tallenne-3.caf"));
    std::vector<float> pitkä;
    // Six copies of the progression make the take long, so that the cancel click comes while the
    // analysis is still under way.
    for (int i = 0; i < 6; ++i)
        Aanitesti::jatka(pitkä, Aanisointutesti::kulku());
    ASSERT_TRUE(kirjoita(url, pitkä, SF_FORMAT_CAF));
    arkki->tallenneValmis({.url = url, .kesto = 60}, std::nullopt);
    // No events are processed between the start and this click, so the sheet is cancelled in the
    // middle of its analysis.
    arkki->findChild<QPushButton*>(QStringLiteral("aani-peruuta"))->click();
    EXPECT_EQ(arkki->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(url));
    QElapsedTimer kello;
    kello.start();
    // A late result would be delivered through the event loop, so events run for 300 ms to give it
    // the chance to show an alert or change the phase.
    while (kello.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(dialogit->ilmoitukset.isEmpty());
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::analysoidaan) << "a cancelled analysis shows nothing";
}

} // namespace

TEST_F(AaniArkki_, ValitsinOnAanelleJaTarjoaaKaikkiTiedostot)
{
    auto arkki = uusi();
    // Nothing is queued, so the chooser counts as cancelled, but the fake still records the title
    // and filter it was given.
    arkki->valitseTiedosto();
    ASSERT_EQ(dialogit->tiedostovalinnat.size(), 1);
    const auto& [otsikko, suodatin] = dialogit->tiedostovalinnat.first();
    EXPECT_EQ(otsikko, QStringLiteral("Valitse äänitiedosto"));
    // Qt separates the filters of a file dialog with two semicolons.
    const QStringList valinnat = suodatin.split(QStringLiteral(";;"));
    ASSERT_EQ(valinnat.size(), 2);
    EXPECT_TRUE(valinnat[0].startsWith(QStringLiteral("Äänitiedostot (")));
    for (const char* pääte : {"*.mp3", "*.m4a", "*.wav", "*.flac", "*.ogg", "*.opus", "*.aiff"})
        EXPECT_TRUE(valinnat[0].contains(QString::fromLatin1(pääte))) << pääte;
    EXPECT_EQ(valinnat[1], QStringLiteral("Kaikki tiedostot (*)"));
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta) << "cancelled: nothing happens";
}
