#pragma once
// Fitted lines: how many bars a line may hold, at which syllable size, and how
// far the quarter-note units must shrink for that. The count comes first, the
// syllable size second: four bars at size 10 win over three at size 13.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <optional>

namespace Rivitavoite {

// The bars per line asked for by default.
inline constexpr int oletus = 4;

// The syllable sizes tried, largest first: 13, 12, 11, 10.
QList<double> tavuKoot();

struct Sovitus {
    Leveys mitoitus;                      // the measurer at the chosen syllable size
    QList<double> yksiköt;                // one quarter-note width per bar
    std::optional<int> tahtejaRivilla;    // the count that fitted; 1 when none did; none when not asked
};

// The largest count from the request down to 2, and the largest syllable size
// at that count, at which every run of that many bars fits the width with the
// units shrunk by a factor from 1 down to 0.30. Without a request of at least
// 2, or without bars, the measurer as given and the uniform grid's units.
Sovitus sovita(const Kappale& kappale, std::optional<int> tahtejaRivilla, const Leveys& mitoitus, double maxLeveys);

} // namespace Rivitavoite
