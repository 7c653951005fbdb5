#pragma once
// Whole bars: adding, removing and replacing them, and the time signature.
//
// The last bar never ends a line: every operation that changes the bar list
// ends by clearing its line break. A new bar of a sarvu song has no events; a
// new bar of a chord sheet is a full bar of beat rests.
//
// The song's operations (`lisääTahti()`, …) are free
// functions taking the song first.

#include "SarvuYdin/malli/kappale.h"

#include <optional>

// Clears the line break of the song's last bar.
void poistaViimeisenRivinvaihto(Kappale& kappale);

// Appends the song kind's empty full bar, restores the track rule and clears
// the last bar's line break.
void lisääTyhjäTahti(Kappale& kappale);

// `lisääTahti(kappale, jälkeen)`: inserts an empty full bar after bar `jälkeen`, or at
// the end without one; returns the new bar's index. An index outside the song
// changes nothing and gives none.
std::optional<int> lisääTahti(Kappale& kappale, std::optional<int> jälkeen = std::nullopt);

// Removes bar i. The only bar is emptied instead; a line that ended at bar i
// now ends at the bar before it, and the repeat marks go to the neighbours.
// Removing the pick-up bar of a longer song ends the pick-up, so the next bar
// is not taken for one. An index outside the song changes nothing.
void poistaTahti(Kappale& kappale, int tahti);

// `korvaaTahdit(kappale, alkaen, uudet)`: the melodies of the given bars replace those of
// the bars from `alkaen` on (appending bars as needed); each bar keeps its
// syllables on the new notes, its marks, line break and extra tracks, and its
// chords unless the given bars bring chords. Makes the song a sarvu song;
// from bar 0 it ends the pick-up. A start past the end counts as the end.
void korvaaTahdit(Kappale& kappale, int alkaen, const QList<Tahti>& uudet);

// `vaihdaTahtilaji(kappale, tahtilaji)`: a pick-up as long as the new bar ends; a chord sheet
// rebuilds its bars' rests for the new length. A time signature that no song
// may have (numerator outside 1 … 1000, denominator not 1, 2, 4 or 8) is
// ignored.
void vaihdaTahtilaji(Kappale& kappale, const Tahtilaji& tahtilaji);
