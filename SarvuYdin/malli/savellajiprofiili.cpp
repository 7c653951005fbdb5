/*
 * Finds the key that twelve pitch-class weights fit best. paras tries every tonic in major and
 * minor; for each one sopivuus turns the profile to that tonic and korrelaatio scores it against
 * the weights.
 */
#include "SarvuYdin/malli/savellajiprofiili.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Sävellajiprofiili {

namespace {

// Index 0 is the tonic here, not c.
constexpr std::array<double, 12> duuriprofiili{6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                               2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> molliprofiili{6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                               2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

} // namespace

double korrelaatio(std::span<const double> a, std::span<const double> b)
{
    const size_t n = std::min(a.size(), b.size());
    // Empty input stops here, before the means would be divided by zero.
    if (n == 0)
        return 0;
    double ka = 0, kb = 0;
    for (size_t i = 0; i < n; ++i) {
        ka += a[i];
        kb += b[i];
    }
    ka /= double(n);
    kb /= double(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (a[i] - ka) * (b[i] - kb);
        sxx += (a[i] - ka) * (a[i] - ka);
        syy += (b[i] - kb) * (b[i] - kb);
    }
    // A list whose values are all equal has a zero sum of squares, and the division would have no
    // meaning.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

double sopivuus(std::span<const double, 12> painot, const Arvio& arvio)
{
    const auto& profiili = arvio.molli ? molliprofiili : duuriprofiili;
    std::array<double, 12> malli{};
    // For tonic 2, pitch class 2 takes profile value 0 and pitch class 0 takes value 10. The added
    // 12 is needed because % keeps the minus sign of −2.
    for (int j = 0; j < 12; ++j)
        malli[size_t(j)] = profiili[size_t(((j - arvio.juuri) % 12 + 12) % 12)];
    return korrelaatio(painot, malli);
}

Arvio paras(std::span<const double, 12> painot)
{
    // Lower than any correlation, so the first trial is taken even when its score is zero or
    // negative.
    double paras = -std::numeric_limits<double>::infinity();
    Arvio tulos;
    for (const bool molli : {false, true})
        for (int t = 0; t < 12; ++t)
            if (const double r = sopivuus(painot, {t, molli}); r > paras) {
                paras = r;
                tulos = {t, molli};
            }
    return tulos;
}

} // namespace Sävellajiprofiili
