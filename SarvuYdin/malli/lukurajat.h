#pragma once
// Limits on what a song read from outside may hold. No real song comes near
// them; they keep a hostile or broken file from making the program loop or
// allocate without end. Values beyond them are refused like unreadable input.

namespace Lukurajat {
inline constexpr int osoittaja = 1000;         // time-signature numerator
inline constexpr double neljäsosia = 10000;    // a pick-up or a chord's beat, in quarter notes
inline constexpr int raitoja = 64;             // entries of a track list
} // namespace Lukurajat
