// Scanning through SANE, against its "test" backend: a private configuration
// folder enables that backend alone, so the machine's own scanners and
// settings are never touched. Where the backend is not installed, the tests
// skip with a message.

#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/tests/tuki/odotus.h"
#include "Tessivo/alusta/saneistunto.h"
#include "Tessivo/alusta/saneperuutus.h"
#include "Tessivo/alusta/saneskanneri.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>

#include <pthread.h>

namespace {

// SANE reads SANE_CONFIG_DIR once per process: its configuration reader
// keeps the folders it found first, across sane_exit() and sane_init().
// So every test of the process shares one folder, made at its first use
// and removed at the process's end; each test writes its settings into it
// anew. A folder of each test's own would leave the later tests looking
// into a folder already removed, where no backend is enabled.
QTemporaryDir& asetuskansio()
{
    static QTemporaryDir kansio;
    return kansio;
}

class Sanetesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        kirjoita(QStringLiteral("dll.conf"), "test\n");
        // Without a separator at the end, only this folder is read.
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(kansio.path()));
        asetaTestiskanneri({});
        if (!skanneri.laitteet().contains(Skannauslaite{QStringLiteral("test:0"), QStringLiteral("Noname frontend-tester (test:0)")}))
            GTEST_SKIP() << "SANE's test backend (libsane1) is not installed";
    }
    // A scanner still being closed keeps the library; it is ended by the
    // next test or at the process's end.
    void TearDown() override { SaneIstunto::lopetaEnintään(std::chrono::milliseconds(0)); }

    void kirjoita(const QString& nimi, const QByteArray& sisältö)
    {
        QFile f(kansio.filePath(nimi));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(sisältö);
    }

    // The test scanner's settings, read when the library starts: the library
    // is ended so that the next call starts it with these.
    void asetaTestiskanneri(const QByteArray& rivit)
    {
        ASSERT_TRUE(SaneIstunto::lopetaEnintään(std::chrono::milliseconds(Odotus::raja))) << "the previous scan's scanner was never closed";
        kirjoita(QStringLiteral("test.conf"), "number_of_devices 2\n" + rivit);
    }

    std::optional<QImage> skannaa(const Skannausasetukset& asetukset = {.tarkkuus = 50})
    {
        std::atomic_bool peruttu{false};
        return skanneri.skannaa(QStringLiteral("test:0"), asetukset, {}, peruttu);
    }

    // A scan cancelled on its first progress report, with the number of
    // reports it made. With the test scanner of pienissäPaloissa the page is
    // larger than the backend's pipe, so its reader is still writing when the
    // scan stops.
    static constexpr const char* pienissäPaloissa = "read-limit true\nread-limit-size 4096\n";
    struct Peruttu {
        std::optional<QImage> kuva;
        int raportteja = 0;
    };
    Peruttu peruEnsimmäisellä()
    {
        Peruttu tulos;
        std::atomic_bool peruttu{false};
        tulos.kuva = skanneri.skannaa(QStringLiteral("test:0"), {.tarkkuus = 50}, [&](int) {
            ++tulos.raportteja;
            peruttu = true;
        }, peruttu);
        return tulos;
    }

    QTemporaryDir& kansio = asetuskansio();
    SaneSkanneri skanneri;
};

// Pixels in `mm` millimetres at `dpi`.
int pikseleitä(double mm, int dpi)
{
    return int(std::lround(mm / 25.4 * dpi));
}

} // namespace

TEST_F(Sanetesti, LaitteetNimetaanJaSamanMallinLaitteetErotetaan)
{
    const QList<Skannauslaite> laitteet = skanneri.laitteet();
    ASSERT_EQ(laitteet.size(), 2);
    EXPECT_EQ(laitteet[0], (Skannauslaite{QStringLiteral("test:0"), QStringLiteral("Noname frontend-tester (test:0)")}));
    EXPECT_EQ(laitteet[1], (Skannauslaite{QStringLiteral("test:1"), QStringLiteral("Noname frontend-tester (test:1)")}));
}

