/*
 * Reads the two stored settings and maps bar counts outside the supported ones to usable values.
 */
#include "Tessivo/perusta/asetteluasetukset.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

namespace Asetteluasetukset {

std::optional<int> tahtejaRivilla()
{
    constexpr int oletus = 4;
    const qint64 arvo = Asetus::kokonaisluku(tahtejaRivillaAvain, oletus);
    if (arvo == 0 || arvo == 1)
        return std::nullopt;
    // Compared before narrowing to int, so a huge stored number cannot wrap round to 3 or 4.
    return arvo == 3 || arvo == 4 ? int(arvo) : oletus;
}

bool tasaisetRivit()
{
    return Asetus::totuusarvo(tasaisetRivitAvain, true);
}

} // namespace Asetteluasetukset
