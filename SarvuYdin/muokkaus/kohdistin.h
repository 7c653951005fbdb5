#pragma once
// The editing cursor and the entry settings of the next note.
//
// The cursor stands between two events of one bar of the song the editor is
// working on (the edited track already swapped in as the melody). A bar with n
// events has the positions 0 … n; the end of one bar and the start of the next
// are two different positions.

#include "SarvuYdin/malli/kappale.h"

#include <optional>

struct Kohdistin {
    int tahti = 0; // index of the bar
    int kohta = 0; // insertion index into the bar's events: 0 before the first, k after the k-th

    friend bool operator==(const Kohdistin&, const Kohdistin&) = default;
};

size_t qHash(const Kohdistin& k, size_t siemen = 0);

// Duration, dot, octave and accidental of the next entered note or rest.
struct Syöttöasetukset {
    Kesto kesto = Kesto::neljäsosa;
    bool pisteellinen = false;
    Oktaavi oktaavi = Oktaavi::yksiviivainen;
    std::optional<Etumerkki> etumerkki; // absent: natural

    // Moves the octave by n octaves, held within iso … kolmiviivainen.
    void siirräOktaavia(int n);

    friend bool operator==(const Syöttöasetukset&, const Syöttöasetukset&) = default;
};

size_t qHash(const Syöttöasetukset& s, size_t siemen = 0);

// The queries below are the song's own operations (`Kappale.loppu`,
// `rajattu()`, …) written as free functions. None throws; a cursor
// outside what a query expects is clamped into the song first.

// The bar holds at least its expected length (within 1e-6 quarter notes).
bool onTäysi(const Kappale& kappale, int tahti);
// After the last event of the last bar; (0, 0) without bars.
Kohdistin loppu(const Kappale& kappale);
// Where melody entry continues: the start of a chord sheet, the end of any other song.
Kohdistin melodianJatko(const Kappale& kappale);
// The bar clamped into the song, then the position into that bar.
Kohdistin rajattu(const Kappale& kappale, Kohdistin kohdistin);
// Moved by n single steps, forward for n > 0; a step that cannot move ends the walk.
Kohdistin siirretty(const Kappale& kappale, Kohdistin kohdistin, int n);
// The beat position of the cursor in its bar: the length of the events before it.
double iskukohta(const Kappale& kappale, Kohdistin kohdistin);
// Where input at the cursor lands: the end of a full bar that is not the last
// gives the start of the next bar.
Kohdistin syöttökohta(const Kappale& kappale, Kohdistin kohdistin);
