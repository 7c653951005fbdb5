// A note key in the song window, from the press to the painted page: the
// whole window as the application opens it (toolbar, palettes, remarks
// button, track tabs, bar layer, first-use hint, notices), the key sent to
// the window as the windowing system delivers it (shortcut override first,
// then the focused page), and the events processed until the page has
// painted: every slot, every queued call and zero-delay timer the window
// runs before it paints. Songs of 200 and 1000 bars with Finnish lyrics and
// changing chords, with one and with four tracks; the cursor stands at the
// end, and each note is undone (outside the measured time) so that the song
// keeps its size. Beside it a note dragged within the last bar and dropped
// at its end, as the bar layer takes a drop.
//
// The measured time is wall-clock time from the press to the first paint of
// the page; "perässä_ms" is what the window still does after that paint,
// before it is idle again (the next key waits for it). Last, Transpose and
// its Undo on the largest song a file may hold.

#include "SarvuYdin/malli/sointumerkki.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/ikkunapalvelut.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/tahtitaso/tahtikerros.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tests/tuki/joutilaisuus.h"
#include "Tessivo/tests/tuki/tyhjatpalvelut.h"
#include "bench/maalauslaskuri.h"
#include "bench/nappainaika.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace {

using Kello = std::chrono::steady_clock;

// A song as a class sings it: the melody's notes carry the syllables of a
// Finnish text, word by word, and the chords change twice a bar.
Kappale laulu(int tahteja, int raitoja)
{
    Kappale k = suuriKappale(tahteja, raitoja);
    static const QStringList sanat = QStringLiteral(
        "tuik-ki tuik-ki täh-ti-nen mi-kä lie-net ar-vaa-nen kau-ka-na sä tai-vaal-la tim-man-tin lail-la "
        "lois-tat-te il-ta-lau-lu kul-kee hil-jaa yli nu-kah-ta-neen maan ja lap-si kuun-te-lee")
                                        .split(u' ');
    QStringList tavut;
    QList<bool> jatkuu;
    for (const QString& sana : sanat) {
        const QStringList osat = sana.split(u'-');
        for (int i = 0; i < osat.size(); ++i) {
            tavut.append(osat.at(i));
            jatkuu.append(i + 1 < osat.size());
        }
    }
    const QStringList merkit{QStringLiteral("C"), QStringLiteral("Am"), QStringLiteral("F"), QStringLiteral("G7"),
                             QStringLiteral("Dm"), QStringLiteral("E7"), QStringLiteral("Fmaj7"), QStringLiteral("G")};
    qsizetype tavu = 0;
    for (int i = 0; i < k.tahdit.size(); ++i) {
        Tahti& t = k.tahdit[i];
        for (Tapahtuma& e : t.tapahtumat) {
            e.asetaTavu(tavut.at(tavu % tavut.size()), jatkuu.at(tavu % tavut.size()));
            ++tavu;
        }
        t.soinnut.clear();
        for (const int isku : {0, 2})
            t.soinnut.append(Tahdinsointu{double(isku), *sointuMerkistä(merkit.at((2 * i + isku / 2) % merkit.size()))});
    }
    return k;
}

// A song window as the application opens it, shown and active, scrolled to
// the song's end where the cursor is.
struct Ikkuna {
    TyhjatPalvelut palvelut;
    QPointer<DokumenttiIkkuna> ikkuna;
    std::unique_ptr<Maalauslaskuri> laskuri;

    explicit Ikkuna(const Kappale& kappale)
    {
        SarvuDokumentti arvo;
        arvo.tiedosto.kappale = kappale;
        ikkuna = new DokumenttiIkkuna(palvelut, new Dokumentti(arvo));
        ikkuna->show();
        ikkuna->activateWindow();
        if (!QTest::qWaitForWindowExposed(ikkuna) || !QTest::qWaitForWindowActive(ikkuna))
            qFatal("the song window did not come on screen");
        odotaJoutilaisuutta();
        Kappalesivu* sivu = ikkuna->sivu();
        sivu->setFocus();
        sivu->verticalScrollBar()->setValue(sivu->verticalScrollBar()->maximum());
        odotaJoutilaisuutta();
        laskuri = std::make_unique<Maalauslaskuri>(*sivu->viewport());
    }
    ~Ikkuna()
    {
        laskuri.reset();
        if (ikkuna) {
            ikkuna->suljeKysymättä();
            delete ikkuna;
        }
    }

