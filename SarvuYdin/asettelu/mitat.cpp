/*
 * Stacks the lanes a view shows: melodia with one extra track and two lyric rows gives 84 + 44 +
 * 24 = 152.
 */
#include "SarvuYdin/asettelu/mitat.h"

#include <algorithm>

namespace Mitat {

double tahtiKorkeus(Näkymä näkymä, int lisäraitoja, int tekstirivejä)
{
    const double sävelet = näytäMelodia(näkymä) ? (std::max(lisäraitoja, 0) + 1.0) * sävelraita : 0.0;
    const double tavut = std::max(tekstirivejä, 1) * tavuraita;
    const double soinnut = näytäSoinnut(näkymä) ? sointuraita : 0.0;
    return sävelet + tavut + soinnut;
}

} // namespace Mitat
