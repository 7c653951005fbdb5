#pragma once
// The sounds of the instruments, drums and clicks: the timbre of each
// instrument, a note's frequency and timbre on an instrument, and the voices
// of a whole timeline.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/sointivari.h"
#include "SarvuSoitin/soitin/toistoaanet.h"
#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/malli/soitin.h"

#include <vector>

class Aikajana;

namespace Äänimuoto {

// The frequency of a MIDI note in equal temperament, a4 = 440 Hz.
double taajuus(double midi);

// `väri(…)`: the timbre of an instrument; the drums get the piano's, since
// drum sounds are chosen per note by sävel().
const Sointiväri& väri(Soitin soitin);

// A note's sound: its frequency and timbre.
struct TaajuusJaVäri {
    double taajuus = 0;
    Sointiväri väri;
};

// The sound of a drum: its fixed frequency and its timbre.
TaajuusJaVäri rumpu(Rumpu rumpu);

// `sävel(soitin, midi)`: a MIDI note on an instrument. On the drums the note
// chooses the drum (Rumpu::sävelestä()), which sets the pitch.
TaajuusJaVäri sävel(Soitin soitin, int midi);

// `äänet(…, äänet, alku)`: the voices of a timeline whose time 0 sounds at
// render-clock time `alku`: its notes, then the accompaniment, then the
// clicks, each group when chosen, in the timeline's order.
std::vector<Äänet::Ääni> äänet(const Aikajana& aikajana, Toistoäänet valitut, double alku);

} // namespace Äänimuoto
