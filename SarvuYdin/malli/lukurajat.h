#pragma once
// Limits on what a song read from outside may hold. No real song comes near
// them; they keep a hostile or broken file from making the program loop or
// allocate without end. Values beyond them are refused like unreadable input.
// The song file reader and every import keep to the same limits, so that a
// song an import makes opens again once saved.

#include <QtGlobal>

namespace Lukurajat {
inline constexpr int osoittaja = 1000;         // time-signature numerator
inline constexpr double neljäsosia = 10000;    // a pick-up or a chord's beat, in quarter notes
inline constexpr int raitoja = 64;             // entries of a track list
inline constexpr qsizetype tahteja = 10'000;       // bars of a song
inline constexpr qsizetype tapahtumia = 100'000;   // notes and rests over all tracks
inline constexpr qsizetype tavunMerkkejä = 4'000;  // UTF-16 code units of one syllable
// Elements of any one list of a song file (chords of a bar, verses, remarks
// and the rest): none holds more than a song may hold events.
inline constexpr qsizetype alkioitaListassa = tapahtumia;
} // namespace Lukurajat
