#pragma once
// A finished microphone take: its file, length, the metronome's beat grid and
// the latency to align that grid with the recorded sound.

#include <QString>
#include <optional>
#include <vector>

struct Tallenne {
    QString url;                              // the take file
    double kesto = 0;                         // frames written ÷ sample rate, in seconds
    std::optional<std::vector<double>> iskut; // beat times from the first click; absent without a metronome
    double viive = 0;                         // output plus input latency in seconds, measured at the start
    bool keskeytyi = false;                   // stopped by a change of the audio configuration

    friend bool operator==(const Tallenne&, const Tallenne&) = default;
};
