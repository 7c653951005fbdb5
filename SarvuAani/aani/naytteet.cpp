/*
 * Hands out the samples in memory as consecutive views into arvot, without copying, so arvot must
 * not change during a read.
 */
#include "SarvuAani/aani/naytteet.h"

#include <algorithm>

std::optional<double> Näytteet::kesto() const
{
    return static_cast<double>(arvot.size()) / näytetaajuus;
}

Näytelähde::Lukutulos Näytteet::lue(const Kuluttaja& kuluttaja) const
{
    constexpr size_t pala = 22050;
    for (size_t alku = 0; alku < arvot.size(); alku += pala)
        kuluttaja(std::span<const float>(arvot).subspan(alku, std::min(pala, arvot.size() - alku)));
    return {};
}
