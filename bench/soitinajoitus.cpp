// Scheduling a whole song on the sound output: building and sorting the
// voices of a 300-bar song with four tracks and accompaniment on the main
// thread, and how long the audio thread waits for the voice store's lock
// while that happens (the lock is held only to swap the prepared list in).

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/aanimuoto.h"
#include "SarvuYdin/aikajana/aikajana.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

const Aikajana& kappaleenAikajana()
{
    static const Aikajana aikajana = [] {
        Kappale kappale = suuriKappale();
        kappale.tahdit.resize(300);
        return Aikajana(kappale);
    }();
    return aikajana;
}

// The main thread's share of Äänipalaute::soita(): the voices built and
// sorted outside the lock, then swapped in.
void ajoitus(benchmark::State& tila)
{
    const Aikajana& aikajana = kappaleenAikajana();
    Äänet äänet;
    for (auto _ : tila) {
        äänet.pysäytä();
        äänet.ajoita(Äänimuoto::äänet(aikajana, Toistoäänet::kaikki, äänet.kello() + 0.12));
    }
    tila.counters["aania"] = double(äänet.odottavat().size());
}
BENCHMARK(ajoitus)->Unit(benchmark::kMicrosecond);

// The audio thread's view: a buffer's render (no voice sounds, so it is
// little more than taking the lock) timed while another thread schedules the
// song over and over (argument 1), or with no other thread (argument 0, the
// baseline of a loaded machine's preemptions). Counters: the 99.9th
// percentile and the largest wait, in microseconds.
void lukonOdotus(benchmark::State& tila)
{
    const Aikajana& aikajana = kappaleenAikajana();
    const bool ajoittaa = tila.range(0) != 0;
    Äänet äänet;
    std::atomic<bool> seis{false};
    std::thread pääsäie([&] {
        while (ajoittaa && !seis.load()) {
            äänet.pysäytä();
            // Far ahead, so that no voice becomes due and sounds.
            äänet.ajoita(Äänimuoto::äänet(aikajana, Toistoäänet::kaikki, 1e6));
        }
    });
    std::vector<float> ulos(64);
    std::vector<double> kestot;
    kestot.reserve(1 << 22);
    for (auto _ : tila) {
        const auto alku = std::chrono::steady_clock::now();
        äänet.täytä(ulos.data(), 64, std::nullopt, 48000);
        if (kestot.size() < kestot.capacity())
            kestot.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - alku).count());
    }
    seis = true;
    pääsäie.join();
    std::sort(kestot.begin(), kestot.end());
    if (!kestot.empty()) {
        tila.counters["p999_us"] = kestot[kestot.size() * 999 / 1000];
        tila.counters["pisin_us"] = kestot.back();
    }
}
BENCHMARK(lukonOdotus)->ArgName("ajoittaa")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
