#pragma once
// The metronome of a microphone take: its settings (tempo, beats per bar,
// count-in bars) and the click generator that renders the clicks on the
// real-time thread. Every sample is computed from its absolute index, so the
// output is the same however the rendering is divided into blocks.

#include <cstddef>
#include <cstdint>

class Metronomi {
public:
    struct Asetukset {
        double tempo = 120;                 // beats per minute; greater than 0
        std::int64_t iskujaTahdissa = 4;    // at least 1; beat k is a downbeat when k mod this is 0
        std::int64_t esisyöttöTahteja = 1;  // count-in bars

        // The count-in in seconds: beats per bar × bars × 60 ÷ tempo.
        double esisyötönKesto() const;

        friend bool operator==(const Asetukset&, const Asetukset&) = default;
    };

    // A generator at sample 0.
    Metronomi(Asetukset asetukset, double näytetaajuus);

    // Writes `määrä` samples to `kohde` (room for at least `määrä` floats) and
    // advances by as many. Real-time safe: no allocation, no lock, no logging.
    void näytteet(float* kohde, std::int64_t määrä) noexcept;

    const Asetukset& asetukset() const { return m_asetukset; }
    double näytetaajuus() const { return m_näytetaajuus; }
    // The index of the next sample to render.
    std::int64_t näyte() const { return m_näyte; }

    // The first sample of beat k: k × samples per beat, rounded half away from
    // zero, so that the rounding never accumulates into drift.
    std::int64_t iskunAlku(std::int64_t isku) const;

private:
    Asetukset m_asetukset;
    double m_näytetaajuus;
    std::int64_t m_näyte = 0;
};

size_t qHash(const Metronomi::Asetukset& asetukset, size_t siemen = 0);
