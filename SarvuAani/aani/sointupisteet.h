#pragma once
// The 48 chord templates (12 roots × major, minor, dominant seventh, minor
// seventh) and their scores against one chroma vector: the cosine similarity
// with a template of ones at the chord's notes, less 0.05 for four-note
// chords, so that a triad wins when the seventh adds nothing.

#include "SarvuAani/aani/sointupohja.h"

#include <array>
#include <span>

namespace Sointupisteet {

inline constexpr int malleja = 48;
// The no-chord state of the decoder, one past the templates.
inline constexpr int eiSointua = malleja;

// Quality-major order: index = quality number × 12 + root.
const std::array<Sointupohja, malleja>& mallit();

// The 48 scores of a 12-bin chroma, in template order; all 0 for a chroma without energy.
std::array<float, malleja> pisteet(std::span<const float, 12> kroma);

} // namespace Sointupisteet
