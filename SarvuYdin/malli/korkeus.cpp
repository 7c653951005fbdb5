/*
 * Turns MIDI numbers into spelled pitches and decides whether a black key is written with a sharp
 * or a flat. Transposing goes through the number and back, so the old accidental is dropped and
 * the spelling passed in decides the new one. The choice for a key is layered: kirjoitusasuMidille
 * handles one minor-key tone and otherwise defers to kirjoitusasu, which asks suositeltuSuunta
 * only when the root carries no accidental.
 */
#include "SarvuYdin/malli/korkeus.h"

#include "SarvuYdin/malli/hajautus.h"

namespace {

constexpr bool onValkoinen(int sävelluokka)
{
    switch (sävelluokka) {
    case 0: case 2: case 4: case 5: case 7: case 9: case 11: return true;
    default: return false;
    }
}

constexpr Sävelnimi valkoinenKirjain(int sävelluokka)
{
    switch (sävelluokka) {
    case 0: return Sävelnimi::c;
    case 2: return Sävelnimi::d;
    case 4: return Sävelnimi::e;
    case 5: return Sävelnimi::f;
    case 7: return Sävelnimi::g;
    case 9: return Sävelnimi::a;
    default: return Sävelnimi::h;
    }
}

// A white key inside the range, without accidental.
std::optional<Korkeus> valkoinen(long long midi, std::optional<Etumerkki> etumerkki)
{
    if (!Sävelala::sisältää(midi))
        return std::nullopt;
    const int x = int(midi - Sävelala::pienin);
    // The range starts on a c, so x % 12 is the pitch class and x / 12 the octave's index: 61
    // gives x = 25, class 1, a black key.
    if (!onValkoinen(x % 12))
        return std::nullopt;
    return Korkeus{valkoinenKirjain(x % 12), static_cast<Oktaavi>(x / 12), etumerkki};
}

// Roots of the major keys written with flats: d♭, e♭, f, a♭ and h♭.
constexpr unsigned alennussävellajit = (1u << 1) | (1u << 3) | (1u << 5) | (1u << 8) | (1u << 10);

} // namespace

std::optional<Korkeus> Korkeus::midistä(long long midi, Kirjoitusasu kirjoitusasu)
{
    // Checked first, so that 35 never becomes c♭ nor 96 h♯.
    if (!Sävelala::sisältää(midi))
        return std::nullopt;
    if (const auto k = valkoinen(midi, std::nullopt))
        return k;
    // Black keys in range run from 37 to 94, so both neighbours are white and in range: 61 becomes
    // d♭ through 62 or c♯ through 60.
    if (kirjoitusasu == Kirjoitusasu::alennus)
        return valkoinen(midi + 1, Etumerkki::alennus);
    return valkoinen(midi - 1, Etumerkki::ylennys);
}

std::optional<Korkeus> Korkeus::transponoitu(long long puolisävelaskelta, Kirjoitusasu kirjoitusasu) const
{
    if (!Sävelala::sisältää(midi(), puolisävelaskelta))
        return std::nullopt;
    return midistä(midi() + puolisävelaskelta, kirjoitusasu);
}

size_t qHash(const Korkeus& k, size_t siemen)
{
    return hajautaKaikki(siemen, k.sävelnimi, k.oktaavi, k.etumerkki);
}

void asetaKorkeus(Sävel& sävel, const Korkeus& korkeus)
{
    sävel.sävelnimi = korkeus.sävelnimi;
    sävel.oktaavi = korkeus.oktaavi;
    sävel.etumerkki = korkeus.etumerkki;
}

Kirjoitusasu suositeltuSuunta(long long perussävelMidi, Sävellaji::Laatu laatu)
{
    int p = jakojäännös(perussävelMidi, 12);
    // For d minor p goes from 2 to 5, f major, whose bit is set: flats.
    if (laatu == Sävellaji::Laatu::molli)
        p = p < 9 ? p + 3 : p - 9; // the relative major
    return (alennussävellajit >> p) & 1u ? Kirjoitusasu::alennus : Kirjoitusasu::ylennys;
}

Kirjoitusasu kirjoitusasu(const Sävellaji& sävellaji)
{
    if (sävellaji.etumerkki)
        return *sävellaji.etumerkki == Etumerkki::ylennys ? Kirjoitusasu::ylennys : Kirjoitusasu::alennus;
    return suositeltuSuunta(60 + puolisävelaskeleet(sävellaji.perussävel), sävellaji.laatu);
}

Kirjoitusasu kirjoitusasuMidille(const Sävellaji& sävellaji, long long midi)
{
    const int perus = 60 + puolisävelaskeleet(sävellaji.perussävel) + siirtymä(sävellaji.etumerkki);
    // In d minor perus is 62; 61 lies −1 from it, which wraps to 11.
    if (sävellaji.laatu == Sävellaji::Laatu::molli && jakojäännös(midi - perus, 12) == 11)
        return Kirjoitusasu::ylennys;
    return kirjoitusasu(sävellaji);
}
