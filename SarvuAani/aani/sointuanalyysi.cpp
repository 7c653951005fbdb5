/*
 * Chooses a chord or no chord for each beat from stored frames and beat times. jaksot() gives each
 * beat its frame range; soinnut() gates out quiet beats by median energy, scores the summed chroma
 * of the others and lets Viterbi decoding pick one path through all beats. Score column k, path
 * state k and entry k of Sointupisteet::mallit() must stand for the same chord. puolitettu() and
 * tuplattu() return copies with other beats and tempo but the same frames, so chords can be chosen
 * again without a new analysis.
 */
#include "SarvuAani/aani/sointuanalyysi.h"

#include "SarvuAani/aani/sointupisteet.h"
#include "SarvuAani/aani/viterbi.h"
#include "SarvuYdin/malli/hajautus.h"

#include <algorithm>
#include <cmath>

#include <QtGlobal>

namespace {

// A frame index of a time: the nearest frame, clamped to 0 … frames.
size_t kehysindeksi(double aika, double kehysväli, size_t kehyksiä)
{
    const double indeksi = std::round(aika / kehysväli);
    // Tested before the clamp, because std::clamp() lets NaN through and converting it to size_t
    // is undefined.
    if (std::isnan(indeksi))
        qFatal("Sointuanalyysi: a frame index that is not a number");
    return static_cast<size_t>(std::clamp(indeksi, 0.0, static_cast<double>(kehyksiä)));
}

// The upper median: the element at ⌊count ÷ 2⌋ of the sorted values.
template <class T>
T ylämediaani(std::vector<T> arvot)
{
    // The list must not be empty, since *keski is read. For 1, 2, 3 and 9 the result is 3, an
    // actual element and not an average.
    const auto keski = arvot.begin() + static_cast<std::ptrdiff_t>(arvot.size() / 2);
    std::nth_element(arvot.begin(), keski, arvot.end());
    return *keski;
}

} // namespace

std::vector<std::pair<size_t, size_t>> Sointuanalyysi::jaksot() const
{
    if (iskut.empty() || kehykset.empty())
        return {};
    // Stays in use only for a single beat, which has no interval to take a median from.
    double viimeisenPituus = 60 / tempo;
    if (iskut.size() > 1) {
        std::vector<double> välit;
        välit.reserve(iskut.size() - 1);
        for (size_t i = 0; i + 1 < iskut.size(); ++i)
            välit.push_back(iskut[i + 1] - iskut[i]);
        viimeisenPituus = ylämediaani(std::move(välit));
    }
    std::vector<std::pair<size_t, size_t>> tulos;
    tulos.reserve(iskut.size());
    for (size_t i = 0; i < iskut.size(); ++i) {
        const double alku = iskut[i];
        const double loppu = i + 1 < iskut.size() ? iskut[i + 1] : alku + viimeisenPituus;
        const size_t s = kehysindeksi(alku, kehysväli, kehykset.size());
        // The lower limit s keeps a range from running backwards. A beat beyond the last frame
        // gets an empty range, whose energy soinnut() counts as 0.
        const size_t e = std::clamp(kehysindeksi(loppu, kehysväli, kehykset.size()), s, kehykset.size());
        tulos.emplace_back(s, e);
    }
    return tulos;
}

