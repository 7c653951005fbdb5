#pragma once
// What every importer shares: the remark list that holds each text once, and
// the key of a key signature given as a count of fifths and a mode.

#include "SarvuYdin/malli/epavarmuus.h"
#include "SarvuYdin/malli/savellaji.h"

#include <QList>
#include <QString>
#include <optional>

// `lisääEpävarmuus(…, tahti, bundle)`: appends a remark with the given text
// (already looked up with tuontiteksti) and bar, counted from 1, unless a
// remark of the same text is in the list; the bar plays no part in that test.
void lisääEpävarmuus(QList<Epävarmuus>& huomautukset, const QString& viesti,
                     std::optional<int> tahti = std::nullopt);

namespace Tuonti {
// The remark on tuplets fitted into the notation's lengths, naming the bars:
// both the MusicXML and the MIDI reader give it.
QString ryhmäviesti(const QString& tahdit);

// The key of a key signature: fifths clamped to −7 … 7; a negative count
// spells the root with a flat, other counts with a sharp.
Sävellaji sävellaji(qint64 kvintit, bool molli);
} // namespace Tuonti
