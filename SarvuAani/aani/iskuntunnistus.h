#pragma once
// Beat times for the per-beat chords: tracked in the audio (an onset envelope
// from the spectral flux, the tempo by autocorrelation with a preference for
// about 100 BPM, the beats by dynamic programming), laid as a metronome grid,
// or a metronome grid aligned to the audio's onsets around a known latency.
// Times are seconds from the start of the signal; frame i stands at i · dt.

#include "SarvuAani/aani/kromagrammi.h"

#include <span>
#include <utility>
#include <vector>

namespace Iskuntunnistus {

// The tempo range from which the estimator's lag limits come, BPM.
inline constexpr double hitainTempo = 50;
inline constexpr double nopeinTempo = 220;

// The onset envelope: flux above its local mean (±0.25 s), scaled to an RMS of 1.
std::vector<double> alkukäyrä(std::span<const float> vuo, double kehysväli);

// The tempo in BPM; 100 when none is found.
double tempo(std::span<const float> vuo, double kehysväli);

// The frame indices of the beats, increasing, for a tempo and a tightness α.
std::vector<int> iskupolku(std::span<const float> vuo, double kehysväli, double tempo, double tiukkuus);

// The beat times and the tempo of frames (α = 100).
std::pair<std::vector<double>, double> iskut(std::span<const Kehys> kehykset, double kehysväli);

// A metronome grid from `alku` every 60 ÷ tempo s up to `loppu`, both ends included.
std::vector<double> ruudukko(double alku, double tempo, double loppu);

// The offset to add to every time of a metronome grid so that it lies on the
// audio's onsets, searched from viive − 0.1 to viive + 0.15 s; the latency
// itself when the grid cannot be aligned.
double kohdista(std::span<const double> ruudukko, std::span<const Kehys> kehykset, double kehysväli,
                double viive);

// One strength per grid time shifted by `siirto`: the largest envelope value
// within a frame of it.
std::vector<double> voimakkuudet(std::span<const double> ruudukko, std::span<const double> käyrä, double siirto,
                                 double kehysväli);

} // namespace Iskuntunnistus