    Dokumentti& dokumentti() const { return ikkuna->dokumentti(); }
    QUndoStack& historia() const { return ikkuna->dokumentti().historia(); }

    // The edit undone, the window idle and painted again.
    void kumoa() const
    {
        historia().undo();
        odotaJoutilaisuutta();
    }
};

// Arguments: bars, tracks.
void nuottinäppäin(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Ikkuna s(laulu(int(tila.range(0)), int(tila.range(1))));
    QWindow* ikkuna = s.ikkuna->windowHandle();
    const qsizetype tahteja = s.dokumentti().kappale().tahdit.size();
    double perässä = 0;
    long maalaamatta = 0;
    for (auto _ : tila) {
        const int askelia = s.historia().index();
        const long maalattuja = s.laskuri->maalauksia;
        const auto alku = Kello::now();
        QTest::keyClick(ikkuna, Qt::Key_C, Qt::NoModifier);
        if (!odotaMaalausta(*s.laskuri, maalattuja))
            ++maalaamatta;
        const auto maalattu = Kello::now();
        odotaJoutilaisuutta();
        perässä += std::chrono::duration<double, std::milli>(Kello::now() - maalattu).count();
        tila.SetIterationTime(std::chrono::duration<double>(maalattu - alku).count());
        if (s.historia().index() != askelia + 1)
            tila.SkipWithError("the key entered no note");
        s.kumoa();
    }
    tila.counters["perässä_ms"] = benchmark::Counter(perässä, benchmark::Counter::kAvgIterations);
    tila.counters["maalaamatta"] = double(maalaamatta);
    tila.counters["tahteja"] = double(tahteja);
}

