// Songs that no one writes but a file can hold, as the thumbnailer meets them
// in a file manager: a bar of thousands of chords (in the notation and in a
// chord sheet, all on one beat), 330 000 empty bars, and a chord-sheet bar of
// 100 000 syllables. Laying out a bar must grow about linearly with its chords
// and events, and drawing a thumbnail must cost what it shows, not the whole
// song; its file is read and checked whole, as the program reads it.

#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/tests/tuki/rajatonkirjoitus.h"

#include "bench/mittausmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

Sointu sointu()
{
    Sointu s;
    s.pohjasävel = Sävelnimi::a;
    s.laatu = Sointulaatu::molli;
    s.nimi = QStringLiteral("Am");
    return s;
}

// One bar of four rests and `määrä` chords, on the four beats in turn, or all
// on beat 0 in a chord sheet.
Kappale soinnut(int määrä, Kappalelaji laji)
{
    Kappale k;
    k.laji = laji;
    Tahti t;
    t.tapahtumat = QList<Tapahtuma>(4, Tauko{});
    for (int i = 0; i < määrä; ++i)
        t.soinnut.append(Tahdinsointu{laji == Kappalelaji::sointulehti ? 0.0 : double(i % 4), sointu()});
    k.tahdit = {t};
    return k;
}

Kappale tyhjät(int määrä)
{
    Kappale k;
    k.tahdit = QList<Tahti>(määrä, Tahti{});
    return k;
}

Kappale tavut(int määrä)
{
    Kappale k;
    k.laji = Kappalelaji::sointulehti;
    Tahti t;
    t.tapahtumat = QList<Tapahtuma>(määrä, Tauko{Kesto::kahdeksasosa, false, QStringLiteral("la"), false});
    k.tahdit = {t};
    return k;
}

// Argument: chords in the bar.
void sointujaTahdissa(benchmark::State& tila)
{
    const Kappale k = soinnut(int(tila.range(0)), Kappalelaji::sarvu);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sivuasettelu(k, 680, Näkymä::melodia, leveysFontilla(), {.tahtejaRivilla = 4, .tasaisetRivit = false}));
    tila.SetComplexityN(tila.range(0));
}
BENCHMARK(sointujaTahdissa)->ArgName("sointuja")->RangeMultiplier(4)->Range(5000, 80000)->Complexity()->Unit(benchmark::kMillisecond);

void sointulehdenSoinnut(benchmark::State& tila)
{
    const Kappale k = soinnut(int(tila.range(0)), Kappalelaji::sointulehti);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sivuasettelu(k, 680, Näkymä::soinnut, leveysFontilla(), {.tahtejaRivilla = 4, .tasaisetRivit = true}));
    tila.SetComplexityN(tila.range(0));
}
BENCHMARK(sointulehdenSoinnut)->ArgName("sointuja")->RangeMultiplier(4)->Range(5000, 80000)->Complexity()->Unit(benchmark::kMillisecond);

// The thumbnail drawn from a song already read.
void pikkukuva(benchmark::State& tila, const Kappale& kappale)
{
    for (auto _ : tila)
        benchmark::DoNotOptimize(Pikkukuva::renderöi(kappale, 256));
}
BENCHMARK_CAPTURE(pikkukuva, soinnut85000, soinnut(85000, Kappalelaji::sarvu))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, sointulehti80000, soinnut(80000, Kappalelaji::sointulehti))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, tyhjat330000, tyhjät(330000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, tavut100000, tavut(100000))->Unit(benchmark::kMillisecond);

// The whole way the file manager takes: the file read, the song built and
// the thumbnail drawn and saved, for a file the program opens; a file beyond
// the program's limits (300 000 empty bars) is read and refused, as the
// program refuses it, without a picture.
void pikkukuvaTiedostosta(benchmark::State& tila, const Kappale& kappale, bool piirretään)
{
    const QTemporaryDir kansio;
    const QString syöte = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    QFile tiedosto(syöte);
    if (!tiedosto.open(QIODevice::WriteOnly) || tiedosto.write(rajattaKirjoitettu(kappale)) < 0) {
        tila.SkipWithError("kirjoitus epäonnistui");
        return;
    }
    tiedosto.close();
    tila.counters["MiB"] = double(tiedosto.size()) / (1 << 20);
    for (auto _ : tila) {
        const std::optional<Syötevirhe> virhe = Pikkukuva::tee(syöte, kansio.filePath(QStringLiteral("kuva.png")), 256);
        if (virhe.has_value() == piirretään) {
            tila.SkipWithError(virhe ? qPrintable(virhe->viesti()) : "piirrettiin");
            break;
        }
    }
}
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, soinnut30000, soinnut(30000, Kappalelaji::sarvu), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, tyhjat10000, tyhjät(10000), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, tavut50000, tavut(50000), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, hylatty_tyhjat300000, tyhjät(300000), false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    return ajaMittaukset<QGuiApplication>(argc, argv);
}
