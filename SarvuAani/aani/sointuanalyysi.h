#pragma once
// The result of one recognition run, and the chords it gives: per beat one
// of the 48 chords or no chord, with a confidence, silent beats gated out and
// the choice smoothed over time by Viterbi decoding.

#include "SarvuAani/aani/kromagrammi.h"
#include "SarvuAani/aani/sointupohja.h"

#include <optional>
#include <utility>
#include <vector>

struct Sointuanalyysi {
    std::vector<Kehys> kehykset; // in time order
    double kehysväli = 512.0 / 22050; // seconds between frames; frame k at k × kehysväli
    std::vector<double> iskut;   // beat times, ascending
    double tempo = 100;          // beats per minute of `iskut`
    double viritys = 0;          // tuning offset in cents the frames were computed with
    // Where a damaged file broke off, in seconds; the analysis ends there.
    std::optional<double> katkesi;

    // How the chords are chosen; the chord-sheet text always uses the defaults.
    struct Parametrit {
        double terävyys = 20;        // scale of the emission scores
        float eiSointuaRaja = 0.65f; // score of no chord in a sounding beat
        float hiljaisuusDb = -40;    // silence threshold relative to the loudest beat
        double pysyminen = 0.8;      // probability of staying on the same state
    };

    struct Iskusointu {
        std::optional<Sointupohja> sointu; // absent: no chord
        float varmuus = 0;                 // the chosen state's score in this beat

        friend bool operator==(const Iskusointu&, const Iskusointu&) = default;
    };

    // The frames × kehysväli, in seconds.
    double kesto() const { return static_cast<double>(kehykset.size()) * kehysväli; }

    // One chord per beat; empty without beats or frames.
    std::vector<Iskusointu> soinnut(const Parametrit& parametrit) const;
    // With the default parameters.
    std::vector<Iskusointu> soinnut() const;
    // For each beat its frames as [first, end) indices: a beat lasts to the
    // next one, the last beat as long as the median interval.
    std::vector<std::pair<size_t, size_t>> jaksot() const;
    // Every second beat, half the tempo.
    Sointuanalyysi puolitettu() const;
    // Every beat and the midpoint to the next one, double the tempo.
    Sointuanalyysi tuplattu() const;
};

size_t qHash(const Sointuanalyysi::Iskusointu& sointu, size_t siemen = 0);
