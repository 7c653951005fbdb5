#pragma once
// Mono WAV files of the tests: 16-bit PCM, enough for listening and for the
// onset and pitch tools that check a render.

#include <QString>
#include <span>

// Writes the samples (−1 … 1, clipped) to a mono 16-bit WAV file; false when it cannot be written.
bool kirjoitaWav(const QString& polku, std::span<const float> näytteet, int näytetaajuus);
