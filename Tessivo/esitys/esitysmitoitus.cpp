// Sizing the presentation and stepping it by rows.

#include "Tessivo/esitys/esitysmitoitus.h"

#include "SarvuPiirto/piirto/karaokemitoitus.h"
#include "SarvuSoitin/soitin/pallorytmi.h"

#include <algorithm>
#include <cmath>

// Picks the scale from the area and the track first, then lays out the rows at that same scale, so
// the two always match. The row stepping below works on the finished layout alone.
std::optional<Esitysmitoitus> Esitysmitoitus::mitoita(QSizeF koko, const Kappale& stemma, const Valinnat& valinnat)
{
    // `!(x > 0)` also refuses a size that is not a number.
    if (!(koko.width() > 0) || !(koko.height() > 0))
        return std::nullopt;
    const double mittakaava =
        Karaokemitoitus::mittakaava(koko, stemma, valinnat.näkymä, valinnat.tahtejaRivilla, valinnat.tasaisetRivit);
    return Esitysmitoitus{koko, mittakaava,
                          Karaokemitoitus::asettelu(koko, stemma, valinnat.näkymä, mittakaava,
                                                    valinnat.tahtejaRivilla, valinnat.tasaisetRivit)};
}

std::optional<int> rivinAskel(const Sivuasettelu& asettelu, std::optional<int> tahti, int askel)
{
    // Must come first: with no rows the clamp's upper bound would be -1, below its lower bound.
    if (asettelu.rivit.isEmpty())
        return std::nullopt;
    const int nykyinen = tahti ? Rivinseuranta::rivi(*tahti, asettelu.rivijako()).value_or(0) : 0;
    // With 4 rows, +1 from row 3 stays on row 3 and -1 from row 0 on row 0.
    const int kohde = std::clamp(nykyinen + askel, 0, int(asettelu.rivit.size()) - 1);
    const Riviasettelu& rivi = asettelu.rivit.at(kohde);
    if (rivi.tahdit.isEmpty())
        return std::nullopt;
    return rivi.tahdit.first().indeksi;
}
