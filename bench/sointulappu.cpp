// Reading a chord sheet from text, as the chord-sheet preview does on every
// keystroke: 200 and 2 000 lines of chords over lyrics, ChordPro lines and
// progressions; and one ChordPro line of thousands of chords in one word,
// whose cost must grow linearly with its length.

#include "SarvuTuonti/tuonti/sointulappu.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QString sointulappu(int rivejä)
{
    QString teksti = QStringLiteral("{title: Pitkä laulu}\n{artist: Trad.}\n\n");
    for (int i = 0; teksti.count(u'\n') < rivejä; ++i) {
        switch (i % 4) {
        case 0:
            teksti += QStringLiteral("G       C        D7      G\nTuuli kulkee pellon yli, kukat nyökkää hiljaa\n");
            break;
        case 1:
            teksti += QStringLiteral("[Am]Sinä olet [F]valo ja [C]minä [G]varjo vain\n");
            break;
        case 2:
            teksti += QStringLiteral("| C Am | F G7 | - | C |\n");
            break;
        default:
            teksti += QStringLiteral("\n[Kertosäe]\n");
            break;
        }
    }
    return teksti;
}

void tuonti(benchmark::State& tila)
{
    const QString teksti = sointulappu(int(tila.range(0)));
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
}
BENCHMARK(tuonti)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void pitkäChordProRivi(benchmark::State& tila)
{
    const QString rivi = QStringLiteral("[C]la").repeated(int(tila.range(0)));
    for (auto _ : tila) {
        const Sointulappu::ChordProRivi r = Sointulappu::chordProRivi(rivi);
        Kappale kappale;
        kappale.laji = Kappalelaji::sointulehti;
        Sointulappu::lisääRivi(r.sanat, r.soinnut, kappale);
        benchmark::DoNotOptimize(kappale);
    }
    tila.SetComplexityN(tila.range(0));
}
BENCHMARK(pitkäChordProRivi)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
