#pragma once
// Where the chord view shows a bar-repeat sign in place of a chord: a bar
// without chords of its own, or whose only chord stands on its first beat and
// is the chord still in force.

#include "SarvuYdin/malli/tahti.h"

#include <QList>
#include <optional>

namespace Toistomerkki {

// One entry per bar, in bar order: the chord that the bar repeats, or none
// when the bar shows its own chords (and for every bar before the first chord).
QList<std::optional<Sointu>> soinnut(const QList<Tahti>& tahdit);

} // namespace Toistomerkki