TEST_F(Sanetesti, VarisivuSkannerinSallimaltaA4nAlueelta)
{
    asetaTestiskanneri("mode Gray\ntest-picture \"Color pattern\"\n");
    const std::optional<QImage> kuva = skannaa();
    ASSERT_TRUE(kuva);
    // Colour even though the scanner starts in grey.
    EXPECT_FALSE(kuva->isGrayscale());
    bool värejä = false;
    for (int y = 0; y < kuva->height() && !värejä; y += 3)
        for (int x = 0; x < kuva->width() && !värejä; x += 3) {
            const QRgb p = kuva->pixel(x, y);
            värejä = qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    EXPECT_TRUE(värejä);
    // A4 is wider and taller than this scanner's 200 × 200 mm: it scans all it has.
    EXPECT_NEAR(kuva->width(), pikseleitä(200, 50), 1);
    EXPECT_NEAR(kuva->height(), pikseleitä(200, 50), 1);
}

TEST_F(Sanetesti, PienempiAlueJaTarkkuusAsetetaan)
{
    const std::optional<QImage> kuva = skannaa({.tarkkuus = 75, .leveysMm = 100, .korkeusMm = 50});
    ASSERT_TRUE(kuva);
    EXPECT_NEAR(kuva->width(), pikseleitä(100, 75), 1);
    EXPECT_NEAR(kuva->height(), pikseleitä(50, 75), 1);
}

TEST_F(Sanetesti, SamaSivuJokaisellaSyvyydellaJaKehysjaolla)
{
    // A black and white grid reads the same however the scanner sends it.
    asetaTestiskanneri("test-picture \"Grid\"\n");
    const std::optional<QImage> malli = skannaa();
    ASSERT_TRUE(malli);
    const QImage vertailu = malli->convertToFormat(QImage::Format_RGB888);
    ASSERT_NE(vertailu.pixel(2, 2), vertailu.pixel(pikseleitä(10, 50) + 2, 2)) << "the grid's first two squares differ";

    const struct {
        const char* nimi;
        QByteArray rivit;
        int kapeampi; // pixels fewer a line
    } tapaukset[] = {
        {"16 bittiä", "depth 16\n", 0},
        {"kolme kehystä", "three-pass true\n", 0},
        {"kolme kehystä, 16 bittiä", "three-pass true\ndepth 16\n", 0},
        {"pienissä paloissa", "read-limit true\nread-limit-size 997\n", 0},
        {"rivien lopussa täytettä", "ppl-loss 7\n", 7},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asetaTestiskanneri("test-picture \"Grid\"\n" + t.rivit);
        const std::optional<QImage> kuva = skannaa();
        ASSERT_TRUE(kuva);
        ASSERT_EQ(kuva->width(), vertailu.width() - t.kapeampi);
        EXPECT_EQ(kuva->convertToFormat(QImage::Format_RGB888), vertailu.copy(0, 0, kuva->width(), kuva->height()));
    }
}

TEST_F(Sanetesti, KasiskannerinKorkeusSelviaaLopussa)
{
    asetaTestiskanneri("hand-scanner true\ntest-picture \"Grid\"\n");
    const std::optional<QImage> kuva = skannaa();
    ASSERT_TRUE(kuva);
    EXPECT_NEAR(kuva->width(), pikseleitä(110, 50), 1);
    EXPECT_GT(kuva->height(), 0);
}

TEST_F(Sanetesti, EdistyminenKasvaaSataanJaPeruutusPysayttaa)
{
    asetaTestiskanneri(pienissäPaloissa);
    QList<int> prosentit;
    std::atomic_bool peruttu{false};
    ASSERT_TRUE(skanneri.skannaa(QStringLiteral("test:0"), {.tarkkuus = 50}, [&](int p) { prosentit.append(p); }, peruttu));
    ASSERT_GE(prosentit.size(), 3);
    EXPECT_TRUE(std::is_sorted(prosentit.cbegin(), prosentit.cend()));
    EXPECT_EQ(prosentit.last(), 100);

    // Cancelled on the first report: no page, and the scanner is free again.
    const Peruttu kesken = peruEnsimmäisellä();
    EXPECT_FALSE(kesken.kuva);
    EXPECT_EQ(kesken.raportteja, 1);
    EXPECT_TRUE(skannaa());
}

// A cancelled scan stops its backend's reader thread. The reader must not
// die holding a lock of the C library: the locale's would stop the next
// change of locale and the process's own end (a library's destructor frees
// its locale) for ever. The child below cancels scans over and over, then
// changes the locale and ends; this test waits for it with a limit.
namespace {
const char* peruvaLapsi = "TESSIVO_SANE_PERUVA_LAPSI";
const QByteArray lapsiValmis = QByteArrayLiteral("peruttu ja vapaa\n");
} // namespace

TEST_F(Sanetesti, LapsiPeruuSkannauksiaJaVaihtaaLokaalin)
{
    if (!qEnvironmentVariableIsSet(peruvaLapsi))
        GTEST_SKIP() << "runs only as the child of PeruttuSkannausEiJataLukkojaKiinni";
    asetaTestiskanneri(pienissäPaloissa);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const Peruttu kesken = peruEnsimmäisellä();
        ASSERT_FALSE(kesken.kuva);
        ASSERT_EQ(kesken.raportteja, 1);
    }
    // newlocale() takes the locale lock for writing.
    const locale_t lokaali = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    ASSERT_NE(lokaali, locale_t(nullptr));
    freelocale(lokaali);
    std::fwrite(lapsiValmis.constData(), 1, size_t(lapsiValmis.size()), stdout);
    std::fflush(stdout);
}

