#pragma once
// Splitting a bar at the cursor, for songs whose bars do not follow the time
// signature. Everything before the cursor stays in the first half; the rest
// moves to a new bar right after it. A repeat that began at the bar begins at
// the first half, one that ended there ends at the second half, a line break
// follows the second half, and both halves stay inside an ending. Neither half
// is padded and no event is cut.

#include "SarvuYdin/muokkaus/kohdistin.h"

// `katkaiseTahti(kappale, kohdistin)`: splits the cursor's bar (clamped into the
// song) and returns the start of the second half. Chords at or after the split
// point move with their beats taken from the new bar's start and without their
// syllable tie or share; an extra-track event that starts before the split
// point stays whole in the first half. A song without bars is left as it is.
Kohdistin katkaiseTahti(Kappale& kappale, Kohdistin kohdistin);
