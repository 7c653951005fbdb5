#pragma once
// The per-beat chords grouped into bars: an optional pick-up bar, then bars
// of the time signature's beats, each with the chord most of its beats carry
// and, where half-bar chords are allowed, a second chord from its middle.

#include "SarvuAani/aani/sointuanalyysi.h"

#include <optional>
#include <span>
#include <vector>

struct Tahtisoinnut {
    std::optional<Sointupohja> alku;      // the chord from the bar's start; absent only with puoliväli
    std::optional<Sointupohja> puoliväli; // a second chord from the middle, never equal to alku
    bool epävarma = false;                // recognised with low confidence
    bool kohotahti = false;               // the pick-up bar

    friend bool operator==(const Tahtisoinnut&, const Tahtisoinnut&) = default;
};

size_t qHash(const Tahtisoinnut& tahti, size_t siemen = 0);

namespace Tahtijako {

// Bars of `iskuja` beats (at least 1) after a pick-up of `kohotahti` beats (0
// or less for none); the last bar takes what is left. Leading and trailing
// bars without chords are dropped; chordless bars inside stay.
std::vector<Tahtisoinnut> jaa(std::span<const Sointuanalyysi::Iskusointu> soinnut, int iskuja, int kohotahti,
                              bool puolivälit);

// The chords of one run of beats; uncertain when its mean confidence is below 0.6.
Tahtisoinnut tahdinSoinnut(std::span<const Sointuanalyysi::Iskusointu> iskut, bool puolivälit, bool kohotahti);

// The most frequent value of a run (no chord counts as a value of its own);
// of equally frequent values the one that comes first. None for an empty run.
std::optional<Sointupohja> enemmistö(std::span<const Sointuanalyysi::Iskusointu> iskut);

} // namespace Tahtijako
