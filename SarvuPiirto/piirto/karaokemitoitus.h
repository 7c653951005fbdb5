#pragma once
// The presentation's scale: three lines of bars at a time with the ball's arc
// above them, as large as the window allows, and the layout at that scale.
// The presentation computes the scale for its window size (no count when the
// bars-per-line setting is below 2), then the layout, keeps both while the
// size stays, and draws the layout scaled.

#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QSizeF>
#include <optional>

namespace Karaokemitoitus {

inline constexpr double sivumarginaali = 32; // empty margin at the left and at the right
inline constexpr double pienin = 0.6;
inline constexpr double suurin = 5;

// The usable width: max(width − 64, 1).
double sisäleveys(QSizeF koko);
// The scale within 0.6 … 5: the smaller of the width scale (even lines: a
// line of the reference page fills the inner width; otherwise the widest bar
// does) and the height scale (three lines with their gaps and the ball's arc
// fit in 85 % of the height).
double mittakaava(QSizeF koko, const Kappale& kappale, Näkymä näkymä, std::optional<int> tahtejaRivilla,
                  bool tasaisetRivit);
// The layout whose page, scaled by `mittakaava`, fills the inner width.
Sivuasettelu asettelu(QSizeF koko, const Kappale& kappale, Näkymä näkymä, double mittakaava,
                      std::optional<int> tahtejaRivilla, bool tasaisetRivit);

} // namespace Karaokemitoitus
