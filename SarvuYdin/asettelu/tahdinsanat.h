#pragma once
// Reading a bar's lyrics: the bar's syllables as one line of text, the
// syllables beyond one per note, and a text split into the lines that go one
// per bar. The edits that set lyrics are in muokkaus/sanat.h.

#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <QStringList>

// `sanat(kappale, tahti)`: the lyric text of bar i, its events' present
// syllables joined with "-" inside words and " " between them; the empty text
// for a bar the song does not have.
QString sanat(const Kappale& kappale, int tahti);

// `ylimääräisetTavut(kappale, tahti)`: how many syllables of a sarvu bar sit
// on notes beyond one per note; 0 in a chord sheet.
int ylimääräisetTavut(const Kappale& kappale, int tahti);

// The text split at every line break (LF, CR, CR LF as one, VT, FF, NEL,
// U+2028, U+2029), empty lines kept.
QStringList sanarivit(const QString& teksti);
