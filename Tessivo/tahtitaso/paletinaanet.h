#pragma once
// Where the palettes' previews sound: a note of a keyboard key with the
// edited track's sound, and a placed chord. The window connects the shared
// sound output; tests listen with their own functions.

#include "SarvuYdin/malli/kappale.h"

#include <functional>
#include <optional>

class Äänipalaute;

struct Paletinäänet {
    std::function<void(int midi, const std::optional<Raitatieto>& raita)> sävel;
    std::function<void(const Sointu& sointu)> sointu;

    // The sound output's previews: the note alone (earlier previews released),
    // the chord after releasing the previews that still sound.
    static Paletinäänet äänestä(Äänipalaute& ääni);
};
