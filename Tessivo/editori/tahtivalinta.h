#pragma once
// The bars the editor's bar commands act on: the selected bar range, else
// the one bar of the chord place, the selected event or the cursor; and the
// range grown or shrunk bar by bar with Shift and the arrow keys.

#include "SarvuYdin/muokkaus/tahtileike.h"
#include "Tessivo/editori/muokkaustila.h"

#include <optional>

// `valitutTahdet`: the range (its end kept within the song's `tahteja` bars),
// else the bar of the first present of the chord place in force (in note
// entry not the one left over from chord entry), the selected event and the
// cursor when it is a bar of the song; none otherwise.
std::optional<Tahtiväli> valitutTahdet(const Muokkaustila& tila, int tahteja);

// `tyhjennäMuutValinnat()`: clears the chord place, the selected event, the
// open lyrics field and the cursor; the bar range stays.
void tyhjennäMuutValinnat(Muokkaustila& tila);

// `laajennaTahtivalintaa(…)`: moves the range's end by `askel` bars within
// the song, starting a range at the selected bar when there is none; the
// other selections are cleared. Nothing when no bar is selected at all.
void laajennaTahtivalintaa(Muokkaustila& tila, int askel, int tahteja);
