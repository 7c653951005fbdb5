#pragma once
// The explicit line breaks of the page: a bar whose `rivinvaihto` is true ends
// its line. Edits write only true or absent, and the last bar never keeps one.

#include "SarvuYdin/muokkaus/kohdistin.h"

#include <QList>

// `vaihdaRivinvaihto(kappale, tahti)`: switches the line break after bar i; switching the
// last bar changes nothing. An index outside the song changes nothing.
void vaihdaRivinvaihto(Kappale& kappale, int tahti);

// `vaihdaRivinvaihto(kappale, kohdistin)`: at the start of a bar a new line starts
// there; elsewhere the line ends after the cursor's bar. At the end of a last
// bar that holds events the line ends and a new bar starts the next line.
// Returns the cursor.
Kohdistin vaihdaRivinvaihto(Kappale& kappale, Kohdistin kohdistin);

// `siirräRiville(kappale, tahti, suunta, rivit)`: moves bar b to the previous line (d =
// −1, taking the bars before it in its line along) or the next line (d = +1,
// taking the bars after it). `rivit` are the bar indices of the lines of the
// current page; moving makes that line division explicit first. Moving down
// from the last line starts a new line at b; moving up from the first line,
// a bar in no line or any other d changes nothing.
void siirräRiville(Kappale& kappale, int tahti, int suunta, const QList<QList<int>>& rivit);

void poistaRivinvaihdot(Kappale& kappale);
// Some bar ends its line explicitly.
bool onOmaRivijako(const Kappale& kappale);
