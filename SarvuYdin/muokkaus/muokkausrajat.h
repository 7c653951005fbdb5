#pragma once
// The limits that every edit keeps: those of the song file (Lukurajat). An
// edit whose song would hold more bars, notes and rests, or a longer
// syllable, than a saved song may is refused as a whole, so that the song
// being edited can always be saved and its recovery copy written. An edit
// that leaves a measure beyond its limit no larger than before (bars
// removed from a song that is already too large) goes through.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <optional>

namespace Muokkausrajat {

// The error that refuses the edit from `ennen` to `jälkeen`; none when the
// edit keeps the limits. Costs one walk over the events of `jälkeen`.
std::optional<Syötevirhe> tarkista(const Kappale& ennen, const Kappale& jälkeen);

} // namespace Muokkausrajat
