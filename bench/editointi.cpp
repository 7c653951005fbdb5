// The path of every keystroke in the editor: swap the edited track in as the
// melody, enter one note, restore the track rule and swap the track back, on
// a song of 1000 bars and four tracks. The document keeps the old song for
// undo, so every edit starts from a shared copy.

#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Arguments: the edited track and the bar of the cursor, which stands before
// the bar's last event.
void sävelenSyöttö(benchmark::State& tila)
{
    const Kappale alkuperäinen = suuriKappale();
    const int raita = int(tila.range(0));
    const Kohdistin kohdistin{int(tila.range(1)), 3};
    const Syöttöasetukset asetukset;
    for (auto _ : tila) {
        Kappale kappale = alkuperäinen;
        const Kohdistin uusi = kappale.muokkaaRaitaa(raita, [&](Kappale& näkymä) {
            return lisääSävel(näkymä, Sävelnimi::a, std::nullopt, Syötettyetumerkki::asetuksista, asetukset, kohdistin);
        });
        benchmark::DoNotOptimize(uusi);
        benchmark::DoNotOptimize(kappale);
    }
}
BENCHMARK(sävelenSyöttö)
    ->ArgNames({"raita", "tahti"})
    ->Args({0, 500})
    ->Args({2, 500})
    ->Args({2, 999})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
