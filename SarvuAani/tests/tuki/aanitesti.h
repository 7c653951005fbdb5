#pragma once
// Signals for the audio tests, made in the test: sines, chords of summed
// harmonics, click trains and noise at 22 050 Hz; and audio files written at
// test time with the ffmpeg and sox command-line tools.

#include "SarvuAani/aani/kromagrammi.h"
#include "SarvuAani/aani/naytteet.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Aanitesti {

inline constexpr double taajuus = 22050;

// The frequency of a MIDI note with a4 = 440 Hz, moved by `sentit`.
double sävelenTaajuus(double midi, double sentit = 0);

// A sine of `sekuntia` seconds.
std::vector<float> siniaalto(double hz, double sekuntia, float amplitudi = 0.5f);
// The notes (MIDI numbers) sounding together, each with six harmonics of
// falling strength, scaled to a peak of about 0.5.
std::vector<float> sointu(const std::vector<int>& sävelet, double sekuntia, double sentit = 0);
// Short decaying noise bursts every 60 ÷ bpm s from `alku`.
std::vector<float> naksutus(double bpm, double sekuntia, double alku = 0.25);
// White noise of the given RMS, from a fixed seed.
std::vector<float> kohina(double sekuntia, float rms, unsigned siemen = 1);
// Appends `lisä` to `kohde`.
void jatka(std::vector<float>& kohde, const std::vector<float>& lisä);

// Every frame of the samples through a chromagram with the given settings.
std::vector<Kehys> kehykset(const std::vector<float>& näytteet, Kromagrammi::Asetukset asetukset = {});

// Runs a command-line tool; false when the tool is missing or fails.
bool aja(const QString& ohjelma, const QStringList& argumentit);
// Whether a tool is on the PATH.
bool löytyy(const QString& ohjelma);

} // namespace Aanitesti

// Skips the test with a message when a command-line tool is missing.
#define VAADI_OHJELMA(ohjelma)                                                                                 \
    do {                                                                                                       \
        if (!Aanitesti::löytyy(QStringLiteral(ohjelma)))                                                       \
            GTEST_SKIP() << ohjelma " puuttuu: asenna se (scripts/yhteiset.sh asentaa sen)";                   \
    } while (false)
