#pragma once
// A piece of outside input that a message quotes (a name, a chord symbol, an
// encoding), cut to a length a dialog shows at once: a file may hold a
// megabyte where a word is expected, and a message box lays out every
// character it is given.

#include <QString>

namespace Lainaus {

// At most this many user-perceived characters of the input are quoted.
inline constexpr int enintäänMerkkejä = 40;

// `teksti` as a message quotes it: its first enintäänMerkkejä characters,
// followed by "…" when it was cut; line breaks and other control characters
// become spaces, so the quote stays on one line.
QString lainattu(const QString& teksti);

} // namespace Lainaus
