#pragma once
// Step entry: a played MIDI note becomes a spelled pitch in the song's key.

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/savellaji.h"

namespace Askelsyöttö {

// `korkeus(midi, sävellaji)`: the pitch of MIDI note `midi`
// spelled in the key (the leading tone of a minor key sharp). Throws
// Syötevirhe, naming the number, for a note outside 36 to 95; the editor's
// MIDI input drops such notes without a word.
Korkeus korkeus(long long midi, const Sävellaji& sävellaji);

} // namespace Askelsyöttö
