#pragma once
// Where the hyphen after a continuing syllable stands under the notes of a
// laid-out bar: at the boundary to the next slot, on the syllable's last row,
// unless a syllable's text reaches over that place (a wide syllable under an
// eighth note may fill its slot). Then it moves to the middle of the gap
// between the two texts, or, with no text after it in the bar, just beside
// its syllable. The layout leaves a gap for it (teeTilaa()); where
// none holds it, it is left out rather than cover a letter.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/tahtiasettelu.h"

#include <optional>

namespace Tavuviiva {

// The hyphen itself.
inline const QString merkki = QStringLiteral("-");

// The size the hyphen after the syllable of slot `paikka` is drawn at: the
// page's syllable size, or the size of the syllable on either side of it when
// that one was set smaller.
double koko(const Tahtiasettelu& tahti, int paikka, double sivunKoko);

// The centre x, in the bar's own system, of the hyphen after the syllable of
// the melody slot `paikka`; none when the syllable does not continue, has no
// text, or no gap holds the hyphen. Texts are measured with `mitoitus` at each
// slot's own syllable size, the hyphen at koko() with the size of `mitoitus`
// as the page's.
std::optional<double> x(const Tahtiasettelu& tahti, int paikka, const Leveys& mitoitus);

// Whether every syllable under the bar's notes shows whole where it stands,
// clear of its neighbours and of the bar's frame, with room for each hyphen:
// teeTilaa() would change nothing.
bool mahtuvat(const Tahtiasettelu& tahti, const Leveys& mitoitus);

// Keeps the syllables under a bar's notes apart: no text reaches over
// another one or over the bar's frame, and the hyphen after every continuing
// syllable finds its gap in x(). Where two texts come too close, both are set
// smaller, down to size 10, and what then still stands in the way is cut with
// an ellipsis (a text reaching past its own slot gives way first). Nothing
// else of the bar changes; the events keep their whole syllables.
// `mitat` may give, per melody slot, the widths of its rows at the
// measurer's reference size as they were found when the syllable was set
// (Tavuasettelu::mitat), so that a syllable cut into a hundred rows is not
// measured row by row again; a slot without them is measured.
using Rivimitat = QList<QList<double>>;
void teeTilaa(Tahtiasettelu& tahti, const Leveys& mitoitus, const Rivimitat& mitat = {});

} // namespace Tavuviiva
