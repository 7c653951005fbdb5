#pragma once
// Our audio-device layer: an output stream of mono 32-bit float samples that
// calls a render function for each buffer with the frame count, the buffer's
// host time and the stream's sample rate. Three devices implement it: the
// sound card through PortAudio, a real-time null device that renders into
// nothing at the pace of a sound card (so that the render clock keeps running
// without one), and a manual device that tests drive.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The host time now in seconds, on the steady clock that every buffer's host
// time and every MIDI time stamp uses.
inline double isäntäaika()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Äänilaite {
public:
    // Called on the device's own thread for every buffer. It must not
    // allocate, log, wait long or touch Qt.
    using Täyttäjä = std::function<void(float* ulos, int kehyksiä, std::optional<double> isäntäaika,
                                        double näytetaajuus)>;

    virtual ~Äänilaite() = default;

    // Opens and starts the stream; false when it cannot. Called once.
    virtual bool käynnistä(Täyttäjä täyttäjä) = 0;
    // Stops and closes the stream; when it returns, the render function is
    // no longer called.
    virtual void pysäytä() = 0;
    // Whether the stream runs.
    virtual bool käynnissä() const = 0;
    virtual double näytetaajuus() const = 0;
    // The time from a buffer's host time until its first sample is heard, seconds.
    virtual double viive() const = 0;
    // A short name for the log: "PortAudio", "tyhjä laite".
    virtual const char* nimi() const = 0;
    // Why the last start failed, for the log; empty when it did not.
    virtual QString virhe() const { return {}; }
};
