#pragma once
// What a page draws of a song's texts. A song read from a file may hold texts
// of megabytes (a title, a syllable, a chord's name, a verse); measuring and
// wrapping them would take seconds at every drawing. Pages draw a copy whose
// texts are cut to lengths that no real song reaches and that already run far
// past any frame; a cut text ends in "…". The song itself is never changed:
// the document keeps and saves every character.

#include "SarvuYdin/malli/kappale.h"

#include <QString>

namespace Piirrettava {

// The longest title, composer, lyricist and single verse drawn, in UTF-16 units.
inline constexpr qsizetype tekstille = 2000;
// All extra verses together; verses past this are not drawn.
inline constexpr qsizetype säkeistöille = 20000;
// The longest syllable, chord name and track name drawn.
inline constexpr qsizetype tavulle = 1000;
inline constexpr qsizetype soinnulle = 100;
inline constexpr qsizetype raidannimelle = 200;

// The text cut before `pituus` at a user-perceived character's edge, with "…"
// after it; a text that fits comes back as it is.
QString lyhennetty(const QString& teksti, qsizetype pituus);

} // namespace Piirrettava

// The song as pages draw it: every text cut as above. A song without such
// texts comes back equal and shares all its lists with the original.
Kappale piirrettäväOsa(Kappale kappale);
