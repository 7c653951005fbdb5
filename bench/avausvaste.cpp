// Opening the largest songs a file may hold as the user opens one: the file
// read on a worker, its window built, its page laid out at the window's
// width and painted, and the busy window gone. Meanwhile the busy window's
// Cancel must answer, so beside the time from the open to the painted page
// ("the measured time") the program reports "pisin_pysähdys_ms": the longest
// time the event loop stood still, which is how long a click on Cancel or a
// repaint could wait at most. Songs of 10 000 bars of quarters under
// syllables `tavussa` letters long that never repeat, saved as a file first.
// One round each: the next would find every width remembered.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace {

using Kello = std::chrono::steady_clock;

void avaus(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    QTemporaryDir kansio;
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio.filePath(QStringLiteral("palautus"))));
    const QString polku = kansio.filePath(QStringLiteral("pitkat.sarvut.json"));
    {
        QFile f(polku);
        if (!f.open(QIODevice::WriteOnly)
            || !f.write(Sarvutiedosto(pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .kesto = Kesto::neljäsosa}))
                            .kirjoita())) {
            tila.SkipWithError("the song could not be saved");
            return;
        }
    }
    double pisin = 0;
    for (auto _ : tila) {
        TessivoApp app;
        // A zero-time timer runs on every turn of the event loop: the gaps
        // between its runs are the loop's stops.
        auto edellinen = Kello::now();
        QTimer kierros;
        kierros.setInterval(0);
        QObject::connect(&kierros, &QTimer::timeout, [&] {
            const auto nyt = Kello::now();
            pisin = std::max(pisin, std::chrono::duration<double, std::milli>(nyt - edellinen).count());
            edellinen = nyt;
        });
        kierros.start();
        const auto alku = Kello::now();
        app.avaa(polku);
        const QDeadlineTimer raja(std::chrono::minutes(10));
        while ((app.ikkunat().isEmpty() || app.avataan()) && !raja.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        tila.SetIterationTime(std::chrono::duration<double>(Kello::now() - alku).count());
        kierros.stop();
        if (app.ikkunat().size() != 1 || app.ikkunat().front()->dokumentti().kappale().tahdit.size() != 10'000)
            tila.SkipWithError("the song did not open");
        app.lopeta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    tila.counters["pisin_pysähdys_ms"] = pisin;
    Palautuskopiot::asetaJaettu(nullptr);
}
BENCHMARK(avaus)->ArgName("tavussa")->Arg(100)->Arg(550)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
