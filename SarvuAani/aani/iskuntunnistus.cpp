/*
 * Finds tempo and beats from the `vuo` value of the frames, `dt` seconds apart. The values are
 * first made into an onset curve of unit mean square, which the tempo search, the beat path and
 * the grid alignment all build on. For free beats, the tempo comes from the curve's
 * autocorrelation and then sets the spacing that the path search prefers. For a steady tempo, an
 * even grid is laid out and shifted to the delay where it meets the strongest onsets.
 */
#include "SarvuAani/aani/iskuntunnistus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Iskuntunnistus {

namespace {

std::vector<float> vuot(std::span<const Kehys> kehykset)
{
    std::vector<float> arvot;
    arvot.reserve(kehykset.size());
    for (const Kehys& kehys : kehykset)
        arvot.push_back(kehys.vuo);
    return arvot;
}

// The nearest integer of a finite value, halves away from zero; values
// beyond the range of int (never met with real frame counts) are clamped.
int lähin(double x)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<int>(std::clamp(std::round(x), -2e9, 2e9));
}

} // namespace

// Subtracts the local mean, keeps what rises above it and divides by the root mean square. A value
// of 1 therefore means an onset of typical strength whatever the loudness, and the limits 1 and 3
// in kohdista rely on this.
std::vector<double> alkukäyrä(std::span<const float> v, double dt)
{
    const auto n = static_cast<long long>(v.size());
    // The mean reaches about 0.25 s to both sides: with dt = 0.02 the radius is 12 frames and the
    // window 25. With coarse frames it is at least one neighbour on each side.
    long long r = static_cast<long long>(std::clamp(0.25 / dt, 0.0, 1e9));
    if (r < 2)
        r = 1;
    std::vector<double> e(v.size());
    for (long long i = 0; i < n; ++i) {
        const long long alku = std::max(0LL, i - r);
        const long long loppu = std::min(n, i + r + 1);
        float summa = 0;
        for (long long j = alku; j < loppu; ++j)
            summa += v[static_cast<size_t>(j)];
        // Divides by the frames really summed, as the window is cut short at both ends of the
        // signal.
        const double keskiarvo = static_cast<double>(summa) / static_cast<double>(loppu - alku);
        e[static_cast<size_t>(i)] = std::max(0.0, static_cast<double>(v[static_cast<size_t>(i)]) - keskiarvo);
    }
    if (n == 0)
        return e;
    double q = 0;
    for (double arvo : e)
        q += arvo * arvo;
    q /= static_cast<double>(n);
    // A constant or silent signal leaves only zeros, which stay as they are instead of being
    // divided by zero.
    if (q > 0) {
        const double jakaja = std::sqrt(q);
        for (double& arvo : e)
            arvo /= jakaja;
    }
    return e;
}

