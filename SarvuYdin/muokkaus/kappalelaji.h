#pragma once
// The two song kinds: new songs of each kind, turning one into the other, and
// the emptiness tests that decide whether an import may replace a song
// without asking.
//
// `uusiSarvu(nimi, tahtilaji)` and `uusiSointulehti()`
// are free functions; the song's properties (`Kappale.onTyhjä`, …) take the
// song as their argument.

#include "SarvuYdin/malli/kappale.h"

// A sarvu song in C major with one bar without events.
Kappale uusiSarvu(const QString& nimi, const Tahtilaji& tahtilaji);
// A chord sheet in C major with four full bars of beat rests.
Kappale uusiSointulehti(const QString& nimi, const Tahtilaji& tahtilaji);

// A sarvu song of one track whose bars hold no notes.
bool voiMuuttaaSointulehdeksi(const Kappale& kappale);
// Makes such a song a chord sheet without an instrument; a bar that is not
// one beat rest per beat of a full bar becomes one rest per syllable. Any
// other song is left as it is.
void muutaSointulehdeksi(Kappale& kappale);
void muutaSarvuksi(Kappale& kappale);

// No chords, notes, sung rests, extra-track events or extra verses.
bool onIlmanSisältöä(const Kappale& kappale);
// Without content and without a title or a composer.
bool onTyhjä(const Kappale& kappale);
