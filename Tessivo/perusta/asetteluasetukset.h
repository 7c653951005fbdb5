#pragma once
// The two line-layout settings that every page of the application hands to
// the page layout: the bars per line asked for and even lines.

#include <QString>
#include <optional>

namespace Asetteluasetukset {

inline const QString tahtejaRivillaAvain = QStringLiteral("asettelu.tahtejaRivilla");
inline const QString tasaisetRivitAvain = QStringLiteral("asettelu.tasaisetRivit");

// The bars per line for the layout: 3 or 4 as stored, none for free lines
// (0, which the settings offer, and 1); anything else reads as the default 4.
std::optional<int> tahtejaRivilla();
// Even lines; true unless stored otherwise.
bool tasaisetRivit();

} // namespace Asetteluasetukset
