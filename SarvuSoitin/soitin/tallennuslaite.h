#pragma once
// The input side of our audio-device layer: a microphone stream that hands
// interleaved 32-bit float buffers to a receiver on the device's own thread,
// with an optional mono output rendered on demand at the input's rate (the
// metronome a player hears while recording). Two devices implement it: the
// default capture device through PortAudio and a fake that tests drive.

#include "SarvuSoitin/soitin/aanilaite.h"

#include <QString>

#include <functional>

class Tallennuslaite {
public:
    // The microphone's format; a rate of 0 or no channel means no usable input.
    struct Muoto {
        double näytetaajuus = 0;
        int kanavia = 0;

        bool kelpaa() const { return näytetaajuus > 0 && kanavia > 0; }
    };

    // Called on the device's thread for every input buffer: `kehyksiä` frames
    // of `kanavia` interleaved samples. It must not allocate, log, wait long
    // or touch Qt.
    using Vastaanottaja = std::function<void(const float* näytteet, int kehyksiä, int kanavia)>;
    // Called from any thread, at most once per start, when the device setup
    // changes while the stream runs (the device is removed, switched or stops).
    using Muutos = std::function<void()>;

    virtual ~Tallennuslaite() = default;

    // The format the input would record in; read before the start.
    virtual Muoto muoto() = 0;
    // Starts the input and, when `lähtö` is given, an output stream at the
    // input's rate that it renders; false when the input cannot start.
    virtual bool käynnistä(Vastaanottaja vastaanottaja, Äänilaite::Täyttäjä lähtö, Muutos muutos) = 0;
    // Stops both streams; when it returns, no callback runs any more.
    virtual void pysäytä() = 0;
    // Whether the output asked for at the start runs: false when it did not
    // open (no playback device, or one that another program holds).
    virtual bool lähtöKäynnissä() const = 0;
    // Input latency plus output latency of the running streams, in seconds.
    virtual double viive() const = 0;
    // A short description of the input format and device for the log.
    virtual QString kuvaus() const = 0;
    // Called by the owner every pass while recording, on the main thread: a
    // device that cannot be told of changes looks for a stream that died here.
    virtual void vahdi() {}
};
