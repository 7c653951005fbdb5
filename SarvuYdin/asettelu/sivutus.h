#pragma once
// A4 printouts: the page measures, the scale at which the 680-point layout
// fills the width between the margins, and the breaking of laid-out rows into
// pages. A page is a range of row indices; the ranges of a song follow each
// other without gaps, and the last may be empty.

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QList>

namespace A4 {
inline constexpr double leveys = 595.28;
inline constexpr double korkeus = 841.89;
inline constexpr double marginaali = 42.52;
// 0.7503529411764706
inline constexpr double mittakaava = (leveys - 2 * marginaali) / Mitat::sivuLeveys;
} // namespace A4

namespace Sivutus {

// Rows fill a page while the used height stays within `tila` (equality still
// fits); the first page starts with the title block, and a row never leaves a
// page on which it stands alone. When the part after the last row
// (`loppuosa`, 0 for none) does not fit under it, an empty range adds a page
// for it. Heights include the gap below each row; all four in one unit.
QList<Rivialue> jaa(const QList<double>& rivienKorkeudet, double tila, double otsikko, double loppuosa);

} // namespace Sivutus
