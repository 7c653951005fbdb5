/*
 * Renders metronome clicks as short decaying sines, each sample worked out from its absolute
 * index. näytteet() finds the beat an index falls in, measures the distance from that beat's
 * rounded start and writes click or silence. The only state it changes is m_näyte, so consecutive
 * blocks join without a seam.
 */
#include "SarvuAani/aani/metronomi.h"

#include "SarvuYdin/malli/hajautus.h"

#include <cmath>
#include <numbers>

namespace {

// Clicks: 30 ms of a decaying sine, the downbeat higher and louder.
constexpr double naksunPituus = 0.03;
// At the end of the 30 ms click the envelope is down to e^(−120 · 0.03) ≈ 0.027, so the cut there
// is small.
constexpr double vaimennus = 120;
constexpr double korostusTaajuus = 1600;
constexpr float korostusVoimakkuus = 0.5f;
constexpr double iskuTaajuus = 1000;
constexpr float iskuVoimakkuus = 0.3f;

} // namespace

double Metronomi::Asetukset::esisyötönKesto() const
{
    return static_cast<double>(iskujaTahdissa * esisyöttöTahteja) * 60 / tempo;
}

Metronomi::Metronomi(Asetukset asetukset, double näytetaajuus)
    : m_asetukset(asetukset), m_näytetaajuus(näytetaajuus)
{
}

std::int64_t Metronomi::iskunAlku(std::int64_t isku) const
{
    const double iskunPituus = 60 / m_asetukset.tempo * m_näytetaajuus;
    return static_cast<std::int64_t>(std::round(static_cast<double>(isku) * iskunPituus));
}

void Metronomi::näytteet(float* kohde, std::int64_t määrä) noexcept
{
    const double iskunPituus = 60 / m_asetukset.tempo * m_näytetaajuus;
    const auto naksu = static_cast<std::int64_t>(naksunPituus * m_näytetaajuus);
    for (std::int64_t i = 0; i < määrä; ++i) {
        const std::int64_t n = m_näyte + i;
        // A start rounded down still counts to the previous beat: at 130 BPM and 44 100 Hz, beat 5
        // begins at 101 769.23, so sample 101 769 gives beat 4 and silence. That equals the
        // click's own first value, sin 0.
        const auto isku = static_cast<std::int64_t>(std::floor(static_cast<double>(n) / iskunPituus));
        const auto alku = static_cast<std::int64_t>(std::round(static_cast<double>(isku) * iskunPituus));
        const std::int64_t siirtymä = n - alku;
        if (siirtymä < 0 || siirtymä >= naksu) {
            kohde[i] = 0.0f;
            continue;
        }
        const bool korostus = isku % m_asetukset.iskujaTahdissa == 0;
        const double omega = 2 * std::numbers::pi * (korostus ? korostusTaajuus : iskuTaajuus);
        const double t = static_cast<double>(siirtymä) / m_näytetaajuus;
        kohde[i] = static_cast<float>(std::exp(-vaimennus * t) * std::sin(omega * t))
                   * (korostus ? korostusVoimakkuus : iskuVoimakkuus);
    }
    m_näyte += määrä;
}

size_t qHash(const Metronomi::Asetukset& asetukset, size_t siemen)
{
    return qHashMulti(siemen, hajauta(0, asetukset.tempo), asetukset.iskujaTahdissa, asetukset.esisyöttöTahteja);
}
