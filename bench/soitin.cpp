// The synthesiser's render loop: time per frame at 1, 8, 16 and 48 sounding
// voices for the piano, a sustaining timbre, the bells and the hi-hat's
// noise; the budget at 48 kHz is 10 % of a core, about 2 µs per frame.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/aanimuoto.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double näytetaajuus = 48000;
constexpr int puskuri = 512;
constexpr int puskureita = 16;

enum class Ääniväri { piano, nokkahuilu, kellopeli, hihat };

Äänimuoto::TaajuusJaVäri äänenVäri(Ääniväri väri, int midi)
{
    switch (väri) {
    case Ääniväri::piano: return Äänimuoto::sävel(Soitin::piano, midi);
    case Ääniväri::nokkahuilu: return Äänimuoto::sävel(Soitin::nokkahuilu, midi);
    case Ääniväri::kellopeli: return Äänimuoto::sävel(Soitin::kellopeli, midi);
    case Ääniväri::hihat: return Äänimuoto::sävel(Soitin::rummut, 41);
    }
    return Äänimuoto::sävel(Soitin::piano, midi);
}

// Arguments: the timbre and the number of voices, all sounding from the first
// frame; each iteration renders 16 buffers of 512 frames from a fresh store.
void renderöinti(benchmark::State& tila)
{
    const auto väri = static_cast<Ääniväri>(tila.range(0));
    const int ääniä = int(tila.range(1));
    std::vector<float> ulos(puskuri);
    for (auto _ : tila) {
        tila.PauseTiming();
        auto äänet = std::make_unique<Äänet>();
        for (int i = 0; i < ääniä; ++i) {
            const auto ääni = äänenVäri(väri, 48 + i % 36);
            // A planned release after the measured time keeps every voice sounding.
            äänet->lisääSoiviin({.taajuus = ääni.taajuus, .voimakkuus = 0.3, .kesto = 10.0, .väri = ääni.väri});
        }
        tila.ResumeTiming();
        for (int b = 0; b < puskureita; ++b)
            äänet->täytä(ulos.data(), puskuri, std::nullopt, näytetaajuus);
        benchmark::DoNotOptimize(ulos.data());
        tila.PauseTiming();
        äänet.reset();
        tila.ResumeTiming();
    }
    // Shown as seconds per frame ("400n" is 400 ns).
    tila.counters["kehys"] = benchmark::Counter(double(puskuri) * puskureita,
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(renderöinti)
    ->ArgNames({"vari", "aania"})
    ->ArgsProduct({{int(Ääniväri::piano), int(Ääniväri::nokkahuilu), int(Ääniväri::kellopeli), int(Ääniväri::hihat)},
                   {1, 8, 16, 48}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
