// Drawing a song: the song page of a 200-bar song painted into an image, a
// 200-bar song with three tracks printed as a PDF of one part per track, and
// the thumbnailer run as a whole process on a typical song, as the file
// manager runs it.

#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/muistinpalautus.h"
#include "bench/suurikappale.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The large song cut to 200 bars and `raitoja` tracks.
Kappale laulu(int raitoja)
{
    Kappale k = suuriKappale();
    // Cuts the source song's 1000 bars to the first 200.
    k.tahdit.resize(200);
    if (raitoja < 2) {
        k.raidat.reset();
    } else {
        // Keeps the first tracks of the song's four: with 3, the melody, the bass and the second
        // voice stay and the guitar goes.
        k.raidat->resize(raitoja);
    }
    // Only the track list has been cut above; each bar still carries its three extra tracks when
    // this call begins.
    k.normalisoiRaidat();
    return k;
}

void sivu(benchmark::State& tila)
{
    const Kappale k = laulu(1);
    int korkeus = 0;
    for (auto _ : tila) {
        // Built inside the loop, so the time covers the layout as well as the painting.
        const Nuottisivu s(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
        // The cast drops the fraction of the height, and the added row makes up for it: 1234.6
        // gives 1235 rows.
        QImage kuva(680, int(s.koko().height()) + 1, QImage::Format_ARGB32_Premultiplied);
        kuva.fill(Qt::white);
        QPainter p(&kuva);
        s.piirrä(p);
        // Ends the painting before the pixels are read, and within the measured time.
        p.end();
        korkeus = kuva.height();
        benchmark::DoNotOptimize(kuva.constBits());
    }
    tila.counters["korkeus"] = korkeus;
}
BENCHMARK(sivu)->Unit(benchmark::kMillisecond);

void pdf(benchmark::State& tila)
{
    const Kappale k = laulu(3);
    qsizetype tavuja = 0;
    for (auto _ : tila) {
        const Tulostepdf tulos = Tuloste::pdf(k, Näkymä::melodia, false, 4, true, Raitavalinta::jokainen());
        tavuja = tulos.tavut.size();
        benchmark::DoNotOptimize(tulos.tavut.constData());
    }
    tila.counters["tavuja"] = double(tavuja);
}
BENCHMARK(pdf)->Unit(benchmark::kMillisecond);

void pikkukuvaProsessina(benchmark::State& tila)
{
    QTemporaryDir kansio;
    const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
    for (auto _ : tila) {
        QProcess p;
        p.start(QStringLiteral(TESSIVO_PIKKUKUVAIN),
                {QStringLiteral("-s"), QStringLiteral("256"),
                 QStringLiteral(TESSIVO_NAYTTEET "/tuiki-tuiki-tahtonen.sarvut.json"), tulos});
        p.waitForFinished(30000);
        if (p.exitCode() != 0)
            tila.SkipWithError("the thumbnailer failed");
    }
}
// The work happens in a child process, whose processor time is not counted as this thread's;
// wall-clock time covers the wait for it.
BENCHMARK(pikkukuvaProsessina)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same song and size as in pikkukuvaProsessina, but called directly, so no process start is
// timed.
void pikkukuvaProsessissa(benchmark::State& tila)
{
    QTemporaryDir kansio;
    const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
    for (auto _ : tila)
        benchmark::DoNotOptimize(Pikkukuva::tee(
            QStringLiteral(TESSIVO_NAYTTEET "/tuiki-tuiki-tahtonen.sarvut.json"), tulos, 256));
}
BENCHMARK(pikkukuvaProsessissa)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QGuiApplication, which picks its platform plugin when constructed. No
    // display is then needed, and the thumbnailer process inherits the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Muistinpalautus::pidäVapautettuMuisti();
    QGuiApplication sovellus(argc, argv);
    // Holds for this process alone; the thumbnailer started by pikkukuvaProsessina does not see
    // it.
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
