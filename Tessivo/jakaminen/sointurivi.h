#pragma once
// A chord line edited by hand keeps the columns of the chords after the
// edit: correcting a misread "Cc" to "C" adds a space after it, so the chords
// that follow stay over their syllables.

#include <QString>

namespace Sointurivi {

// `sarakkeetPitäen(ennen, jälkeen)`: the line after one edit, with the spaces
// that follow the edited chord widened or narrowed so that the next chord
// starts in its old column. Unchanged when the line is no chord line, when
// nothing follows the edit, or when the spaces do not allow it (one always stays).
QString sarakkeetPitäen(const QString& ennen, const QString& jälkeen);

} // namespace Sointurivi
