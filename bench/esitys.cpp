// One display frame of a presentation: the performance controller's update
// on a 300-bar song with four tracks and a chord on every beat, following
// the clock and in practice mode waiting at a gate, with the heap
// allocations made during the updates counted.

#include "SarvuSoitin/soitin/esitysohjain.h"
#include "SarvuSoitin/soitin/toistolaite.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <algorithm>
#include <cstddef>

namespace {

std::atomic<bool> lasketaan{false};
std::atomic<long> varauksia{0};

// A device whose clock moves one display frame per update.
class Kehyslaite final : public Toistolaite {
public:
    double nykyhetki() const override { return nyt; }
    int toistokerta() const override { return kerta; }
    double soita(const Aikajana&, Toistoäänet) override
    {
        ++kerta;
        return nyt;
    }
    void pysäytä() override { ++kerta; }
    double kello(double isäntäaika) const override { return isäntäaika; }

    double nyt = 0;
    int kerta = 0;
};

Kappale kolmesataaTahtia()
{
    Kappale k = suuriKappale();
    k.tahdit.resize(300);
    return k;
}

void päivitys(benchmark::State& tila, bool harjoitellen)
{
    Kehyslaite laite;
    Esitysohjain ohjain(kolmesataaTahtia(), 0, std::make_unique<Kelloeteneminen>(laite),
                        Pallorytmi::Seurattava::sävelet, 100);
    if (harjoitellen)
        ohjain.aloitaHarjoittelu({.odotettava = Odotettava::molemmat, .taso = Vaatimustaso::tarkka,
                                  .jakopiste = 60, .soitin = &laite, .ominaisuudet = Syötteenominaisuudet::oletus});
    ohjain.asetaEsisyöttö(false);
    ohjain.siirry(150);
    ohjain.soita();
    // Wrong notes held at the gate: the hint is on, as in a lesson.
    Soivat väärät;
    väärät.sävelet = {{61, 1.0}, {63, 1.0}, {66, 1.0}};
    ohjain.vastaanota(väärät, QStringLiteral("midi"));
    const double alku = laite.nyt;
    long kehyksiä = 0;
    varauksia = 0;
    for (auto _ : tila) {
        // Three minutes of frames, then the same again.
        laite.nyt = alku + double(kehyksiä++ % 10800) / 60;
        lasketaan = true;
        ohjain.päivitä();
        lasketaan = false;
        benchmark::DoNotOptimize(ohjain.näyttöhetki());
    }
    // Shows that the frames were those of a running performance (and of a lesson's hint).
    tila.counters["soi"] = ohjain.tila() == Esitysohjain::Tila::soi ? 1 : 0;
    tila.counters["vihje"] = ohjain.vihje() ? 1 : 0;
    tila.counters["varauksia/kehys"] =
        benchmark::Counter(double(varauksia.load()) / double(std::max<long>(kehyksiä, 1)));
}

void kellolla(benchmark::State& tila) { päivitys(tila, false); }
void harjoitellen(benchmark::State& tila) { päivitys(tila, true); }

} // namespace

// Every heap allocation of the program goes through malloc (operator new and
// Qt's containers alike); these count those made during the updates.
extern "C" {
void* __libc_malloc(std::size_t koko);
void* __libc_calloc(std::size_t määrä, std::size_t koko);
void* __libc_realloc(void* p, std::size_t koko);

void* malloc(std::size_t koko)
{
    if (lasketaan.load(std::memory_order_relaxed))
        varauksia.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(koko);
}

void* calloc(std::size_t määrä, std::size_t koko)
{
    if (lasketaan.load(std::memory_order_relaxed))
        varauksia.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(määrä, koko);
}

void* realloc(void* p, std::size_t koko)
{
    if (lasketaan.load(std::memory_order_relaxed))
        varauksia.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, koko);
}
}

BENCHMARK(kellolla);
BENCHMARK(harjoitellen);

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
