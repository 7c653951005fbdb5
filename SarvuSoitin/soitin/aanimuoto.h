#pragma once
// The sounds of the instruments, drums and clicks: the timbre of each
// instrument, a note's frequency and timbre on an instrument, and the voices
// of a whole timeline.

#include "SarvuSoitin/soitin/sointivari.h"
#include "SarvuYdin/malli/soitin.h"

namespace Äänimuoto {

// The frequency of a MIDI note in equal temperament, a4 = 440 Hz.
double taajuus(double midi);

// `väri(_:)`: the timbre of an instrument; the drums get the piano's, since
// drum sounds are chosen per note by sävel().
const Sointiväri& väri(Soitin soitin);

} // namespace Äänimuoto
