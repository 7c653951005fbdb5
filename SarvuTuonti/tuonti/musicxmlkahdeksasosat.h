#pragma once
// A MusicXML bar that holds notes shorter than an eighth, written again on
// the eighths by the rule the MIDI import shares (kahdeksasosille()): notes
// on the eighths keep their place and pitch, the others take a free eighth
// beside them or give way, and every note lasts until the next, so that the
// bar keeps the length the score gives it. A syllable whose note gives way
// joins the note before.

#include "SarvuYdin/malli/tapahtuma.h"

#include <QList>

namespace MusicXmlTiedosto {

// The syllable of an event that gives way, joined to the event before it:
// the word goes on in it.
void liitäTavu(Tapahtuma& edellinen, const Tapahtuma& pois);

// Appends an event lasting `pituus` quarter notes: a length no single symbol
// writes (2.5) goes on as events of the same pitch, the syllable with the first.
void lisääPaloina(QList<Tapahtuma>& tapahtumat, const Tapahtuma& tapahtuma, double pituus);

struct Kahdeksasosina {
    QList<Tapahtuma> tapahtumat;
    bool pudotettu = false; // a note gave way
};

// `kahdeksasosiin(tapahtumat, alut, pituus)`: the events of a bar, each
// starting at its entry of `alut` (quarter notes from the bar's start by the
// score's durations), written on the eighths of a bar of `pituus` quarter
// notes rounded to the nearest eighth (at least one).
Kahdeksasosina kahdeksasosiin(const QList<Tapahtuma>& tapahtumat, const QList<double>& alut, double pituus);

} // namespace MusicXmlTiedosto
