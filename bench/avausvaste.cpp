// Opening the largest songs a file may hold as the user opens one: the file
// read on a worker, its window built, its page laid out at the window's
// width and painted, and the busy window gone. Meanwhile the busy window's
// Cancel must answer, so beside the time from the open to the painted page
// ("the measured time") the program reports "pisin_pysähdys_ms": the longest
// time the event loop stood still, which is how long a click on Cancel or a
// repaint could wait at most. Songs of 10 000 bars of quarters under
// syllables `tavussa` letters long that never repeat, saved as a file first.
// One round each: the next would find every width remembered.
//
// Then the first edit after such an opening: Transpose (Ctrl+Shift+Up) on
// the largest song of eighths a file may hold, under syllables of 180 ASCII
// letters (the longest that 100 000 eighths fit into a file with), opened
// from its file as above; timed from the key to the painted
// page, and its Undo the same way ("kumous_ms"); "Mt" is the file's size.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/joutilaisuus.h"
#include "bench/nappainaika.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using Kello = std::chrono::steady_clock;

// The song saved in `kansio` as a file, its path; none, with the benchmark
// stopped, when it could not be saved.
std::optional<QString> tallennettu(benchmark::State& tila, const QTemporaryDir& kansio, const Kappale& kappale)
{
    const QString polku = kansio.filePath(QStringLiteral("pitkat.sarvut.json"));
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly) || !f.write(Sarvutiedosto(kappale).kirjoita())) {
        tila.SkipWithError("the song could not be saved");
        return std::nullopt;
    }
    return polku;
}

// Runs the event loop until the application has opened what it was asked
// to; whether one window holds the song of `tahteja` bars then.
bool odotaAvausta(const TessivoApp& app, qsizetype tahteja)
{
    // The loop sleeps between events, as the application's own does: with a
    // time limit processEvents() would not wait, and on one core its spinning
    // would take the worker's time. A timer wakes it to look at the limit.
    QTimer herätys;
    herätys.start(50);
    const QDeadlineTimer raja(std::chrono::minutes(10));
    while ((app.ikkunat().isEmpty() || app.avataan()) && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return app.ikkunat().size() == 1 && app.ikkunat().front()->dokumentti().kappale().tahdit.size() == tahteja;
}

void avaus(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    QTemporaryDir kansio;
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio.filePath(QStringLiteral("palautus"))));
    const std::optional<QString> polku =
        tallennettu(tila, kansio, pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .kesto = Kesto::neljäsosa}));
    if (!polku)
        return;
    double pisin = 0;
    for (auto _ : tila) {
        TessivoApp app;
        // A timer every few milliseconds: the gaps between its runs, less
        // that interval, are the loop's stops. (One of zero time would keep
        // the main thread busy, and on one core take half of it from the
        // worker that lays the page out.)
        constexpr int väli = 5;
        auto edellinen = Kello::now();
        QTimer kierros;
        kierros.setTimerType(Qt::PreciseTimer);
        kierros.setInterval(väli);
        QObject::connect(&kierros, &QTimer::timeout, [&] {
            const auto nyt = Kello::now();
            pisin = std::max(pisin, std::chrono::duration<double, std::milli>(nyt - edellinen).count() - väli);
            edellinen = nyt;
        });
        kierros.start();
        const auto alku = Kello::now();
        app.avaa(*polku);
        const bool avattu = odotaAvausta(app, 10'000);
        tila.SetIterationTime(std::chrono::duration<double>(Kello::now() - alku).count());
        kierros.stop();
        if (!avattu)
            tila.SkipWithError("the song did not open");
        app.lopeta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    tila.counters["pisin_pysähdys_ms"] = pisin;
    Palautuskopiot::asetaJaettu(nullptr);
}
BENCHMARK(avaus)->ArgName("tavussa")->Arg(100)->Arg(550)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void transponointiAvattua(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    QTemporaryDir kansio;
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio.filePath(QStringLiteral("palautus"))));
    const Kappale kappale = pitkätavuinenKappale({.tavunPituus = 180, .ylennetyt = true, .ascii = true});
    const qint64 tavuja = Sarvutiedosto(kappale).tiiviinKoko();
    tila.counters["Mt"] = double(tavuja) / (1024 * 1024);
    if (tavuja > Sarvutiedosto::enintäänTavuja) {
        tila.SkipWithError("the song is larger than a file may be");
        return;
    }
    const std::optional<QString> polku = tallennettu(tila, kansio, kappale);
    if (!polku)
        return;
    double kumous = 0;
    for (auto _ : tila) {
        TessivoApp app;
        app.avaa(*polku);
        if (!odotaAvausta(app, 10'000)) {
            tila.SkipWithError("the song did not open");
            break;
        }
        DokumenttiIkkuna& ikkuna = *app.ikkunat().front();
        ikkuna.activateWindow();
        if (!QTest::qWaitForWindowActive(&ikkuna)) {
            tila.SkipWithError("the song window did not become active");
            break;
        }
        ikkuna.sivu()->setFocus();
        odotaJoutilaisuutta();
        const Maalauslaskuri laskuri(*ikkuna.sivu()->viewport());
        Kello::duration siirto{}, kumottu{};
        if (!transponoiJaKumoa(tila, ikkuna, laskuri, ikkuna.dokumentti().historia(), siirto, kumottu))
            break;
        tila.SetIterationTime(std::chrono::duration<double>(siirto).count());
        kumous += std::chrono::duration<double, std::milli>(kumottu).count();
        app.lopeta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    tila.counters["kumous_ms"] = benchmark::Counter(kumous, benchmark::Counter::kAvgIterations);
    Palautuskopiot::asetaJaettu(nullptr);
}
BENCHMARK(transponointiAvattua)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
