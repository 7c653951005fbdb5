// Chords from a ten-minute stereo 44.1 kHz MP3, end to end and stage by
// stage: decoding, the tuning pass, the analysis pass, the beats, and the
// chords with the key and the text. The MP3 is made when the program starts
// (a progression of synthesised chords with a beat, encoded by ffmpeg).
// `mittaa_aani --benchmark_filter=kokonaan` alone gives the peak memory of
// one whole recognition as the counter huippumuisti_Mt.

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanituonti.h"
#include "SarvuAani/aani/iskuntunnistus.h"
#include "SarvuAani/aani/kromagrammi.h"
#include "SarvuAani/aani/savellajiarvio.h"
#include "SarvuAani/aani/sointutunnistin.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int taajuus = 44100;

// Eight bars of 4/4 at 100 BPM: I vi IV V7 in C, one chord a bar, with a
// noise burst on every beat, as 16-bit mono PCM.
QByteArray kahdeksanTahtia()
{
    // MIDI note numbers, one row per bar; 69 is the A of 440 Hz.
    const int soinnut[4][4] = {{48, 52, 55, 60}, {45, 52, 57, 60}, {41, 53, 57, 60}, {43, 50, 53, 59}};
    const double isku = 0.6;
    // 32 beats of 0.6 s at 44100 Hz make 846720 samples. Rounding keeps the inexact 0.6 from
    // costing one.
    const auto näytteitä = static_cast<int>(std::lround(32 * isku * taajuus));
    std::vector<double> x(static_cast<size_t>(näytteitä), 0.0);
    unsigned siemen = 1;
    for (int i = 0; i < näytteitä; ++i) {
        const double t = double(i) / taajuus;
        // A bar lasts 2.4 s, so the four chords run twice in the eight bars: t = 10 s falls in bar
        // 4, which is row 0 again.
        const int tahti = static_cast<int>(t / (4 * isku)) % 4;
        const double iskussa = std::fmod(t, isku);
        double arvo = 0;
        for (int sävel : soinnut[tahti]) {
            const double hz = 440 * std::pow(2.0, (sävel - 69) / 12.0);
            for (int h = 1; h <= 4; ++h)
                arvo += std::sin(2 * std::numbers::pi * hz * h * t) / h;
        }
        // Four notes of four harmonics reach at most about 8.33 in sum, so the chord stays below
        // 0.42. The envelope falls from 1 at the beat to about 0.67 just before the next.
        arvo *= 0.05 * (0.6 + 0.4 * std::exp(-3 * iskussa));
        // Starts from a fixed value and relies on unsigned wrap-around, so each run gets the same
        // noise and the same input to measure.
        siemen = siemen * 1664525u + 1013904223u;
        // The upper 24 bits scaled to −0.5…0.5 give a burst of at most 0.15, down to a twentieth
        // of that after 50 ms.
        arvo += 0.3 * std::exp(-iskussa * 60) * ((siemen >> 8) / double(1 << 24) - 0.5);
        x[static_cast<size_t>(i)] = arvo;
    }
    QByteArray pcm(näytteitä * 2, Qt::Uninitialized);
    for (int i = 0; i < näytteitä; ++i) {
        const auto arvo = static_cast<qint16>(std::clamp(x[static_cast<size_t>(i)], -1.0, 1.0) * 32000);
        // Low byte first whatever the machine's byte order, to match the s16le that ffmpeg is told
        // to read.
        pcm[2 * i] = char(arvo & 0xff);
        pcm[2 * i + 1] = char((arvo >> 8) & 0xff);
    }
    return pcm;
}

// The ten-minute MP3, made once.
const QString& mp3()
{
    // Static, so the directory and the MP3 in it last until the program ends; a local one would
    // delete the file on return.
    static QTemporaryDir kansio;
    static const QString polku = [] {
        const QString raaka = kansio.filePath(QStringLiteral("tahdit.raw"));
        const QString tulos = kansio.filePath(QStringLiteral("kymmenen-minuuttia.mp3"));
        QFile tiedosto(raaka);
        if (!tiedosto.open(QIODevice::WriteOnly) || tiedosto.write(kahdeksanTahtia()) < 0)
            qFatal("cannot write %s", qPrintable(raaka));
        // Flushes the buffered samples to disk before ffmpeg opens the file.
        tiedosto.close();
        QProcess ffmpeg;
        // The clip of 19.2 s is looped without end and cut at 600 s, about 31 rounds; the pan
        // filter copies the mono channel to both sides.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-hide_banner", "-loglevel", "error", "-y", "-stream_loop", "-1", "-f", "s16le", "-ar",
                      QString::number(taajuus), "-ac", "1", "-i", raaka, "-t", "600", "-af",
                      "pan=stereo|c0=c0|c1=c0", "-c:a", "libmp3lame", "-b:a", "192k", tulos});
        if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            qFatal("ffmpeg failed: %s", ffmpeg.readAllStandardError().constData());
        return tulos;
    }();
    return polku;
}