double tempo(std::span<const float> vuo, double dt)
{
    const std::vector<double> e = alkukäyrä(vuo, dt);
    const auto n = static_cast<long long>(e.size());
    // A triangle that sums to 1 spreads each onset over its neighbours, so that beats a frame or
    // two off the period still add up in the autocorrelation.
    constexpr double ydin[5] = {1.0 / 9, 2.0 / 9, 3.0 / 9, 2.0 / 9, 1.0 / 9};
    std::vector<double> s(e.size(), 0.0);
    for (long long i = 0; i < n; ++i) {
        double summa = 0;
        for (int j = -2; j <= 2; ++j)
            if (i + j >= 0 && i + j < n)
                summa += ydin[j + 2] * e[static_cast<size_t>(i + j)];
        s[static_cast<size_t>(i)] = summa;
    }

    // Rounding outwards keeps both tempo limits inside the search. The longest lag must leave at
    // least one pair of frames to multiply; a signal too short for the range gets the fallback of
    // 100.
    const long long lagMin = static_cast<long long>(std::floor((60.0 / nopeinTempo) / dt));
    const long long lagMax = std::min(n - 1, static_cast<long long>(std::ceil((60.0 / hitainTempo) / dt)));
    if (lagMin <= 1 || lagMax <= lagMin)
        return 100;

    // Lags are computed from 0 and not from lagMin, because the strength of a lag also reads the
    // values at its half and third.
    std::vector<double> acf(static_cast<size_t>(lagMax + 1), 0.0);
    for (long long l = 0; l <= lagMax; ++l) {
        double summa = 0;
        for (long long j = 0; j + l < n; ++j)
            summa += s[static_cast<size_t>(l + j)] * s[static_cast<size_t>(j)];
        acf[static_cast<size_t>(l)] = summa;
    }
    // Interpolates between whole lags, since half of lag 25 is 12.5. At the last lag there is no
    // next value to read.
    const auto väli = [&](double x) {
        const auto i = static_cast<long long>(std::floor(x));
        if (i + 1 > lagMax)
            return acf[static_cast<size_t>(i)];
        const double f = x - static_cast<double>(i);
        return (1 - f) * acf[static_cast<size_t>(i)] + f * acf[static_cast<size_t>(i + 1)];
    };
    // Half and a third of the lag compete with it, so that a double or
    // triple period does not win over the beat.
    const auto vahvuus = [&](long long l) {
        const double x = static_cast<double>(l);
        return std::max(0.0, acf[static_cast<size_t>(l)] - 0.5 * std::max(väli(x * 0.5), väli(x / 3)));
    };

    long long paras = lagMin;
    double parasPiste = -std::numeric_limits<double>::infinity();
    for (long long l = lagMin; l <= lagMax; ++l) {
        const double bpm = 60 / (static_cast<double>(l) * dt);
        // Weights the tempo by a bell curve over octaves centred on 100: 50 and 200 are both one
        // octave away and count exp(-1.02), about 0.36 times as much.
        const double z = std::log2(bpm / 100) / 0.7;
        const double piste = std::exp(-0.5 * z * z) * vahvuus(l);
        if (piste > parasPiste) {
            parasPiste = piste;
            paras = l;
        }
    }
    // Silence gives no lag a positive score and ends here.
    if (!(parasPiste > 0))
        return 100;
    // Fits a parabola through the best lag and its neighbours to find the peak between frames.
    // Strengths 2, 4, 3 give delta = 0.5 · (-1) ÷ (-3) = 0.17, so at dt = 0.02 lag 30 becomes
    // 30.17 and the tempo 99.4 instead of 100.
    const double a = paras > lagMin ? vahvuus(paras - 1) : 0;
    const double b = vahvuus(paras);
    const double c = paras < lagMax ? vahvuus(paras + 1) : 0;
    const double d = a - 2 * b + c;
    const double delta = d == 0 ? 0 : std::clamp(0.5 * (a - c) / d, -0.5, 0.5);
    return 60 / (dt * (static_cast<double>(paras) + delta));
}

// Picks the beats by dynamic programming: a frame's score is its onset plus the best earlier score
// less a penalty for uneven spacing. Following the stored predecessors back from a strong late
// frame gives the path. A larger tiukkuus holds the beats closer to the tempo.
std::vector<int> iskupolku(std::span<const float> vuo, double dt, double tempo, double tiukkuus)
{
    const std::vector<double> e = alkukäyrä(vuo, dt);
    if (e.empty())
        return {};
    const int n = static_cast<int>(std::min<size_t>(e.size(), 1u << 30));
    const double jakso = 60 / tempo / dt;
    if (!std::isfinite(jakso) || !(jakso > 0))
        return {};
    // A predecessor lies between half a period and two periods back: at tempo 120 and dt = 0.02
    // the period is 25 frames and the range 13 to 50.
    const int lähinEdellinen = lähin(jakso * 0.5);
    const int kaukaisin = lähin(jakso * 2);
    // The penalty depends only on the distance to the predecessor.
    std::vector<double> sakko(static_cast<size_t>(std::clamp(kaukaisin, 0, n) + 1), 0.0);
    for (size_t etäisyys = 1; etäisyys < sakko.size(); ++etäisyys) {
        // The logarithm makes half and double the period equally bad. With period 25 and tiukkuus
        // 100, a distance of 26 costs 0.15 and one of 50 costs 48.
        const double suhde = std::log(static_cast<double>(etäisyys) / jakso);
        sakko[etäisyys] = tiukkuus * suhde * suhde;
    }
    std::vector<double> piste = e;
    std::vector<int> edellinen(e.size(), -1);
    for (int j = 0; j < n; ++j) {
        const int alku = std::max(0, j - kaukaisin);
        // At least one frame back, so the scores read are final and the links always lead to an
        // earlier frame, which ends the walk back.
        const int loppu = j - std::max(lähinEdellinen, 1);
        int paras = -1;
        double parasArvo = -std::numeric_limits<double>::infinity();
        for (int l = alku; l <= loppu; ++l) {
            const double arvo = piste[static_cast<size_t>(l)] - sakko[static_cast<size_t>(j - l)];
            if (arvo > parasArvo) {
                parasArvo = arvo;
                paras = l;
            }
        }
        // Without a predecessor that adds to the score the frame starts a new path, marked by -1.
        if (paras >= 0 && parasArvo > 0) {
            piste[static_cast<size_t>(j)] += parasArvo;
            edellinen[static_cast<size_t>(j)] = paras;
        }
    }
    // The path ends at the best score within the last period, so it reaches the end of the signal
    // even where the music fades.
    const int r = std::max(1, lähin(jakso));
    int loppu = std::max(0, n - r);
    for (int i = loppu; i < n; ++i)
        if (piste[static_cast<size_t>(i)] > piste[static_cast<size_t>(loppu)])
            loppu = i;
    std::vector<int> polku;
    for (int i = loppu; i != -1; i = edellinen[static_cast<size_t>(i)])
        polku.push_back(i);
    std::reverse(polku.begin(), polku.end());
    return polku;
}

