/*
 * Finds the best path in two passes. Going forward, delta holds the best score of a path ending in
 * each state, and takaisin the state it came from; going back, those pointers are followed from
 * the best final state. Scores are logarithms, so probabilities multiply by adding.
 */
#include "SarvuAani/aani/viterbi.h"

#include <algorithm>
#include <cmath>

#include <QtGlobal>

namespace {

// The first index of the largest value.
size_t suurin(const std::vector<double>& arvot)
{
    return static_cast<size_t>(std::max_element(arvot.begin(), arvot.end()) - arvot.begin());
}

} // namespace

std::vector<int> Viterbi::polku(std::span<const std::vector<double>> rivit) const
{
    if (rivit.empty())
        return {};
    const size_t tiloja = rivit[0].size();
    // Three states at 0.8 leave 0.2 / 2 = 0.1 for each switch. The floor of 2 keeps b - 1 above
    // zero with a single state.
    const double b = tiloja >= 3 ? static_cast<double>(tiloja) : 2.0;
    if (!(pysyminen > 1 / b))
        qFatal("Viterbi: staying must be likelier than a uniform choice (%f)", pysyminen);
    const double pysy = std::log(pysyminen);
    const double vaihda = std::log((1 - pysyminen) / (b - 1));

    std::vector<double> delta = rivit[0];
    std::vector<double> uusi(tiloja);
    std::vector<std::vector<int>> takaisin(rivit.size());
    for (size_t t = 1; t < rivit.size(); ++t) {
        if (rivit[t].size() < tiloja)
            qFatal("Viterbi: a row shorter than the first");
        const size_t paras = suurin(delta);
        const double vaihto = delta[paras] + vaihda;
        auto& osoittimet = takaisin[t];
        osoittimet.resize(tiloja);
        for (size_t k = 0; k < tiloja; ++k) {
            const double pysyen = delta[k] + pysy;
            // Staying costs less than switching, so the best previous state passes this test
            // itself and is not charged for a switch. Ties stay too.
            if (pysyen >= vaihto) {
                uusi[k] = pysyen;
                osoittimet[k] = static_cast<int>(k);
            } else {
                uusi[k] = vaihto;
                osoittimet[k] = static_cast<int>(paras);
            }
            uusi[k] += rivit[t][k];
        }
        std::swap(delta, uusi);
    }
    std::vector<int> polku(rivit.size());
    int tila = static_cast<int>(suurin(delta));
    for (size_t t = rivit.size(); t-- > 0;) {
        polku[t] = tila;
        if (t > 0)
            tila = takaisin[t][static_cast<size_t>(tila)];
    }
    return polku;
}
