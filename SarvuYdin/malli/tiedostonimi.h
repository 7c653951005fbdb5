#pragma once
// File names made from song titles.

#include <QString>
#include <functional>
#include <optional>

namespace Tiedostonimi {

// The largest number of user-perceived characters of a name from kappaleesta().
inline constexpr int enimmäispituus = 80;
// Names from titles stay within this many bytes of UTF-8, so that an ending
// and a number still fit in the 255 bytes that file systems allow.
inline constexpr int enimmäistavut = 200;
// How many numbered candidates vapaa() tries before it gives up.
inline constexpr int enimmäisyritykset = 10000;

// A readable name without ending: runs of white space become one space,
// "/" and ":" are dropped, leading dots removed; "Kappale" when nothing is left.
QString kappaleesta(const QString& nimi);
// "Nimetön" or "Untitled", alone or followed by one space and a number.
bool onOletusnimi(const QString& nimi);
// Whether the text already is in canonical composition.
bool onKoottu(const QString& teksti);
// The first name of "name", "name 2", "name 3", … that is not taken; none
// when the first enimmäisyritykset candidates all are.
std::optional<QString> vapaa(const QString& nimi, const std::function<bool(const QString&)>& varattu);

// The hyphenated name used for exported files (Sarvutiedosto::tiedostonimi).
QString tavutettu(const QString& nimi);

} // namespace Tiedostonimi