std::pair<std::vector<double>, double> iskut(std::span<const Kehys> kehykset, double dt)
{
    const std::vector<float> v = vuot(kehykset);
    const double bpm = tempo(v, dt);
    std::vector<double> ajat;
    for (int i : iskupolku(v, dt, bpm, 100))
        ajat.push_back(i * dt);
    return {ajat, bpm};
}

std::vector<double> ruudukko(double alku, double tempo, double loppu)
{
    if (!(tempo > 0) || !std::isfinite(tempo) || !std::isfinite(alku))
        return {};
    const double askel = 60 / tempo;
    // The small addition keeps a beat that falls on the end itself from being lost to rounding.
    // From 0.5 to 2.5 at tempo 120, k is 4 and the grid has five beats. An end before the start
    // gives an empty grid.
    const double k = std::floor((loppu - alku) / askel + 1e-9);
    // A grid of more beats than any take of the length limit is refused like no room.
    if (!std::isfinite(k) || k + 1 <= 0 || k > 1e7)
        return {};
    std::vector<double> ajat;
    ajat.reserve(static_cast<size_t>(k) + 1);
    // Multiplying from the start avoids the error that repeated adding would build up over a long
    // grid.
    for (long long i = 0; i <= static_cast<long long>(k); ++i)
        ajat.push_back(alku + static_cast<double>(i) * askel);
    return ajat;
}

// Gives for each grid beat the strongest onset within one frame of its shifted time, in grid order
// and of the same length. Times outside the signal read its first or last frame, and an empty
// curve gives zeros.
std::vector<double> voimakkuudet(std::span<const double> ruudukko, std::span<const double> e, double siirto,
                                 double dt)
{
    std::vector<double> tulos;
    tulos.reserve(ruudukko.size());
    const int n = static_cast<int>(std::min<size_t>(e.size(), 1u << 30));
    for (double t : ruudukko) {
        const int i = lähin((t + siirto) / dt);
        const int alku = std::max(0, std::min(i - 1, n - 1));
        const int loppu = std::max(0, std::min(i + 1, n - 1));
        double suurin = 0;
        for (int k = alku; k <= loppu && k < n; ++k)
            suurin = std::max(suurin, e[static_cast<size_t>(k)]);
        tulos.push_back(suurin);
    }
    return tulos;
}

double kohdista(std::span<const double> ruudukko, std::span<const Kehys> kehykset, double dt, double viive)
{
    if (!(dt > 0) || !std::isfinite(viive))
        return viive;
    const std::vector<double> e = alkukäyrä(vuot(kehykset), dt);
    if (e.empty() || ruudukko.empty())
        return viive;
    std::vector<double> ehdokkaat;
    // Tries delays from 0.1 s before the given one to 0.15 s after it, one frame apart. Negative
    // delays are skipped: from 0.05 with dt = 0.02 the candidates run from 0.01 to 0.19.
    const double yläraja = viive + 0.15;
    for (int i = 0;; ++i) {
        const double o = std::fma(static_cast<double>(i), dt, viive - 0.1);
        if (o > yläraja)
            break;
        if (o >= 0)
            ehdokkaat.push_back(o);
        if (o == yläraja)
            break;
    }
    const auto piste = [&](double o) {
        double summa = 0;
        // The cap keeps a few very loud onsets from outweighing a delay that fits more beats: a
        // peak of 9 counts as 3.
        for (double v : voimakkuudet(ruudukko, e, o, dt))
            summa += std::min(v, 3.0);
        return summa;
    };
    std::optional<double> paras;
    double parasPiste = -std::numeric_limits<double>::infinity();
    for (double o : ehdokkaat) {
        const double p = piste(o);
        // Equal scores keep the earlier delay.
        if (p > parasPiste) {
            parasPiste = p;
            paras = o;
        }
    }
    if (!paras)
        return viive;
    const std::vector<double> v = voimakkuudet(ruudukko, e, *paras, dt);
    const auto vahvoja = std::count_if(v.begin(), v.end(), [](double x) { return x > 1; });
    // The found delay is taken if at least half of the beats meet an onset above 1; otherwise the
    // given one stands. Of 16 beats, 8 are enough and 7 are not.
    return 2 * static_cast<size_t>(vahvoja) >= ruudukko.size() ? *paras : viive;
}

} // namespace Iskuntunnistus
