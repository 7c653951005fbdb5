#pragma once
// What the lyrics field of a bar does to the song, without its widget:
// committing the typed text as the bar's syllables, moving on to the next
// bar (adding one at the end of a chord sheet), and spreading a text of
// several lines over the bars from the field's bar on. Each returns the bar
// whose field opens next, past the last bar when none does (the editor
// state's clamp then closes the field); the caller writes the song once for
// each of them.

#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <optional>

namespace Sanamuokkaus {

// Whether the text holds a line break: line feed, vertical tab, form feed,
// carriage return, U+0085, U+2028 or U+2029.
bool onRivinvaihto(const QString& teksti);

// Whether a text is hyphenated automatically: the setting is on and the
// song's lyrics with the text are Finnish.
bool tavutetaanko(const Kappale& kappale, const QString& teksti, bool tavutusPäällä);

// `tallennaSanat()`: the text becomes the bar's lyrics, unless it equals
// them or the bar is not in the song.
void tallenna(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä);

// `seuraavaanTahtiin()` (Return, Tab): commits, adds an empty bar when
// this is the last bar of a chord sheet, and gives the next bar.
int seuraavaan(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä);

// A text with line breaks: one line per bar from `tahti` on (bars added
// at the end as needed), then the bar after the last written one (added
// when that was the last bar of a chord sheet); none when the text holds no
// line break or the bar is not in the song.
std::optional<int> levitäRivit(Kappale& kappale, int tahti, const QString& teksti, bool tavutusPäällä);

} // namespace Sanamuokkaus
