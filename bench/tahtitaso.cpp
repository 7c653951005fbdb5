// One click on the bar layer of a 300-bar page, the whole path: the event on
// the layer, the hit test of the bar and its lane or chord place, the editor
// state written, and the visible part of the page painted; and one chord
// dropped on a chord place, which also writes the song as an undo step and
// lays the page out again. A display frame is 16.7 ms.

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/sivunohjaus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

struct Sivu {
    Dokumentti dokumentti;
    QWidget ikkuna;
    Kappalesivu* sivu = new Kappalesivu(&ikkuna);
    EditoriOhjain ohjain{dokumentti};
    Tahtitaso* taso = nullptr;

    explicit Sivu(int tahteja) : dokumentti(arvo(tahteja))
    {
        new Sivunohjaus(ohjain, *sivu);
        QObject::connect(&dokumentti, &Dokumentti::kappaleMuuttui, sivu,
                         [this] { sivu->naytaKappale(dokumentti.kappale()); });
        sivu->naytaKappale(dokumentti.kappale());
        auto* toiminnot = new Tahtitoiminnot(ikkuna, Muokkaussidos(dokumentti, ohjain), Järjestelmänleikepöytä::jaettu());
        taso = new Tahtitaso(*sivu, *toiminnot);
        ikkuna.resize(1100, 760);
        sivu->resize(1100, 760);
        ikkuna.show();
        QCoreApplication::processEvents();
    }

    static SarvuDokumentti arvo(int tahteja)
    {
        SarvuDokumentti a;
        a.tiedosto.kappale = suuriKappale();
        a.tiedosto.kappale.tahdit.resize(tahteja);
        a.tiedosto.kappale.raidat.reset();
        for (Tahti& t : a.tiedosto.kappale.tahdit)
            t.lisäraidat.reset();
        return a;
    }

    // A point in the middle of the page's visible bars: in bar `tahti` at (x, y) layout points.
    QPointF kohta(int tahti, double x, double y) const
    {
        const Tahtikerros* k = taso->kerros(tahti);
        return k->alue().topLeft() + QPointF(x, y) * k->mittakaava();
    }

    void napsauta(QPointF piste)
    {
        QMouseEvent alas(QEvent::MouseButtonPress, piste, taso->mapToGlobal(piste), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(taso, &alas);
        QMouseEvent ylös(QEvent::MouseButtonRelease, piste, taso->mapToGlobal(piste), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(taso, &ylös);
    }
};

void napautus(benchmark::State& tila)
{
    Sivu s(int(tila.range(0)));
    const Tahtiasettelu& t = s.taso->kerros(2)->tahti();
    const QPointF tapahtumat[2] = {
        s.kohta(2, t.paikat.at(0).x + 4, t.sävelraitaY.value_or(0) + 21),
        s.kohta(2, t.paikat.last().x + 4, t.sävelraitaY.value_or(0) + 21)};
    int i = 0;
    for (auto _ : tila) {
        s.napsauta(tapahtumat[i++ % 2]);
        const QPixmap kuva = s.sivu->viewport()->grab();
        benchmark::DoNotOptimize(kuva);
    }
}
BENCHMARK(napautus)->ArgNames({"tahteja"})->Arg(300)->Unit(benchmark::kMillisecond);

void sointuPudotetaan(benchmark::State& tila)
{
    Sivu s(int(tila.range(0)));
    const Tahtiasettelu& t = s.taso->kerros(2)->tahti();
    const QPointF paikka = s.kohta(2, t.xIskulla(1) + 2, t.sointuraitaY + 10);
    const QString soinnut[2] = {QStringLiteral("F#m7"), QStringLiteral("Bb")};
    int i = 0;
    for (auto _ : tila) {
        s.taso->pudotus({soinnut[i++ % 2]}, paikka);
        const QPixmap kuva = s.sivu->viewport()->grab();
        benchmark::DoNotOptimize(kuva);
    }
    tila.counters["kumousaskelia"] = double(s.dokumentti.historia().count());
}
BENCHMARK(sointuPudotetaan)->ArgNames({"tahteja"})->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
