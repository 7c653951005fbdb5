#pragma once
// Lyrics per bar. A bar's syllables are edited as one line of text ("täh-tö-nen
// lois-taa"): in a sarvu song they go onto the bar's notes, one per note; in a
// chord sheet the bar becomes one beat rest per syllable and the chords tied
// to syllables move with the text.

#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>

// `Kappale.sanat(tahdissa:)`: the lyric text of bar i, its events' present
// syllables joined with "-" inside words and " " between them; the empty text
// for a bar the song does not have.
QString sanat(const Kappale& kappale, int tahti);

// `Kappale.asetaSanat(_:tahtiin:tavuta:)`: sets bar i's lyrics from a text.
// `tavuta` allows automatic Finnish hyphenation of text typed without hyphens
// (the caller decides it from the setting and the lyrics' language).
void asetaSanat(Kappale& kappale, const QString& teksti, int tahti, bool tavuta);

// `Kappale.asetaSanatRiveittäin(_:alkaen:tavuta:)`: one line per bar from bar
// `alkaen` on, appending bars as needed; returns the last bar written. A final
// line break adds no bar; an empty line clears its bar's lyrics.
int asetaSanatRiveittäin(Kappale& kappale, const QString& teksti, int alkaen, bool tavuta);

// `Kappale.ylimääräisetTavut(tahdissa:)`: how many syllables of a sarvu bar sit
// on notes beyond one per note; 0 in a chord sheet.
int ylimääräisetTavut(const Kappale& kappale, int tahti);

// Puts syllables on bar i's notes, one per note, the surplus joined onto the
// last note; every event loses its previous syllable.
void sijoitaTavut(Kappale& kappale, int tahti, const QList<Tavu>& tavut);

// The text split at every line break (LF, CR, CR LF as one, VT, FF, NEL,
// U+2028, U+2029), empty lines kept.
QStringList sanarivit(const QString& teksti);
