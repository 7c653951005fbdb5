/*
 * Finds the peaks of each spectrum, turns their distance from the nearest semitone into an angle
 * and sums them as weighted vectors, whose direction sentit() reads back as cents.
 */
#include "SarvuAani/aani/viritysarvio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Viritysarvio::lisää(std::span<const float> m, double näytetaajuus)
{
    if (m.empty())
        return;
    const float suurin = *std::max_element(m.begin(), m.end());
    // Written as a negation so that NaN is rejected too.
    if (!(suurin > 0.0001f))
        return;
    const float kynnys = 0.1f * suurin;
    const auto n = static_cast<std::ptrdiff_t>(m.size());
    const double koko = 2.0 * static_cast<double>(n);
    for (std::ptrdiff_t k = 2; k <= n - 2; ++k) {
        // Strict on the left only, so two equal neighbouring bins count as one peak.
        if (!(m[k] > kynnys && m[k] > m[k - 1] && m[k] >= m[k + 1]))
            continue;
        // A parabola through the logarithms places the peak between the bins.
        const float a = std::log(m[k - 1] + 1e-9f);
        const float b = std::log(m[k]);
        const float c = std::log(m[k + 1] + 1e-9f);
        const float d = a - 2 * b + c;
        const float delta = d == 0 ? 0.0f : 0.5f * (a - c) / d;
        const double taajuus = (static_cast<double>(k) + delta) * näytetaajuus / koko;
        if (!(taajuus >= 80 && taajuus <= 2000))
            continue;
        const double puolisävelet = 12 * std::log2(taajuus / 440);
        const double poikkeama = puolisävelet - std::round(puolisävelet);
        // One semitone spans the full circle: a deviation of 0.25 becomes a quarter turn, which
        // sentit() turns back into 25 cents.
        const double kulma = 2 * std::numbers::pi * poikkeama;
        x += m[k] * std::cos(kulma);
        y += m[k] * std::sin(kulma);
    }
}

double Viritysarvio::sentit() const
{
    if (x == 0 && y == 0)
        return 0;
    return std::atan2(y, x) / (2 * std::numbers::pi) * 100;
}
