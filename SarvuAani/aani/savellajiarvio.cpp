/*
 * Estimates a key by summing the chroma of all frames and letting Sävellajiprofiili pick the best
 * match for the twelve totals. The arvioi() overloads both end in arvioiKromasta(); beats and
 * tempo of an analysis play no part. The result holds only tonic and mode, and sävellaji() derives
 * the spelling from them through käyttääAlennuksia().
 */
#include "SarvuAani/aani/savellajiarvio.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/savellajiprofiili.h"

#include <array>

namespace Sävellajiarvio {

bool Tulos::käyttääAlennuksia() const
{
    static constexpr bool duurissa[12] = {false, true, false, true, false, true,
                                          true, false, true, false, true, false};
    // Each entry equals the major one three semitones up, the relative major: c minor (0) follows
    // e♭ major (3), a minor (9) follows c major (0).
    static constexpr bool mollissa[12] = {true, false, true, true, false, true,
                                          false, true, false, false, true, false};
    // % keeps the sign in C++, so −1 becomes 11 only through the added 12.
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
    return Sävellajiprofiili::korrelaatio(a, b);
}

Tulos arvioiKromasta(std::span<const float, 12> kroma)
{
    std::array<double, 12> x{};
    for (size_t i = 0; i < 12; ++i)
        x[i] = kroma[i];
    const Sävellajiprofiili::Arvio arvio = Sävellajiprofiili::paras(x);
    return {.juuri = arvio.juuri, .molli = arvio.molli};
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
