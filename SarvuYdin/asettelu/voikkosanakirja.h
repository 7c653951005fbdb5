#pragma once
// The Finnish dictionary (libvoikko), opened once per process on first use and
// shared by the language recogniser and the hyphenation. Without the
// dictionary every word is unknown and no word has compound joints.

#include <QList>
#include <QString>

namespace Voikkosanakirja {

bool onKäytettävissä();
// Whether the speller accepts the word as Finnish.
bool tunnetaan(const QString& sana);
// Where the parts of a compound word begin, counted in Unicode scalars of the
// word (0 is never included): the joints that every analysis of the word
// agrees on, so that an ambiguous word is treated as a single part. Empty for
// words that the dictionary does not know. Results are remembered.
QList<qsizetype> yhdyssananSaumat(const QString& sana);

} // namespace Voikkosanakirja
