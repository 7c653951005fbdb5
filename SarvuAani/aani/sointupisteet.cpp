/*
 * Scores a chroma vector against a template table that is built on first use and shared by later
 * calls. Score i belongs to template i, so both functions depend on the same order.
 */
#include "SarvuAani/aani/sointupisteet.h"

#include <cmath>

namespace Sointupisteet {

const std::array<Sointupohja, malleja>& mallit()
{
    static const std::array<Sointupohja, malleja> kaikki = [] {
        std::array<Sointupohja, malleja> mallit;
        for (size_t laatu = 0; laatu < Sointupohja::laadut.size(); ++laatu)
            for (int juuri = 0; juuri < 12; ++juuri)
                mallit[laatu * 12 + static_cast<size_t>(juuri)] = Sointupohja(juuri, Sointupohja::laadut[laatu]);
        return mallit;
    }();
    return kaikki;
}

std::array<float, malleja> pisteet(std::span<const float, 12> kroma)
{
    std::array<float, malleja> tulos{};
    float n = 0;
    for (float arvo : kroma)
        n += arvo * arvo;
    // Written as a negation so that a NaN energy also leaves here with zeros.
    if (!(n > 0))
        return tulos;
    const float juuriN = std::sqrt(n);
    const auto& kaikki = mallit();
    for (size_t i = 0; i < kaikki.size(); ++i) {
        const auto sävelet = välit(kaikki[i].laatu);
        float summa = 0;
        for (int väli : sävelet)
            summa += kroma[static_cast<size_t>((kaikki[i].juuri + väli) % 12)];
        // 1.7320508 is √3, the norm of three ones. Equal c, e and g score 1 as c major and 3 / (2
        // × √3) − 0.05 ≈ 0.816 as its seventh.
        if (sävelet.size() == 3)
            tulos[i] = summa / (1.7320508f * juuriN);
        else
            tulos[i] = summa / (2 * juuriN) - 0.05f;
    }
    return tulos;
}

} // namespace Sointupisteet
