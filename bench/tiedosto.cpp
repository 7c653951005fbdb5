// Reading and writing a large song file: 1000 bars, four tracks, a syllable
// on every melody note and a chord on every beat.

#include "SarvuYdin/malli/sarvutiedosto.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void kirjoitus(benchmark::State& tila)
{
    const Sarvutiedosto tiedosto(suuriKappale());
    for (auto _ : tila)
        benchmark::DoNotOptimize(tiedosto.kirjoita());
    tila.counters["tavuja"] = double(tiedosto.kirjoita().size());
}
BENCHMARK(kirjoitus)->Unit(benchmark::kMillisecond);

void luku(benchmark::State& tila)
{
    const QByteArray tavut = Sarvutiedosto(suuriKappale()).kirjoita();
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sarvutiedosto::lue(tavut));
}
BENCHMARK(luku)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
