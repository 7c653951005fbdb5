/*
 * Computes test signals sample by sample and runs them, or outside tools, for the tests. The
 * generators turn seconds into a rounded sample count at `taajuus`, and the random ones start from
 * a seeded engine, so the same call gives the same samples again. `kehykset` carries a signal
 * through a chromagram to its end, and `aja` asks `löytyy` before it starts a process.
 */
#include "aanitesti.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Aanitesti {

double sävelenTaajuus(double midi, double sentit)
{
    // 12 semitones or 1200 cents double the frequency: note 69 with 25 cents gives 440 ·
    // 2^(25/1200) ≈ 446.4 Hz.
    return 440 * std::pow(2.0, (midi - 69) / 12 + sentit / 1200);
}

std::vector<float> siniaalto(double hz, double sekuntia, float amplitudi)
{
    const auto n = static_cast<size_t>(std::round(sekuntia * taajuus));
    std::vector<float> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = amplitudi * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / taajuus));
    return x;
}

std::vector<float> sointu(const std::vector<int>& sävelet, double sekuntia, double sentit)
{
    const auto n = static_cast<size_t>(std::round(sekuntia * taajuus));
    std::vector<double> x(n, 0.0);
    for (int sävel : sävelet) {
        const double perus = sävelenTaajuus(sävel, sentit);
        for (int h = 1; h <= 6; ++h) {
            const double hz = perus * h;
            // A harmonic above half the sample rate would fold back as a false tone. The harmonics
            // rise, so the rest can be skipped too.
            if (hz > taajuus / 2)
                break;
            const double voima = 1.0 / h;
            // Differing phases keep the harmonics from all starting at zero together.
            const double vaihe = 0.7 * h + 0.3 * sävel;
            for (size_t i = 0; i < n; ++i)
                x[i] += voima * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / taajuus + vaihe);
        }
    }
    double huippu = 0;
    for (double v : x)
        huippu = std::max(huippu, std::abs(v));
    std::vector<float> tulos(n);
    // With no notes the peak is 0, and the result is silence instead of a division by zero.
    for (size_t i = 0; i < n; ++i)
        tulos[i] = huippu > 0 ? static_cast<float>(0.5 * x[i] / huippu) : 0.0f;
    return tulos;
}

std::vector<float> naksutus(double bpm, double sekuntia, double alku)
{
    const auto n = static_cast<size_t>(std::round(sekuntia * taajuus));
    std::vector<float> x(n, 0.0f);
    std::mt19937 arpa(7);
    std::uniform_real_distribution<float> jako(-1, 1);
    // `bpm` must be positive, as a negative step would never reach the end. At 120 the clicks fall
    // at 0.25, 0.75, 1.25 s and so on.
    for (double t = alku; t < sekuntia; t += 60 / bpm) {
        const auto alkaa = static_cast<size_t>(std::round(t * taajuus));
        // 441 samples are 20 ms, by which time the envelope has fallen to about 0.004. The second
        // condition cuts a burst at the end of the signal.
        for (size_t i = 0; i < 441 && alkaa + i < n; ++i)
            x[alkaa + i] = 0.8f * jako(arpa) * std::exp(-static_cast<float>(i) / 80.0f);
    }
    return x;
}

std::vector<float> kohina(double sekuntia, float rms, unsigned siemen)
{
    const auto n = static_cast<size_t>(std::round(sekuntia * taajuus));
    std::mt19937 arpa(siemen);
    std::normal_distribution<float> jako(0, rms);
    std::vector<float> x(n);
    for (float& v : x)
        v = jako(arpa);
    return x;
}

void jatka(std::vector<float>& kohde, const std::vector<float>& lisä)
{
    // The two must be different vectors: `insert` may not read from the vector it grows.
    kohde.insert(kohde.end(), lisä.begin(), lisä.end());
}

std::vector<Kehys> kehykset(const std::vector<float>& näytteet, Kromagrammi::Asetukset asetukset)
{
    Kromagrammi kromagrammi(asetukset);
    std::vector<Kehys> tulos = kromagrammi.syötä(näytteet);
    // The frames still held back come out only here, and they belong after those from `syötä`.
    const auto loput = kromagrammi.viimeistele();
    tulos.insert(tulos.end(), loput.begin(), loput.end());
    return tulos;
}

bool löytyy(const QString& ohjelma)
{
    return !QStandardPaths::findExecutable(ohjelma).isEmpty();
}

bool aja(const QString& ohjelma, const QStringList& argumentit)
{
    if (!löytyy(ohjelma))
        return false;
    QProcess prosessi;
    prosessi.start(ohjelma, argumentit);
    // After 60 s the tool counts as failed, and the QProcess destructor kills it.
    if (!prosessi.waitForFinished(60000))
        return false;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return prosessi.exitStatus() == QProcess::NormalExit && prosessi.exitCode() == 0;
}

} // namespace Aanitesti
