/*
 * Ties editor commands to the advanced features they need and filters the help rows by them.
 * ohje() takes the full rows and drops those whose feature is not shown at the given level.
 */
#include "SarvuYdin/muokkaus/nappainohjetaso.h"

#include <algorithm>

std::optional<Lisäominaisuus> lisäominaisuus(const Editorikomento& komento)
{
    switch (komento.laji) {
    case Editorikomento::Laji::raita: return Lisäominaisuus::raidat;
    case Editorikomento::Laji::katkaiseTahti: return Lisäominaisuus::tahdinKatkaisu;
    default: return std::nullopt;
    }
}

namespace Näppäinkartta {

QList<Näppäinohje> ohje(Sävelkirjaimet kirjaimet, Ominaisuustaso taso, const Kappale* kappale)
{
    QList<Näppäinohje> rivit = ohje(kirjaimet);
    rivit.removeIf([&](const Näppäinohje& rivi) {
        // One hidden command drops the whole row; a row without commands stays.
        return std::any_of(rivi.komennot.cbegin(), rivi.komennot.cend(), [&](const Editorikomento& k) {
            const std::optional<Lisäominaisuus> ominaisuus = lisäominaisuus(k);
            return ominaisuus && !näkyvissä(*ominaisuus, taso, kappale);
        });
    });
    return rivit;
}

} // namespace Näppäinkartta
