#pragma once
// Lyrics per bar. A bar's syllables are edited as one line of text ("täh-tö-nen
// lois-taa"): in a sarvu song they go onto the bar's notes, one per note; in a
// chord sheet the bar becomes one beat rest per syllable and the chords tied
// to syllables move with the text.

#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>

// `asetaSanat(kappale, teksti, tahti, tavuta)`: sets bar i's lyrics from a text.
// `tavuta` allows automatic Finnish hyphenation of text typed without hyphens
// (the caller decides it from the setting and the lyrics' language).
void asetaSanat(Kappale& kappale, const QString& teksti, int tahti, bool tavuta);

// `asetaSanatRiveittäin(kappale, teksti, alkaen, tavuta)`: one line per bar from bar
// `alkaen` on, appending bars as needed; returns the last bar written. A final
// line break adds no bar; an empty line clears its bar's lyrics.
int asetaSanatRiveittäin(Kappale& kappale, const QString& teksti, int alkaen, bool tavuta);

// Puts syllables on bar i's notes, one per note, the surplus joined onto the
// last note; every event loses its previous syllable.
void sijoitaTavut(Kappale& kappale, int tahti, const QList<Tavu>& tavut);
