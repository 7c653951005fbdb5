#pragma once
// What a screen reader says of the notation: one text per drawn bar, and the
// description of a single event that the editor's note and rest items use as
// well. Fixed words come from the drawing package's table; note names (in
// the interface language's letters) and the joined lists are composed here.

#include "SarvuYdin/asettelu/tahtiasettelu.h"

#include <QString>
#include <QStringList>

namespace Saavutettavuus {

// A note as a screen reader says it, in the interface language and its
// letter naming: its name with its octave ("pieni e", "yksiviivainen cis";
// "E, small octave", "C sharp, one-line octave").
QString sävelenNimi(const Sävel& sävel);

// `kuvaa(paikka, sävelet, tavuineen)`: with `sävelet` the note, then its
// duration ("pieni e, neljäsosa"; "E, small octave, quarter note") or the
// rest; with `tavuineen` its syllable in double quotation marks after it, or
// alone without `sävelet`. May be empty.
QString kuvaa(const Tahtiasettelu::Paikka& paikka, bool sävelet, bool tavuineen);

} // namespace Saavutettavuus

// The label of one bar: its number, chords or repeated chord, melody, extra
// tracks, repeat marks and remark, joined with ": ".
QString tahdinKuvaus(const Tahtiasettelu& tahti, const QStringList& raitojenNimet);
// The same, named as the song names the bar (`Kappale::tahdinNimi()`: a
// pick-up is not counted), as every other text of the program does.
QString tahdinKuvaus(const Tahtiasettelu& tahti, const QStringList& raitojenNimet, const QString& tahdinNimi);
