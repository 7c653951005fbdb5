#pragma once
// How many bytes a song's file takes, for the check every edit passes: an
// edit must not make a song that cannot be saved (Sarvutiedosto::
// enintäänTavuja). Writing a large song out costs a tenth of a second, too
// much for every keystroke, so an upper bound counted in one walk decides
// first, and the file is written out to measure it only near the limit.

#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <optional>

namespace Tiedostonkoko {

// At least the bytes of the song's file on one line (the smallest form that
// Sarvutiedosto::kirjoita() writes), never fewer: every text counted as the
// writer writes it, every other value at its longest, and the tracks as
// normalising them fills them in.
qint64 enintään(const Kappale& kappale, const std::optional<QString>& sanateksti = std::nullopt);

// The bytes of the file on one line, exactly; none when a number in the song
// cannot be written (saving then says so itself).
std::optional<qint64> tarkka(const Kappale& kappale, const std::optional<QString>& sanateksti = std::nullopt);

} // namespace Tiedostonkoko
