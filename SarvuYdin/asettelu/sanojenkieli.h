#pragma once
// Whether lyrics are Finnish, which decides automatic hyphenation, and the
// setting that switches it on.

#include "SarvuYdin/malli/kappale.h"

#include <QString>

namespace Sanojenkieli {

// Boolean, default true: Finnish lyrics typed without hyphens are split into
// syllables automatically.
inline const QString tavutusAvain = QStringLiteral("sanat.tavutus");

// The setting's value.
bool tavutusKäytössä();
// Whether the text is recognised as Finnish; the empty text is not.
bool onSuomea(const QString& teksti);

} // namespace Sanojenkieli

// `tavutetaankoSanat(kappale, teksti)`: whether every bar's lyrics together with the
// new text are Finnish.
bool tavutetaankoSanat(const Kappale& kappale, const QString& teksti);
