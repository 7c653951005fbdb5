// The editable page of the editor window: one keystroke in the song's title
// field (the song written as an undo step joined to the typing before it, the
// page laid out again and its visible part painted) and one step of the zoom
// with Ctrl and the wheel (laid out at the new scale, the point under the
// pointer kept). Songs of 50, 200 and 1000 bars with lyrics and chords, with
// one and with four tracks.

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/muokattavasivu.h"
#include "Tessivo/editori/sivunohjaus.h"
#include "Tessivo/editori/zoomausohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A window's page with its editor, as the document window puts them together.
struct Sivu {
    Dokumentti dokumentti;
    EditoriOhjain ohjain{dokumentti};
    Kappalesivu sivu;
    MuokattavaSivu* muokattava;

    explicit Sivu(const Kappale& kappale) : dokumentti(arvo(kappale))
    {
        new Sivunohjaus(ohjain, sivu);
        muokattava = new MuokattavaSivu(dokumentti, ohjain, sivu);
        new ZoomausOhjain(sivu);
        QObject::connect(&dokumentti, &Dokumentti::kappaleMuuttui, &sivu,
                         [this] { sivu.naytaKappale(dokumentti.kappale()); });
        sivu.naytaKappale(dokumentti.kappale());
        sivu.resize(1100, 760);
        sivu.show();
        QCoreApplication::processEvents();
    }
    static SarvuDokumentti arvo(const Kappale& kappale)
    {
        SarvuDokumentti a;
        a.tiedosto.kappale = kappale;
        return a;
    }
};

// Arguments: bars, tracks.
void otsikonNäppäin(benchmark::State& tila)
{
    Sivu s(suuriKappale(int(tila.range(0)), int(tila.range(1))));
    QLineEdit* nimi = s.muokattava->kentta(Otsikkokenttä::nimi);
    bool lisää = true;
    for (auto _ : tila) {
        QKeyEvent painallus(QEvent::KeyPress, lisää ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                            lisää ? QStringLiteral("a") : QString());
        QCoreApplication::sendEvent(nimi, &painallus);
        lisää = !lisää;
        const QPixmap kuva = s.sivu.viewport()->grab();
        benchmark::DoNotOptimize(kuva);
    }
}

void zoomausaskel(benchmark::State& tila)
{
    Sivu s(suuriKappale(int(tila.range(0)), int(tila.range(1))));
    const QPoint kohta(500, 300);
    bool suurenna = true;
    for (auto _ : tila) {
        QWheelEvent rulla(kohta, s.sivu.viewport()->mapToGlobal(kohta), QPoint(), QPoint(0, suurenna ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.sivu.viewport(), &rulla);
        suurenna = !suurenna;
        const QPixmap kuva = s.sivu.viewport()->grab();
        benchmark::DoNotOptimize(kuva);
    }
}

void koot(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tahteja", "raitoja"});
    for (const int raitoja : {1, 4})
        for (const int tahteja : {50, 200, 1000})
            b->Args({tahteja, raitoja});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(otsikonNäppäin)->Apply(koot);
BENCHMARK(zoomausaskel)->Apply(koot);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
