#pragma once
// The chord palette's keys in one table: the editor acts on it and the
// shortcut window lists it. What a key does can depend on whether a chord
// symbol is being typed: Return confirms it then, and opens the lyrics
// otherwise.

#include "SarvuYdin/muokkaus/nappainkartta.h"

#include <QList>
#include <optional>

namespace Sointunäppäimet {

enum class Toiminto {
    edellinenPaikka,
    seuraavaPaikka,
    vahvista,       // the typed chord goes to the chord place
    poistaMerkki,   // of the typed symbol
    poistaSointu,   // the chord at the chord place
    kirjoitaSanat,  // opens the lyrics field of the place's bar
    rivinvaihto,    // the line ends after the place's bar, or goes on
    vaihdaSäveliin, // the note palette
};

enum class Milloin { aina, kirjoitettaessa, eiKirjoitettaessa };

struct Sidos {
    Toiminto toiminto;
    Näppäin näppäin;
    bool ohjaus = false; // Ctrl must be held; otherwise Ctrl does not matter
    Milloin milloin = Milloin::aina;
};

// In the order they are tried: the first binding a key meets is its action.
const QList<Sidos>& taulukko();

// The action of a key; a typed letter matches whatever its case.
std::optional<Toiminto> toiminto(const Näppäin& näppäin, bool ohjaus, bool kirjoitetaan);

} // namespace Sointunäppäimet