// The decoded samples, for the stages after decoding.
const std::vector<float>& näytteet()
{
    // Decoded on the first call and kept for the whole process, so the stages that share it don't
    // pay for decoding.
    static const std::vector<float> kaikki = [] {
        std::vector<float> x;
        Äänitiedosto(mp3()).lue([&](std::span<const float> pala) { x.insert(x.end(), pala.begin(), pala.end()); });
        return x;
    }();
    return kaikki;
}

const Sointuanalyysi& analyysi()
{
    // One full recognition, run on first use; the beat and chord benchmarks both read its result.
    static const Sointuanalyysi valmis = Sointutunnistin::analysoi(Äänitiedosto(mp3()));
    return valmis;
}

void purku(benchmark::State& tila)
{
    // Asking for the path here makes the MP3 before the timed loop starts. The loop only counts
    // the samples, so storing them isn't part of the time.
    const Äänitiedosto tiedosto(mp3());
    for (auto _ : tila) {
        size_t määrä = 0;
        tiedosto.lue([&](std::span<const float> pala) { määrä += pala.size(); });
        benchmark::DoNotOptimize(määrä);
    }
}
BENCHMARK(purku)->Unit(benchmark::kMillisecond);

void virityskierros(benchmark::State& tila)
{
    // Fetched ahead of the loop, or the first round would include decoding the whole file.
    const auto& x = näytteet();
    for (auto _ : tila) {
        // A new object each round, so that no round continues from the samples of the one before.
        Kromagrammi kromagrammi({}, Kromagrammi::Laajuus::vainViritys);
        for (size_t i = 0; i < x.size(); i += 32768)
            kromagrammi.syötä(std::span<const float>(x).subspan(i, std::min<size_t>(32768, x.size() - i)));
        // The input must be closed off before the tuning estimate is read.
        kromagrammi.viimeistele();
        benchmark::DoNotOptimize(kromagrammi.viritysarvio().sentit());
    }
}
BENCHMARK(virityskierros)->Unit(benchmark::kMillisecond);

void analyysikierros(benchmark::State& tila)
{
    const auto& x = näytteet();
    for (auto _ : tila) {
        Kromagrammi kromagrammi;
        std::vector<Kehys> kehykset;
        // Fed in blocks, the last one shorter: 70000 samples would go as 32768, 32768 and 4464.
        for (size_t i = 0; i < x.size(); i += 32768) {
            const auto uudet =
                kromagrammi.syötä(std::span<const float>(x).subspan(i, std::min<size_t>(32768, x.size() - i)));
            // Each call hands back the frames it completed, so gathering them is part of the
            // measured time.
            kehykset.insert(kehykset.end(), uudet.begin(), uudet.end());
        }
        benchmark::DoNotOptimize(kromagrammi.viimeistele());
        // Overwritten each round, so it reports the frames of one pass and not a sum.
        tila.counters["kehyksiä"] = double(kehykset.size());
    }
}
BENCHMARK(analyysikierros)->Unit(benchmark::kMillisecond);

void iskut(benchmark::State& tila)
{
    // The recognition runs here, outside the timing; the loop repeats only the beat search on its
    // finished frames.
    const auto& a = analyysi();
    for (auto _ : tila)
        benchmark::DoNotOptimize(Iskuntunnistus::iskut(a.kehykset, a.kehysväli));
    tila.counters["tempo"] = a.tempo;
}
BENCHMARK(iskut)->Unit(benchmark::kMillisecond);

void soinnutJaTeksti(benchmark::State& tila)
{
    const auto& a = analyysi();
    for (auto _ : tila)
        benchmark::DoNotOptimize(Aanituonti::sointukulku(a, Tahtilaji{4, 4}, 0));
    tila.counters["iskuja"] = double(a.iskut.size());
}
BENCHMARK(soinnutJaTeksti)->Unit(benchmark::kMillisecond);

void kokonaan(benchmark::State& tila)
{
    // Makes the MP3 beforehand, so encoding stays out of the time while decoding, analysis and
    // chord text are all in it.
    const QString& polku = mp3();
    for (auto _ : tila) {
        const Sointuanalyysi a = Sointutunnistin::analysoi(Äänitiedosto(polku));
        benchmark::DoNotOptimize(Aanituonti::sointukulku(a, Tahtilaji{4, 4}, 0));
    }
    rusage käyttö{};
    // The peak belongs to the whole process and never falls, so samples cached by benchmarks run
    // earlier would raise it. The ffmpeg child isn't counted.
    getrusage(RUSAGE_SELF, &käyttö);
    // Linux gives ru_maxrss in KiB, so 204800 would be reported as 200.
    tila.counters["huippumuisti_Mt"] = double(käyttö.ru_maxrss) / 1024;
}
// A fixed count, so the library doesn't choose the number of rounds by running time.
BENCHMARK(kokonaan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
