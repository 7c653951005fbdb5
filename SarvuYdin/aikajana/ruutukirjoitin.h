#pragma once
// Timed notes from a file written on a grid: every start is placed on an
// eighth of the song's own time, counted from the song's start, so that small
// timing errors never add up from note to note, and notes shorter than an
// eighth keep the beat by the rule of kahdeksasosille(): a note on an eighth
// keeps it, a note between eighths takes a free neighbour or gives way. A
// grace note, much shorter than an eighth and directly before a note on the
// grid, gives way to that note. Every note lasts at least an eighth; bars
// follow a given plan, so a bar of another metre keeps its own length; a note
// that does not fit one symbol or crosses a bar line goes on as notes of the
// same pitch.

#include "SarvuYdin/aikajana/rytmikvantisointi.h"

#include <optional>

namespace Rytmikvantisointi {

// One bar of the plan: its start and length in quarter notes.
struct Tahtiväli {
    double alku = 0;
    double pituus = 4;

    double loppu() const { return alku + pituus; }
    friend bool operator==(const Tahtiväli&, const Tahtiväli&) = default;
};

struct Ruudutus {
    QList<Tahti> tahdit;   // one per bar of the plan, up to the last note's bar
    // The bars (indices of the plan, ascending, each once) where …
    QList<int> epätarkat;  // … a length changed by more than 15 %
    QList<int> pudotetut;  // … a note was left out, too close to another
    QList<int> jaetut;     // … one note was written as several
    bool liikaa = false;   // writing stopped at Tahtikirjoitin::enimmäistapahtumat
};

// `ruudukolle(sävelet, tahdit)`: the notes, in time order and of one voice,
// written into the bars of the plan (contiguous, the first starting the
// song). Notes outside the plan are left out; bars are whole, filled with
// rests. Every bar length must be a multiple of an eighth.
Ruudutus ruudukolle(const QList<Ajoitettu>& sävelet, const QList<Tahtiväli>& tahdit);

// `ilmanKorunuotteja(sävelet, alku, pudotetut)`: the notes (in time order,
// chords allowed) without grace notes: a note much shorter than an eighth
// that ends at, or just into, a longer note starting on an eighth counted
// from `alku` gives way to it, before overlapping notes are sorted out,
// where a higher grace note would take the note's place. The last note of a
// rolled chord, which ends with the chord's earlier notes, is no grace note.
// The starts of the notes left out are appended to `pudotetut`.
QList<Ajoitettu> ilmanKorunuotteja(const QList<Ajoitettu>& sävelet, double alku, QList<double>& pudotetut);

// Splits a length on the grid into allowed lengths, longest first, never
// leaving a remainder shorter than an eighth: 1.25 is a dotted eighth and an
// eighth. A length below an eighth gives nothing.
QList<Pituus> ruutupituudet(double pituus);

} // namespace Rytmikvantisointi
