#pragma once
// Chords in bars: putting a chord at a place, finding, removing and moving
// chords, and a chord played on the MIDI keyboard at the note cursor.
//
// A bar never holds two chords within 1e-6 quarter notes of each other, and
// its chords stay sorted by beat: a chord put at a beat replaces any chord
// there. The song's operations (`sijoitaSointu()`,
// …) are free functions taking the song first; the forms placing at a plain
// beat (label `iskulle:`) carry the suffix `Iskulle`. A bar index outside the
// song changes nothing (and finds no chord), and so does a placement the song
// file could not hold (a beat that is not finite or lies beyond 10 000
// quarter notes, a share that is not finite): the song must stay savable.

#include "SarvuYdin/muokkaus/kohdistin.h"

#include <optional>

// `sijoitaSointu(kappale, sointu, tahti, sijoitus)`: the chord at the placement's beat,
// with its syllable tie and share.
void sijoitaSointu(Kappale& kappale, const Sointu& sointu, int tahti, const Sointusijoitus& sijoitus);
// `sijoitaSointuIskulle(kappale, sointu, tahti, isku)`: the chord at a plain beat.
void sijoitaSointuIskulle(Kappale& kappale, const Sointu& sointu, int tahti, double isku);

// `asetaSointuSyöttökohtaan(kappale, sointu, raita, kohta)`: the chord at the beat of the note
// cursor in track `raita` (the length of that track's events before the
// cursor). A cursor past the song's end first gets bars up to its own.
void asetaSointuSyöttökohtaan(Kappale& kappale, const Sointu& sointu, int raita, Kohdistin kohta);

// `sointu(kappale, tahti, isku)`: the first chord of the bar at the beat.
std::optional<Sointu> sointu(const Kappale& kappale, int tahti, double isku);
// `poistaSointu(kappale, tahti, isku)`: removes the bar's chords at the beat.
void poistaSointu(Kappale& kappale, int tahti, double isku);

// `siirräSointu(kappale, tahdista, iskulta, tahtiin, sijoitus)`: moves the chord at a bar
// and beat to a placement in another or the same bar; it takes the
// placement's tie and share. Nothing happens when either bar is not in the
// song or no chord stands there.
void siirräSointu(Kappale& kappale, int tahdista, double iskulta, int tahtiin, const Sointusijoitus& sijoitus);
// `siirräSointuIskulle(kappale, tahdista, iskulta, tahtiin, isku)`: the same to a plain beat.
void siirräSointuIskulle(Kappale& kappale, int tahdista, double iskulta, int tahtiin, double isku);
