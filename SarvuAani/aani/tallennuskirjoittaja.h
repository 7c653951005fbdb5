#pragma once
// The file of a microphone take while it is recorded: the input thread hands
// each buffer to kirjoita(), which mixes it to mono, measures its level and
// appends it to a 16-bit mono CAF file; the main thread reads the level and the
// length and closes the file. A buffer that cannot be written (a full disk)
// closes the file with what was written so far and leaves the error for the
// recorder to stop the take with.

#include "SarvuAani/aani/aanivirhe.h"

#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// One buffer of the input in its own format: interleaved 32-bit floats.
struct Syöttöpuskuri {
    std::span<const float> näytteet;
    int kanavia = 1;
};

// The mono mix: channels summed frame by frame in channel order and divided by
// their count (one channel passes unchanged). Empty when the buffer holds no
// whole frame or no channel.
std::vector<float> monoNäytteet(Syöttöpuskuri puskuri);

struct sf_private_tag; // libsndfile's SNDFILE

class Tallennuskirjoittaja {
public:
    struct Asetukset {
        double näytetaajuus = 44100; // the input's rate in Hz
        QString kansio;              // the folder of takes; empty for Tallennekansio::polku()
    };

    // Creates "tallenne-<UUID>.caf" in the folder. Throws Aanivirhe
    // (mikrofoniaEiOle) when the folder or the file cannot be made.
    explicit Tallennuskirjoittaja(Asetukset asetukset);
    ~Tallennuskirjoittaja();
    Tallennuskirjoittaja(const Tallennuskirjoittaja&) = delete;
    Tallennuskirjoittaja& operator=(const Tallennuskirjoittaja&) = delete;

    // Input thread: appends one buffer. Never throws; a buffer after sulje() or
    // after a failed write is dropped.
    void kirjoita(Syöttöpuskuri puskuri);
    // Main thread: closes the file and logs its length and size.
    void sulje();

    const QString& url() const { return m_url; }
    double näytetaajuus() const { return m_näytetaajuus; }
    // Seconds written to the file so far.
    double kesto() const;
    // The RMS level of the last buffer written.
    float taso() const;
    // Frames written to the file so far.
    std::int64_t näytteitä() const;
    // Set once a buffer could not be written; the file then holds the frames
    // counted before it and is closed.
    std::optional<Aanivirhe> kirjoitusvirhe() const;

private:
    void suljeLukittuna();

    QString m_url;
    double m_näytetaajuus;

    // Guards the state below: the input thread writes, the main thread reads
    // and closes, each in one short critical section.
    mutable std::mutex m_lukko;
    sf_private_tag* m_tiedosto = nullptr;
    float m_taso = 0;
    std::int64_t m_näytteitä = 0;
    bool m_virhe = false;
};
