#pragma once
// From a sample source to an analysis: the duration checked, the source read
// once to measure the tuning and once more through a chromagram at the tuned
// pitch, the silence checked, and the beats tracked in the audio or a given
// metronome grid aligned to it. The chords, the key and the bars come later
// from the returned value.

#include "SarvuAani/aani/naytelahde.h"
#include "SarvuAani/aani/sointuanalyysi.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace Sointutunnistin {

inline constexpr double näytetaajuus = Näytelähde::näytetaajuus;
inline constexpr double lyhinKesto = 4;   // s
inline constexpr double pisinKesto = 600; // s
// What the longest duration may be exceeded by: decoders pad the end, and
// the frames span one hop more than the samples.
inline constexpr double kestonVara = 0.5; // s
// A source that goes on this long is not read further: a file whose length
// is wrongly declared, or that declares none, is refused without analysing hours.
inline constexpr double lukuraja = 2 * pisinKesto; // s

struct Valinnat {
    // The metronome grid of a take (seconds); absent for a file.
    std::optional<std::vector<double>> iskut;
    // The latency by which the grid is expected to be off (s); used only with a grid.
    double viive = 0;
    // Progress 0 … 1, called on the calling thread between chunks: up to
    // 0.45 while measuring the tuning, up to 0.9 while computing the frames,
    // then 1.
    std::function<void(double)> edistyminen;
    // Polled at every chunk of both passes and once before the beats; when
    // set, the analysis ends with Aanivirhe::peruttu.
    const std::atomic<bool>* peruttu = nullptr;
};

// Throws Aanivirhe: liianPitkä, liianLyhyt, hiljainen, peruttu, or the
// source's own failure. Nothing is reported after a failure.
Sointuanalyysi analysoi(const Näytelähde& lähde, const Valinnat& valinnat);
Sointuanalyysi analysoi(const Näytelähde& lähde);

} // namespace Sointutunnistin