// A note of the last bar dragged to its end and dropped there. Arguments: bars, tracks.
void nuotinPudotus(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Ikkuna s(laulu(int(tila.range(0)), int(tila.range(1))));
    auto* taso = s.ikkuna->findChild<Tahtitaso*>();
    if (!taso) {
        tila.SkipWithError("no bar layer");
        return;
    }
    const int viimeinen = int(s.dokumentti().kappale().tahdit.size()) - 1;
    double perässä = 0;
    for (auto _ : tila) {
        const Tahtikerros* kerros = taso->kerros(viimeinen);
        if (!kerros) {
            tila.SkipWithError("the last bar is not laid out");
            break;
        }
        const QRectF alue = kerros->alue();
        const QPointF kohta(alue.right() - 2, alue.top() + 10 * kerros->mittakaava());
        QMimeData tiedot;
        tiedot.setText(QStringLiteral("sarvut-sävel:%1:0").arg(viimeinen));
        const int askelia = s.historia().index();
        const long maalattuja = s.laskuri->maalauksia;
        const auto alku = Kello::now();
        QDragEnterEvent sisään(kohta.toPoint(), Qt::MoveAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(taso, &sisään);
        QDragMoveEvent liike(kohta.toPoint(), Qt::MoveAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(taso, &liike);
        QDropEvent pudotus(kohta, Qt::MoveAction, &tiedot, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(taso, &pudotus);
        odotaMaalausta(*s.laskuri, maalattuja);
        const auto maalattu = Kello::now();
        odotaJoutilaisuutta();
        perässä += std::chrono::duration<double, std::milli>(Kello::now() - maalattu).count();
        tila.SetIterationTime(std::chrono::duration<double>(maalattu - alku).count());
        if (!pudotus.isAccepted() || s.historia().index() != askelia + 1) {
            tila.SkipWithError("the drop moved no note");
            break;
        }
        s.kumoa();
    }
    tila.counters["perässä_ms"] = benchmark::Counter(perässä, benchmark::Counter::kAvgIterations);
}

void koot(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tahteja", "raitoja"});
    for (const int raitoja : {1, 4})
        for (const int tahteja : {200, 1000})
            b->Args({tahteja, raitoja});
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(nuottinäppäin)->Apply(koot);
BENCHMARK(nuotinPudotus)->Apply(koot);

// Transpose (Ctrl+Shift+Up) on the largest song a file may hold, 10 000 bars
// of eighths each under a syllable `tavussa` letters long that never repeats
// (193 letters is about the longest such a file holds; its notes are raised,
// so that the song transposed up is no larger a file, or the window would
// refuse it): every note and the whole page change. Timed from the key to the painted page; its Undo,
// timed the same way, is "kumous_ms". The window has transposed once before
// the timing starts; the first Transpose after opening is
// transponointiAvattua.
void transponointi(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Ikkuna s(pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .ylennetyt = tila.range(1) != 0}));
    Kello::duration siirto{}, kumottu{};
    if (!transponoiJaKumoa(tila, *s.ikkuna, *s.laskuri, s.historia(), siirto, kumottu))
        return;
    double kumous = 0;
    for (auto _ : tila) {
        if (!transponoiJaKumoa(tila, *s.ikkuna, *s.laskuri, s.historia(), siirto, kumottu))
            break;
        tila.SetIterationTime(std::chrono::duration<double>(siirto).count());
        kumous += std::chrono::duration<double, std::milli>(kumottu).count();
    }
    tila.counters["kumous_ms"] = benchmark::Counter(kumous, benchmark::Counter::kAvgIterations);
}
void transponoitavat(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tavussa", "ylennetyt"});
    for (const int tavussa : {2, 27, 160})
        b->Args({tavussa, 0});
    b->Args({193, 1});
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(transponointi)->Apply(transponoitavat);

// The first Transpose right after the window has opened the song, and its
// Undo ("kumous_ms"): what a teacher meets first. One round, a new window:
// the next Transpose in the same window is transponointi.
void transponointiAvattua(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    const Kappale kappale =
        pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .ylennetyt = tila.range(1) != 0});
    double kumous = 0;
    for (auto _ : tila) {
        tila.PauseTiming();
        Ikkuna s(kappale);
        tila.ResumeTiming();
        Kello::duration siirto{}, kumottu{};
        if (!transponoiJaKumoa(tila, *s.ikkuna, *s.laskuri, s.historia(), siirto, kumottu))
            break;
        tila.SetIterationTime(std::chrono::duration<double>(siirto).count());
        kumous += std::chrono::duration<double, std::milli>(kumottu).count();
    }
    tila.counters["kumous_ms"] = benchmark::Counter(kumous, benchmark::Counter::kAvgIterations);
}
BENCHMARK(transponointiAvattua)
    ->ArgNames({"tavussa", "ylennetyt"})
    ->Args({160, 0})
    ->Args({193, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Opening the largest songs of quarters under long syllables that never
// repeat, `tavussa` letters each: the window built as the application builds
// it, shown, laid out and painted, with a measurer that has measured none of
// the song's texts yet, as when the song is opened. One round: the next
// would find every width remembered.
void avaus(benchmark::State& tila)
{
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    const Kappale kappale =
        pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .kesto = Kesto::neljäsosa});
    for (auto _ : tila) {
        const auto alku = Kello::now();
        Ikkuna s(kappale);
        tila.SetIterationTime(std::chrono::duration<double>(Kello::now() - alku).count());
        if (s.dokumentti().kappale().tahdit.size() != kappale.tahdit.size())
            tila.SkipWithError("the window holds another song");
    }
}
BENCHMARK(avaus)->ArgName("tavussa")->Arg(100)->Arg(550)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QApplication>(argc, argv);
}
