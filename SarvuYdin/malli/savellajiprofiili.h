#pragma once
// The key that weights of the twelve pitch classes fit best: the weights
// correlated with the 24 rotated Krumhansl–Kessler key profiles. The key of
// a recording's chroma and of a file's notes are both found this way.

#include <span>

namespace Sävellajiprofiili {

struct Arvio {
    int juuri = 0;      // tonic as a pitch class, 0 = c
    bool molli = false; // minor, else major

    friend bool operator==(const Arvio&, const Arvio&) = default;
};

// `sopivuus(painot, arvio)`: how well the weights fit a key: the
// correlation with its profile, −1 to 1.
double sopivuus(std::span<const double, 12> painot, const Arvio& arvio);

// `paras(painot)`: the key whose profile correlates best with the weights
// (index 0 = c); ties keep the earlier trial (major before minor, lower
// tonic first), so weights without spread give C major.
Arvio paras(std::span<const double, 12> painot);

// Pearson correlation over the positions both lists have; 0 without spread.
double korrelaatio(std::span<const double> a, std::span<const double> b);

} // namespace Sävellajiprofiili
