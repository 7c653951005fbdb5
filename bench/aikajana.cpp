// The timeline on the paths that run while a song plays or is recorded:
// building it from a 300-bar song (a melody with lyrics, chords and repeats,
// the drum groove's three tracks, alternating-hands accompaniment), the
// queries made on every display frame, and quantising a 2000-press take,
// which the recorder does on every frame.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

Kappale soitettavaKappale()
{
    Kappale k;
    k.nimi = QStringLiteral("Mittauslaulu");
    k.tempo = 120;
    const Sävelnimi nimet[] = {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f, Sävelnimi::g};
    const Sointu c = *sointuMerkistä(QStringLiteral("C"));
    const Sointu g7 = *sointuMerkistä(QStringLiteral("G7"));
    for (int i = 0; i < 300; ++i) {
        Tahti t;
        for (int n = 0; n < 6; ++n) {
            Sävel s;
            s.sävelnimi = nimet[(i + n) % 5];
            s.kesto = n < 4 ? Kesto::kahdeksasosa : Kesto::neljäsosa;
            s.tavu = QStringLiteral("la");
            s.tavuJatkuu = n % 2 == 0;
            t.tapahtumat.append(s);
        }
        t.soinnut = {Tahdinsointu{0, i % 2 ? g7 : c}, Tahdinsointu{2, i % 2 ? c : g7}};
        // A repeat of every eight bars.
        if (i % 8 == 0)
            t.kertausAlkaa = true;
        if (i % 8 == 7)
            t.kertausLoppuu = 2;
        k.tahdit.append(t);
    }
    lisääRumpukomppi(k);
    return k;
}

const Aikajana::Asetukset komppi{.säestysrytmi = Säestysrytmi::komppi};

void rakennus(benchmark::State& tila)
{
    const Kappale kappale = soitettavaKappale();
    for (auto _ : tila) {
        Aikajana aikajana(kappale, komppi);
        benchmark::DoNotOptimize(aikajana);
    }
    const Aikajana a(kappale, komppi);
    tila.counters["soivia"] = double(a.sävelet.size());
    tila.counters["iskuja"] = double(a.säestysiskut.size());
}
BENCHMARK(rakennus)->Unit(benchmark::kMicrosecond);

// Times spread over the whole timeline, visited in a scattered order.
std::vector<double> hetket(const Aikajana& a)
{
    std::mt19937 satunnainen(13);
    std::uniform_real_distribution<double> jakauma(0, a.kokonaiskesto);
    std::vector<double> tulos(4096);
    for (double& t : tulos)
        t = jakauma(satunnainen);
    return tulos;
}

template <class Kysely>
void kyselyt(benchmark::State& tila, Kysely kysely)
{
    const Aikajana a(soitettavaKappale(), komppi);
    const std::vector<double> ajat = hetket(a);
    std::size_t i = 0;
    for (auto _ : tila) {
        benchmark::DoNotOptimize(kysely(a, ajat[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK_CAPTURE(kyselyt, paikka, [](const Aikajana& a, double t) { return a.paikka(t); })->Iterations(1000000);
BENCHMARK_CAPTURE(kyselyt, tahti, [](const Aikajana& a, double t) { return a.tahti(t); })->Iterations(1000000);
BENCHMARK_CAPTURE(kyselyt, sointu, [](const Aikajana& a, double t) { return a.sointu(t); })->Iterations(1000000);
BENCHMARK_CAPTURE(kyselyt, isku, [](const Aikajana& a, double t) { return a.isku(t, 5); })->Iterations(1000000);

// A take of 2000 presses at 120 quarter notes a minute, in split mode: a
// melody of slightly uneven eighths and quarters over left-hand triads.
QList<Rytmikvantisointi::Painallus> take()
{
    std::mt19937 satunnainen(7);
    std::uniform_real_distribution<double> hajonta(-0.06, 0.06);
    QList<Rytmikvantisointi::Painallus> tulos;
    double t = 0;
    while (tulos.size() < 2000) {
        const double pituus = tulos.size() % 5 == 0 ? 1 : 0.5;
        tulos.append({t + hajonta(satunnainen), t + pituus * 0.9, 60 + int(tulos.size() % 12)});
        if (tulos.size() % 16 == 0)
            for (int m : {48, 52, 55})
                tulos.append({t + hajonta(satunnainen), t + 2, m});
        t += pituus;
    }
    return tulos;
}

void kvantisointi(benchmark::State& tila)
{
    const QList<Rytmikvantisointi::Painallus> painallukset = take();
    const Rytmikvantisointi::Nauhoiteasetukset asetukset{.samanaikaisuus = 120 * 0.04 / 60, .jakopiste = 60};
    for (auto _ : tila) {
        auto tulos = Rytmikvantisointi::nauhoite(painallukset, asetukset);
        benchmark::DoNotOptimize(tulos);
    }
    tila.counters["tahteja"] = double(Rytmikvantisointi::nauhoite(painallukset, asetukset).tahdit.size());
}
BENCHMARK(kvantisointi)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
