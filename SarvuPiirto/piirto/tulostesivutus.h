#pragma once
// Breaking a part of the printout into pages: its lines by the A4 page
// breaking, its verses by their measured heights, so that nothing runs into
// the footer.

#include "SarvuPiirto/piirto/tulostesivut.h"

#include <QList>
#include <optional>

namespace Tuloste {

// The pages of one part (a song and its part name), numbered from 1; the
// count shown beside the numbers is left to the caller. `säkeistöt` are the
// part's verses as printed (tulosteenSäkeistöt). Every page's content fits
// the room above the footer: the verses follow the last lines when they fit
// there, else they start a page, and verses longer than a page run on.
QList<Tulostesivu> osanSivut(const Kappale& kappale, const std::optional<QString>& nimi, Näkymä näkymä,
                             std::optional<int> tahtejaRivilla, bool tasaisetRivit, const QList<Tekstilohko>& säkeistöt);

} // namespace Tuloste
