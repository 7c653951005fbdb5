#pragma once
// The fixed measures of the notation, in points on a reference page 680 wide.
// Screens, the presentation and the printout scale the finished layout; they
// never change these.

#include "SarvuYdin/malli/raakaarvo.h"

// What a page shows.
enum class Näkymä {
    melodia, // notes of every track, lyrics and chords
    soinnut, // lyrics and chords only: the view of chord sheets
    nuotit,  // notes and lyrics without the chord lane
};

template <> struct Raakaarvot<Näkymä> {
    static constexpr std::array<std::pair<Näkymä, const char*>, 3> arvot{{
        {Näkymä::melodia, "melodia"}, {Näkymä::soinnut, "soinnut"}, {Näkymä::nuotit, "nuotit"}}};
};

// `Näkymä.näytäMelodia`, `Näkymä.näytäSoinnut`.
constexpr bool näytäMelodia(Näkymä näkymä) { return näkymä != Näkymä::soinnut; }
constexpr bool näytäSoinnut(Näkymä näkymä) { return näkymä != Näkymä::nuotit; }

namespace Mitat {

inline constexpr double yksikkö = 34;            // a quarter note on a chord sheet's grid
inline constexpr double symboli = 24;            // full size of a note figure
inline constexpr double häntäKorkeus = 11;       // tail after a half or whole note
inline constexpr double taukoKorkeus = 14;       // a rest's box
inline constexpr double sävelraita = 42;         // one note lane
inline constexpr double tavuraita = 22;          // one row of lyric text
inline constexpr double sointuraita = 24;        // the chord lane
inline constexpr double tahtiPadding = 6;        // inner margin at each end of a bar
inline constexpr double kertausTila = 8;         // extra room at a repeat or ending end
inline constexpr double reunaviiva = 1;          // border lines
inline constexpr double riviväli = 12;           // gap between two rows of bars
inline constexpr double sivuLeveys = 680;        // reference page width
inline constexpr double tavuKoko = 13;           // syllable font size, and its measuring size
inline constexpr double sointuKoko = 12;         // chord-name font size, and its measuring size
inline constexpr double sointuLaatikkoLeveys = 30; // narrowest chord name or chord box
inline constexpr double sointuPoikkeusKoko = 8;  // marker of an exception note in a chord box
inline constexpr double nimilappu = 64;          // track-name column of a multi-track page
inline constexpr double pieninPaikka = 12;       // narrowest slot that even lines give a note

// The height of a bar, and so of a row of bars. Zero lyric rows count as one.
double tahtiKorkeus(Näkymä näkymä, int lisäraitoja, int tekstirivejä);

} // namespace Mitat