TEST_F(Sanetesti, PeruttuSkannausEiJataLukkojaKiinni)
{
    QProcess lapsi;
    QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
    ympäristö.insert(QString::fromLatin1(peruvaLapsi), QStringLiteral("1"));
    lapsi.setProcessEnvironment(ympäristö);
    lapsi.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lapsi.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Sanetesti.LapsiPeruuSkannauksiaJaVaihtaaLokaalin")});
    const bool päättyi = lapsi.waitForFinished(Odotus::raja);
    if (!päättyi) {
        lapsi.kill();
        lapsi.waitForFinished(Odotus::raja);
    }
    const QByteArray tuloste = lapsi.readAllStandardOutput();
    ASSERT_TRUE(päättyi) << "the child hung after cancelled scans:\n" << tuloste.constData();
    EXPECT_EQ(lapsi.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lapsi.exitCode(), 0) << tuloste.constData();
    EXPECT_TRUE(tuloste.contains(lapsiValmis)) << tuloste.constData();
}

// Each status in a process of its own: after a failed read the test backend
// now and then hangs closing the scanner, which then keeps the library. The
// error must reach the caller all the same.
struct Skannerivirhe {
    const char* tila;
    const char* viesti;
};

class Skannerivirheet : public Sanetesti, public ::testing::WithParamInterface<Skannerivirhe> {};

TEST_P(Skannerivirheet, KerrotaanKayttajanKielella)
{
    asetaTestiskanneri(QByteArray("read-status-code \"") + GetParam().tila + "\"\n");
    try {
        // A page small enough for the scanner's reader to have sent it all
        // before the error ends the scan.
        skannaa({.tarkkuus = 25, .leveysMm = 10, .korkeusMm = 10});
        ADD_FAILURE() << "no error";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QString::fromUtf8(GetParam().viesti));
        EXPECT_TRUE(virhe.ohje());
    }
}

INSTANTIATE_TEST_SUITE_P(Sanetesti, Skannerivirheet,
                         ::testing::Values(Skannerivirhe{"SANE_STATUS_JAMMED", "Paperi on juuttunut skanneriin."},
                                           Skannerivirhe{"SANE_STATUS_NO_DOCS", "Skannerissa ei ole paperia."},
                                           Skannerivirhe{"SANE_STATUS_IO_ERROR", "Skannaus epäonnistui."}),
                         [](const ::testing::TestParamInfo<Skannerivirhe>& tapaus) {
                             return std::string(tapaus.param.tila).substr(sizeof("SANE_STATUS_") - 1);
                         });

TEST_F(Sanetesti, PuuttuvaSkanneriKerrotaanKayttajanKielella)
{
    try {
        std::atomic_bool peruttu{false};
        skanneri.skannaa(QStringLiteral("test:7"), {.tarkkuus = 50}, {}, peruttu);
        ADD_FAILURE() << "no error";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Skanneria ei löytynyt."));
    }
}

// A backend that hangs inside a call (SANE's test backend sometimes never
// returns from sane_cancel() after a failed read) keeps the library: others
// are told it is busy instead of waiting for ever, and the application's end
// leaves it rather than hanging.
TEST(SaneIstunto, JumittunutKutsuEiPidataMuitaEikaLopetusta)
{
    std::promise<void> otettu;
    std::promise<void> vapauta;
    std::thread pitäjä([&otettu, vapautus = vapauta.get_future()] {
        const SaneIstunto::Käyttö käyttö = SaneIstunto::ota();
        otettu.set_value();
        vapautus.wait();
    });
    otettu.get_future().wait();
    const SaneIstunto::Käyttö toinen = SaneIstunto::ota(std::chrono::milliseconds(0));
    EXPECT_TRUE(toinen.varattu);
    EXPECT_FALSE(toinen.valmis);
    EXPECT_FALSE(toinen.pitää());
    EXPECT_FALSE(SaneIstunto::lopetaEnintään(std::chrono::milliseconds(0)));
    vapauta.set_value();
    pitäjä.join();
    EXPECT_TRUE(SaneIstunto::lopetaEnintään(std::chrono::milliseconds(0)));
}

// A scan closes its scanner on a thread of its own, which then lets the
// library go.
TEST(SaneIstunto, ToiselleSaikeelleAnnettuKayttoVapautuuSiella)
{
    SaneIstunto::Käyttö käyttö = SaneIstunto::ota();
    ASSERT_TRUE(käyttö.pitää());
    std::thread([siirretty = std::move(käyttö)] { EXPECT_TRUE(siirretty.pitää()); }).join();
    EXPECT_FALSE(käyttö.pitää());
    EXPECT_TRUE(SaneIstunto::ota(std::chrono::milliseconds(0)).pitää());
}

// The backends, loaded later, find the program's own cancellation type; any
// other caller still gets the asynchronous cancellation it asks for.
TEST(SanePeruutus, TaustaosatLoytavatOhjelmanOmanJaMuutSaavatPyytamansa)
{
    EXPECT_TRUE(SanePeruutus::lykätty());
    int asetus = -1;
    int edellinen = -1;
    std::thread([&] {
        asetus = pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);
        pthread_setcanceltype(PTHREAD_CANCEL_DEFERRED, &edellinen);
    }).join();
    EXPECT_EQ(asetus, 0);
    EXPECT_EQ(edellinen, PTHREAD_CANCEL_ASYNCHRONOUS);
}
