#pragma once
// Helpers of the player tests: voices built briefly, buffers rendered from a
// voice store, and simple measures of a rendered signal.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/toistoaanet.h"

#include <vector>

class Aikajana;

namespace Soitintesti {

// A timeline rendered offline from its time 0, as the sound output would
// play it, with `jälkisoitto` seconds after its end for the last notes to fade.
std::vector<float> renderöiAikajana(const Aikajana& aikajana, Toistoäänet valitut, double näytetaajuus,
                                    double jälkisoitto = 1.5);

// Renders `kehyksiä` frames in buffers of `puskuri` frames, without host times.
std::vector<float> renderöi(Äänet& äänet, int kehyksiä, double näytetaajuus, int puskuri = 512);

// The largest absolute sample of [alku, loppu).
double huippu(const std::vector<float>& näytteet, size_t alku, size_t loppu);

// The amplitude of frequency f in [alku, loppu) (a single-bin Fourier sum
// with a Hann window, scaled so that a sine of amplitude a gives a).
double taajuudenVoimakkuus(const std::vector<float>& näytteet, size_t alku, size_t loppu, double f,
                           double näytetaajuus);

} // namespace Soitintesti