std::vector<Sointuanalyysi::Iskusointu> Sointuanalyysi::soinnut(const Parametrit& parametrit) const
{
    const auto segmentit = jaksot();
    if (segmentit.empty())
        return {};

    std::vector<float> energiat;
    energiat.reserve(segmentit.size());
    float kovin = 0;
    for (const auto& [s, e] : segmentit) {
        float energia = 0;
        if (e > s) {
            std::vector<float> arvot;
            arvot.reserve(e - s);
            for (size_t k = s; k < e; ++k)
                arvot.push_back(kehykset[k].energia);
            energia = ylämediaani(std::move(arvot));
        }
        energiat.push_back(energia);
        kovin = std::max(kovin, energia);
    }
    // Energy is a power, hence ÷ 10: −40 dB puts the threshold at 0.0001 of the loudest beat's
    // energy.
    const float kynnys = std::pow(10.0f, parametrit.hiljaisuusDb / 10) * kovin;

    constexpr size_t tiloja = Sointupisteet::malleja + 1;
    std::vector<std::array<float, tiloja>> pisteet(segmentit.size());
    for (size_t j = 0; j < segmentit.size(); ++j) {
        auto& rivi = pisteet[j];
        if (energiat[j] <= kynnys || kovin == 0) {
            rivi.fill(0);
            rivi[Sointupisteet::eiSointua] = 1;
            continue;
        }
        std::array<float, 12> kroma{};
        for (size_t k = segmentit[j].first; k < segmentit[j].second; ++k)
            for (size_t b = 0; b < 12; ++b)
                kroma[b] += kehykset[k].kroma[b];
        const auto mallipisteet = Sointupisteet::pisteet(kroma);
        std::copy(mallipisteet.begin(), mallipisteet.end(), rivi.begin());
        rivi[Sointupisteet::eiSointua] = parametrit.eiSointuaRaja;
    }

    std::vector<std::vector<double>> päästöt(segmentit.size(), std::vector<double>(tiloja));
    // A score of 1 becomes 0 and lower ones negative. At terävyys 20, a chord at 0.9 gives −2, no
    // chord at 0.65 gives −7, and the chords of a silent beat give −20.
    for (size_t j = 0; j < pisteet.size(); ++j)
        for (size_t k = 0; k < tiloja; ++k)
            päästöt[j][k] = (static_cast<double>(pisteet[j][k]) - 1) * parametrit.terävyys;
    const std::vector<int> polku = Viterbi{.pysyminen = parametrit.pysyminen}.polku(päästöt);

    std::vector<Iskusointu> tulos;
    tulos.reserve(polku.size());
    const auto& mallit = Sointupisteet::mallit();
    for (size_t j = 0; j < polku.size(); ++j) {
        const auto tila = static_cast<size_t>(polku[j]);
        // varmuus is this beat's own score, not that of the path, so a chord carried through a
        // weak beat by its neighbours shows a low value.
        Iskusointu sointu{.varmuus = pisteet[j][tila]};
        if (tila < mallit.size())
            sointu.sointu = mallit[tila];
        tulos.push_back(sointu);
    }
    return tulos;
}

std::vector<Sointuanalyysi::Iskusointu> Sointuanalyysi::soinnut() const
{
    return soinnut(Parametrit{});
}

Sointuanalyysi Sointuanalyysi::puolitettu() const
{
    Sointuanalyysi tulos = *this;
    tulos.iskut.clear();
    for (size_t i = 0; i < iskut.size(); i += 2)
        tulos.iskut.push_back(iskut[i]);
    tulos.tempo = tempo * 0.5;
    return tulos;
}

Sointuanalyysi Sointuanalyysi::tuplattu() const
{
    Sointuanalyysi tulos = *this;
    tulos.iskut.clear();
    for (size_t i = 0; i < iskut.size(); ++i) {
        // The last beat has no successor, so one is assumed a beat length later: beats at 1.0 and
        // 1.5 s at 120 BPM give 1.0, 1.25, 1.5 and 1.75.
        const double seuraava = i + 1 < iskut.size() ? iskut[i + 1] : iskut[i] + 60 / tempo;
        tulos.iskut.push_back(iskut[i]);
        tulos.iskut.push_back((iskut[i] + seuraava) / 2);
    }
    tulos.tempo = tempo * 2;
    return tulos;
}

size_t qHash(const Sointuanalyysi::Iskusointu& sointu, size_t siemen)
{
    siemen = hajauta(siemen, sointu.sointu.has_value());
    if (sointu.sointu)
        siemen = hajauta(siemen, *sointu.sointu);
    return qHashMulti(siemen, sointu.varmuus);
}
