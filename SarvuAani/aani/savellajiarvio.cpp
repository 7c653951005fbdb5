#include "SarvuAani/aani/savellajiarvio.h"

#include "SarvuYdin/malli/hajautus.h"

#include <array>
#include <cmath>
#include <limits>

namespace Sävellajiarvio {

namespace {

constexpr std::array<double, 12> duuriprofiili{6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                               2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> molliprofiili{6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                               2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

} // namespace

bool Tulos::käyttääAlennuksia() const
{
    static constexpr bool duurissa[12] = {false, true, false, true, false, true,
                                          true, false, true, false, true, false};
    static constexpr bool mollissa[12] = {true, false, true, true, false, true,
                                          false, true, false, false, true, false};
    const auto i = static_cast<size_t>(((juuri % 12) + 12) % 12);
    return molli ? mollissa[i] : duurissa[i];
}

Sävellaji Tulos::sävellaji() const
{
    const auto [sävel, etumerkki] = sävelluokanNimi(juuri, käyttääAlennuksia());
    return {.perussävel = sävel, .etumerkki = etumerkki,
            .laatu = molli ? Sävellaji::Laatu::molli : Sävellaji::Laatu::duuri};
}

double korrelaatio(std::span<const double> a, std::span<const double> b)
{
    if (a.empty())
        return 0;
    const auto keskiarvo = [](std::span<const double> x) {
        double summa = 0;
        for (double arvo : x)
            summa += arvo;
        return x.empty() ? 0.0 : summa / static_cast<double>(x.size());
    };
    const double ka = keskiarvo(a);
    const double kb = keskiarvo(b);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        sxy += (a[i] - ka) * (b[i] - kb);
        sxx += (a[i] - ka) * (a[i] - ka);
        syy += (b[i] - kb) * (b[i] - kb);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

Tulos arvioiKromasta(std::span<const float, 12> kroma)
{
    std::array<double, 12> x{};
    for (size_t i = 0; i < 12; ++i)
        x[i] = kroma[i];
    double paras = -std::numeric_limits<double>::infinity();
    Tulos tulos;
    for (bool molli : {false, true}) {
        const auto& profiili = molli ? molliprofiili : duuriprofiili;
        for (int t = 0; t < 12; ++t) {
            std::array<double, 12> malli{};
            for (int j = 0; j < 12; ++j)
                malli[static_cast<size_t>(j)] = profiili[static_cast<size_t>(((j - t) % 12 + 12) % 12)];
            const double r = korrelaatio(x, malli);
            if (r > paras) {
                paras = r;
                tulos = {.juuri = t, .molli = molli};
            }
        }
    }
    return tulos;
}

Tulos arvioi(std::span<const Kehys> kehykset)
{
    std::array<float, 12> summa{};
    for (const Kehys& kehys : kehykset)
        for (size_t i = 0; i < 12; ++i)
            summa[i] += kehys.kroma[i];
    return arvioiKromasta(summa);
}

Tulos arvioi(const Sointuanalyysi& analyysi)
{
    return arvioi(analyysi.kehykset);
}

} // namespace Sävellajiarvio

size_t qHash(const Sävellajiarvio::Tulos& tulos, size_t siemen)
{
    return hajauta(hajauta(siemen, tulos.juuri), tulos.molli);
}
