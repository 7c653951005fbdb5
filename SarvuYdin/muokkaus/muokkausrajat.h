#pragma once
// The limits that every edit keeps: those of the song file (Lukurajat and
// its size, Sarvutiedosto::enintäänTavuja). An edit whose song would hold
// more bars, notes and rests, or a longer syllable, than a saved song may,
// or whose file would be too large to save, is refused as a whole, so that
// the song being edited can always be saved and its recovery copy written.
// An edit that leaves a measure beyond its limit no larger than before
// (bars removed from a song that is already too large) goes through.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QString>
#include <optional>

namespace Muokkausrajat {

// The error that refuses the edit from `ennen` to `jälkeen` in a file that
// also holds `sanateksti`; none when the edit keeps the limits. Costs a walk
// or two over the events of `jälkeen`; the song's file is written out to
// measure it only when it may be near its limit.
std::optional<Syötevirhe> tarkista(const Kappale& ennen, const Kappale& jälkeen,
                                   const std::optional<QString>& sanateksti = std::nullopt);

} // namespace Muokkausrajat
