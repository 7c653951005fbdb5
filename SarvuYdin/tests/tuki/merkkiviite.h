#pragma once
// The reference that tests check user-perceived characters against: ICU's
// character break iterator, an implementation of extended grapheme clusters
// of its own, and the texts to check it over.

#include <QList>
#include <QString>
#include <QStringList>

namespace merkkiviite {

// Where ICU ends the characters of a text, as UTF-16 offsets in order (the
// text's length last; none for an empty text).
QList<qsizetype> rajat(const QString& teksti);

// The characters of a text as ICU cuts them.
QStringList merkit(const QString& teksti);

// Pieces that text is made of in the tests: every kind of character that a
// rule of clusters treats apart (letters of many scripts, emoji and their
// sequences, skin tones, flags and lone regional indicators, marks, joiners,
// Hangul jamo and syllables, Indic conjuncts, Thai, controls, CR and LF).
const QStringList& palat();

} // namespace merkkiviite
