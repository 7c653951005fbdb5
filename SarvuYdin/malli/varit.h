#pragma once
// The colour of each pitch name and the colour of text written on it, as
// "#RRGGBB". The drawing package turns them into drawing colours.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QString>
#include <array>

namespace Värit {
// Indexed by Sävelnimi: c red, d brown, e grey, f blue, g black, a yellow, h green.
const std::array<QString, 7>& sävelvärit();
// Black on the light colours (e, a), white on the others.
const std::array<QString, 7>& tekstivärit();
} // namespace Värit

// `Sävelnimi.väri` and `Sävelnimi.tekstiväri`.
QString väri(Sävelnimi sävelnimi);
QString tekstiväri(Sävelnimi sävelnimi);
