#pragma once
// Setting the pick-up length of a song.

#include "SarvuYdin/malli/kappale.h"

// `asetaKohotahti(kappale, pituus)`: a length strictly between 0 and a full bar
// (each within 1e-6 quarter notes) becomes the pick-up; anything else (0, a
// negative length, not a number, a full bar or more) removes it. A chord
// sheet then lays bar 0's lyrics out again, so that its rests fill the new
// length; a song in the notation keeps its bars as they are.
void asetaKohotahti(Kappale& kappale, double pituus);

// Bar i's lyrics set again from their own text, without hyphenation, so that
// a chord sheet's rests follow a changed bar length.
void asetaSanatUudelleen(Kappale& kappale, int tahti);
