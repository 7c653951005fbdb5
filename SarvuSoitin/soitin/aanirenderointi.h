#pragma once
// The sample loop of the synthesiser, apart from the voice store's
// bookkeeping: the envelope of a voice, the scratch space of one buffer, and
// rendering the sounding voices into samples.

#include "SarvuSoitin/soitin/aanet.h"

#include <array>
#include <optional>
#include <span>

// The envelope's constants of one voice, derived from its timbre, frequency and planned release.
struct Verho {
    double nousu = 0;
    double vaimeneminen = 1;          // decay time constant, seconds
    std::optional<double> kestotaso;
    std::optional<double> päästö;     // elapsed time at which the release begins

    static Verho äänelle(const Äänet::Ääni& ääni);
};

// Scratch space for one buffer, held with the voice store so that rendering
// never allocates. Longer buffers are rendered in pieces of this size.
struct Renderöintitila {
    static constexpr int pala = 1024;
    std::array<double, pala> summa{};
    std::array<double, pala> kohina{};
};

// Renders the voices into `kehyksiä` samples starting at render-clock time
// `alku`: every voice's partials, noise and envelope summed per frame, then
// tanh(0.5 × sum).
void renderöiPuskuri(Renderöintitila& tila, std::span<const Äänet::Ääni> äänet, float* ulos, int kehyksiä,
                     double alku, double näytetaajuus);
