// One keystroke in the editor window, the whole path: the key event on the
// song page, the note entered through the editor, the song written as an
// undo step, the state clamped, the page laid out again and its visible part
// painted. Songs of 50, 200 and 1000 bars with lyrics and chords, with one
// and with four tracks; a note is typed and deleted in turn so that the song
// keeps its size.

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/sivunohjaus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

void paina(QWidget& sivu, int koodi, const QString& teksti)
{
    QKeyEvent painallus(QEvent::KeyPress, koodi, Qt::NoModifier, teksti);
    QCoreApplication::sendEvent(&sivu, &painallus);
}

// Arguments: bars, tracks.
void näppäinpainallus(benchmark::State& tila)
{
    SarvuDokumentti arvo;
    arvo.tiedosto.kappale = suuriKappale(int(tila.range(0)), int(tila.range(1)));
    Dokumentti dokumentti(arvo);
    Kappalesivu sivu;
    EditoriOhjain ohjain(dokumentti);
    new Sivunohjaus(ohjain, sivu);
    QObject::connect(&dokumentti, &Dokumentti::kappaleMuuttui, &sivu,
                     [&] { sivu.naytaKappale(dokumentti.kappale()); });
    sivu.naytaKappale(dokumentti.kappale());
    sivu.resize(1100, 760);
    sivu.show();
    QCoreApplication::processEvents();
    Muokkaustila alku = ohjain.tila();
    alku.paneeli = Paneeli::sävelet;
    alku.kohdistin = Kohdistin{int(tila.range(0)) / 2, 4};
    ohjain.asetaTila(alku);

    bool lisää = true;
    for (auto _ : tila) {
        if (lisää)
            paina(sivu, Qt::Key_C, QStringLiteral("c"));
        else
            paina(sivu, Qt::Key_Backspace, QString());
        lisää = !lisää;
        const QPixmap kuva = sivu.viewport()->grab();
        benchmark::DoNotOptimize(kuva);
    }
    tila.counters["kumousaskelia"] = double(dokumentti.historia().count());
}
BENCHMARK(näppäinpainallus)
    ->ArgNames({"tahteja", "raitoja"})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({1000, 1})
    ->Args({50, 4})
    ->Args({200, 4})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
