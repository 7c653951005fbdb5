#pragma once
// The key of a recording: the summed chroma correlated with the 24 rotated
// Krumhansl–Kessler key profiles (Sävellajiprofiili), spelled as the core's key.

#include "SarvuAani/aani/sointuanalyysi.h"
#include "SarvuYdin/malli/savellaji.h"

#include <span>

namespace Sävellajiarvio {

struct Tulos {
    int juuri = 0;      // tonic as a pitch class, 0 = c
    bool molli = false; // minor, else major

    // Whether the key's chords and name are written with ♭ signs.
    bool käyttääAlennuksia() const;
    // The estimate as the core's key.
    Sävellaji sävellaji() const;

    friend bool operator==(const Tulos&, const Tulos&) = default;
};

Tulos arvioi(std::span<const Kehys> kehykset);
Tulos arvioi(const Sointuanalyysi& analyysi);
// `arvioi(kroma)`: the key of one summed chroma; ties keep the earlier
// trial (major before minor, lower tonic first).
Tulos arvioiKromasta(std::span<const float, 12> kroma);

// Pearson correlation over the positions both lists have; 0 without spread.
double korrelaatio(std::span<const double> a, std::span<const double> b);

} // namespace Sävellajiarvio

size_t qHash(const Sävellajiarvio::Tulos& tulos, size_t siemen = 0);
