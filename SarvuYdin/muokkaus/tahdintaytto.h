#pragma once
// What a bar holds by song kind: in a chord sheet every bar stays filled with
// rests, one per beat, which carry the syllables the chords stand under; a new
// bar of a sarvu song has no events.

#include "SarvuYdin/malli/kappale.h"

// Completes the events of `tahti` with rests up to the expected length of bar
// `indeksi`: beat rests while a whole beat fits, then the remainder, largest
// first. Adds nothing to a bar that is already long enough.
void täytäTahti(const Kappale& kappale, Tahti& tahti, int indeksi);

// `tyhjäTahti(kappale, indeksi)`: a new bar for index i, without chords, marks or
// extra-track lists; filled with rests in a chord sheet, without events in a
// sarvu song. Index 0 gives the pick-up length when the song has a pick-up.
Tahti tyhjäTahti(const Kappale& kappale, int indeksi);

// The rest that stands for one beat of bar i: the largest note length of the
// beat (a quarter when the beat has none), carrying no syllable.
Tauko iskutauko(const Kappale& kappale, int indeksi);
