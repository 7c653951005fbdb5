// One display frame of the presentation window, the whole path: the
// controller's update on the device clock, the karaoke rows following it
// (ball, highlighted event, a row change now and then) and the window
// repainted with raster painting where it changed, at 1280 × 800 and at
// 3840 × 2160; beside it the worst frame, the whole window painted (as while
// the rows glide to the next row). The song has 300 bars with lyrics, four
// tracks and a chord on every beat.

#include "SarvuSoitin/soitin/koskettimenlainaus.h"
#include "SarvuSoitin/soitin/toistolaite.h"
#include "Tessivo/esitys/esikuuntelu.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/esitys/hereillapito.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A device whose clock moves one display frame per update.
class Kehyslaite final : public Toistolaite {
public:
    double nykyhetki() const override { return nyt; }
    int toistokerta() const override { return kerta; }
    double soita(const Aikajana&, Toistoäänet) override { return nyt; }
    void pysäytä() override {}
    double kello(double isäntäaika) const override { return isäntäaika; }

    double nyt = 0;
    int kerta = 0;
};

// Counts the window's repaints.
class Maalauslaskuri final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* tapahtuma) override
    {
        if (tapahtuma->type() == QEvent::Paint)
            ++maalauksia;
        return false;
    }
    long maalauksia = 0;
};

class Hiljainen final : public Esikuuntelu, public Hereilläpito, public Koskettimenlainaus {
public:
    void soita(int) override {}
    void päästä(int) override {}
    void soitaSävel(int) override {}
    int aloita(const QString&) override { return 1; }
    void lopeta(int) override {}
    QUuid lainaa(Lainaaja) override { return QUuid::createUuid(); }
    void palauta(const QUuid&) override {}
};

// Arguments: width and height of the window.
void kehys(benchmark::State& tila, bool kokonaan)
{
    Kehyslaite laite;
    Hiljainen hiljainen;
    Kappale k = suuriKappale();
    k.tahdit.resize(300);
    double kello = 0;
    EsitysNakyma ikkuna(EsitysPyyntö::uusi(k, 150),
                        {.soitin = &laite,
                         .kosketin = &hiljainen,
                         .käynnistäMidi = [] {},
                         .esikuuntelu = &hiljainen,
                         .hereillä = &hiljainen,
                         .kello = [&kello] { return kello; }});
    ikkuna.setAttribute(Qt::WA_DeleteOnClose, false);
    ikkuna.resize(int(tila.range(0)), int(tila.range(1)));
    ikkuna.show();
    QCoreApplication::processEvents();
    ikkuna.ohjain().asetaEsisyöttö(false);
    ikkuna.ohjain().soita();
    // As a 24-bit screen's backing store is.
    QImage kuva(ikkuna.size(), QImage::Format_RGB32);
    Maalauslaskuri laskuri;
    ikkuna.installEventFilter(&laskuri);
    const double alku = laite.nyt;
    long kehyksiä = 0;
    for (auto _ : tila) {
        // Three minutes of frames, then the same again.
        laite.nyt = alku + double(kehyksiä++ % 10800) / 60;
        kello = laite.nyt;
        ikkuna.kehys();
        if (kokonaan) {
            QPainter piirtäjä(&kuva);
            ikkuna.render(&piirtäjä);
        } else {
            // The window's own repaint of what changed, into its backing store.
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(kuva.constBits());
    }
    tila.counters["soi"] = ikkuna.ohjain().tila() == Esitysohjain::Tila::soi ? 1 : 0;
    tila.counters["pallo"] = ikkuna.ohjain().pallo() ? 1 : 0;
    tila.counters["maalauksia/kehys"] = double(laskuri.maalauksia) / double(std::max<long>(kehyksiä, 1));
    ikkuna.close();
}

} // namespace

BENCHMARK_CAPTURE(kehys, muuttunut, false)->Args({1280, 800})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(kehys, kokonaan, true)->Args({1280, 800})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
