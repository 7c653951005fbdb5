#pragma once
// How far the sounding pitches sit from the equal-tempered grid of
// a4 = 440 Hz: a circular mean of every spectral peak's deviation from its
// nearest semitone, weighted by the peak's magnitude, so that +49 and -49
// cents are neighbours and not opposites.

#include <span>

struct Viritysarvio {
    double x = 0; // Σ magnitude · cos(angle) over the accepted peaks
    double y = 0; // Σ magnitude · sin(angle)

    // Adds the peaks of one frame's magnitude spectrum (N ÷ 2 values of an
    // N-point transform, scaled as Kromagrammi::spektri() scales them) taken
    // at `näytetaajuus` Hz. A frame whose largest value is 0.0001 or less
    // counts as silent.
    void lisää(std::span<const float> magnitudit, double näytetaajuus);

    // The offset in cents, in (-50, 50]; 0 when no peak was ever accepted.
    double sentit() const;

    friend bool operator==(const Viritysarvio&, const Viritysarvio&) = default;
};
