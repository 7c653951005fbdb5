#pragma once
// Spelled pitches and MIDI numbers. A pitch is a letter, an octave and an
// optional accidental; a black key is written as the white key below with a
// sharp or the white key above with a flat, never as e♯, f♭, h♯ or c♭.

#include "SarvuYdin/malli/savellaji.h"
#include "SarvuYdin/malli/tapahtuma.h"

#include <optional>

// The spelling that a black key takes: the letter below with ♯ or the letter above with ♭.
enum class Kirjoitusasu { ylennys, alennus };

// The MIDI range the notation can show: c of the great octave to h of the three-line octave.
namespace Sävelala {
inline constexpr int pienin = 36;
inline constexpr int suurin = 95;
constexpr bool sisältää(long long midi) { return midi >= pienin && midi <= suurin; }
// Whether a pitch moved by a shift lands in the range. No shift beyond ±1000
// can, and refusing those first keeps the sum from overflowing.
constexpr bool sisältää(long long midi, long long siirto)
{
    return siirto >= -1000 && siirto <= 1000 && sisältää(midi + siirto);
}
} // namespace Sävelala

// `Sävelnimi.puolisävelaskeleet`: semitones above c (c 0, d 2, e 4, f 5, g 7, a 9, h 11).
constexpr int puolisävelaskeleet(Sävelnimi nimi)
{
    constexpr int askeleet[] = {0, 2, 4, 5, 7, 9, 11};
    return askeleet[static_cast<int>(nimi)];
}
// +1 for a sharp, −1 for a flat, 0 without accidental.
constexpr int siirtymä(std::optional<Etumerkki> etumerkki)
{
    if (!etumerkki)
        return 0;
    return *etumerkki == Etumerkki::ylennys ? 1 : -1;
}
// `Oktaavi.pohjaMidi`: the MIDI number of the octave's c (36, 48, 60, 72, 84).
constexpr int pohjaMidi(Oktaavi oktaavi) { return 36 + 12 * numero(oktaavi); }

// A value taken into 0 to m − 1, whatever its sign.
constexpr int jakojäännös(long long arvo, int m)
{
    const long long r = arvo % m;
    return int(r < 0 ? r + m : r);
}

struct Korkeus {
    Sävelnimi sävelnimi = Sävelnimi::c;
    Oktaavi oktaavi = Oktaavi::yksiviivainen;
    std::optional<Etumerkki> etumerkki;

    // Not limited to the range: c♭ of the great octave is 35, h♯ of the three-line octave 96.
    int midi() const { return puolisävelaskeleet(sävelnimi) + siirtymä(etumerkki) + pohjaMidi(oktaavi); }

    // `midistä(midi, kirjoitusasu)`: white keys without accidental whatever the
    // preference; none outside 36 to 95.
    static std::optional<Korkeus> midistä(long long midi, Kirjoitusasu kirjoitusasu);
    // The MIDI number moved by a shift and spelled anew.
    std::optional<Korkeus> transponoitu(long long puolisävelaskelta, Kirjoitusasu kirjoitusasu) const;

    friend bool operator==(const Korkeus&, const Korkeus&) = default;
};

size_t qHash(const Korkeus& k, size_t siemen = 0);

// `Sävel.midi` and the read-write `Sävel.korkeus`; writing keeps duration, dot and syllable.
inline int midi(const Sävel& sävel) { return Korkeus{sävel.sävelnimi, sävel.oktaavi, sävel.etumerkki}.midi(); }
inline Korkeus korkeus(const Sävel& sävel) { return {sävel.sävelnimi, sävel.oktaavi, sävel.etumerkki}; }
void asetaKorkeus(Sävel& sävel, const Korkeus& korkeus);

// `suositeltuSuunta(perussävelMidi, laatu)`: how a key on this root is spelled.
// c, g, d, a, e, h and f♯ major and their relative minors take ♯; f, h♭, e♭,
// a♭ and d♭ major and their relative minors take ♭.
Kirjoitusasu suositeltuSuunta(long long perussävelMidi, Sävellaji::Laatu laatu);
// `Sävellaji.kirjoitusasu`: a root written with an accidental keeps it.
Kirjoitusasu kirjoitusasu(const Sävellaji& sävellaji);
// `kirjoitusasuMidille(sävellaji, midi)`: the key's spelling, except that the leading
// tone of a minor key is always sharp (c♯ in d minor).
Kirjoitusasu kirjoitusasuMidille(const Sävellaji& sävellaji, long long midi);
