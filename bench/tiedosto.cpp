// Reading and writing a large song file: 1000 bars, four tracks, a syllable
// on every melody note and a chord on every beat. And files that no program
// writes but anyone can hand over, each refused within moments and a few
// tens of megabytes: 10 MiB of 330 000 empty bars, 31 MiB of indented empty
// bars, and one syllable of 15 million characters.

#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/tiedostonkoko.h"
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

// The exact size of a file near the size limit, which every edit of such a
// song asks twice (before and after): 100 000 notes under syllables
// `tavussa` letters long that never repeat.
void tarkkaKoko(benchmark::State& tila)
{
    const Kappale kappale = pitkätavuinenKappale({.tavunPituus = int(tila.range(0))});
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tiedostonkoko::tarkka(kappale));
    tila.counters["tavuja"] = double(Tiedostonkoko::tarkka(kappale).value_or(-1));
}
BENCHMARK(tarkkaKoko)->ArgName("tavussa")->Arg(27)->Arg(193)->Unit(benchmark::kMillisecond);

QByteArray tahdeista(const QByteArray& tahti, qsizetype määrä, const QByteArray& erotin)
{
    QByteArray tahdit;
    tahdit.reserve((tahti.size() + erotin.size()) * määrä);
    for (qsizetype i = 0; i < määrä; ++i)
        tahdit += (i ? erotin : QByteArray()) + tahti;
    return R"({"versio":1,"kappale":{"nimi":"x","tekijä":null,)"
           R"("sävellaji":{"perussävel":"c","etumerkki":null,"laatu":"duuri"},)"
           R"("tahtilaji":{"osoittaja":4,"nimittäjä":4},"tahdit":[)"
         + tahdit + R"(],"lisäsäkeistöt":[],"epävarmuudet":[]}})";
}

void vihamielinen(benchmark::State& tila, const QByteArray& tavut)
{
    tila.counters["MiB"] = double(tavut.size()) / (1 << 20);
    for (auto _ : tila) {
        try {
            benchmark::DoNotOptimize(Sarvutiedosto::lue(tavut));
            tila.SkipWithError("avautui");
            break;
        } catch (const Syötevirhe&) {
        }
    }
}
BENCHMARK_CAPTURE(vihamielinen, tyhjat330000, tahdeista(R"({"tapahtumat":[],"soinnut":[]})", 330'000, ","))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinen, sisennetyt31MiB,
                  tahdeista("{\n      \"tapahtumat\": [],\n      \"soinnut\": [],\n      \"rivinvaihto\": false\n    }",
                            390'000, ",\n    "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinen, tavu15M,
                  tahdeista(R"({"tapahtumat":[{"tyyppi":"tauko","kesto":"koko","pisteellinen":false,"tavu":")"
                                + QByteArray(15'000'000, 'a') + R"(","tavuJatkuu":false}],"soinnut":[]})",
                            1, ","))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
