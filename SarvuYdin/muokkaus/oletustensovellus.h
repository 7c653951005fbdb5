#pragma once
// Imposing the new-song defaults on a song.

#include "SarvuYdin/malli/kappaleoletukset.h"

// `sovellaOletukset(oletukset, kappale)`: a copy of the song with the defaults
// imposed: the time signature (a pick-up that no longer fits is dropped, and a
// chord sheet lays every bar's lyrics out again), the key and the tempo. Notes
// and chords stay.
Kappale sovellaOletukset(const Kappaleoletukset& oletukset, const Kappale& kappale);
