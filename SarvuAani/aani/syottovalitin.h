#pragma once
// The hand-over from the microphone's real-time thread to the take's writer.
// The device callback copies each buffer into a lock-free ring (no allocation,
// no lock, no wait); the writing side drains the ring into the writer, on a
// thread of its own every 20 ms or when the owner calls siirrä() (the last
// frames after the stream stopped, and tests that run without the thread).
// Frames that do not fit the ring (about six seconds) are dropped and counted.

#include "SarvuAani/aani/tallennuskirjoittaja.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Syöttövälitin {
public:
    // `kanavia` interleaved samples a frame at `näytetaajuus` Hz; with `säie`
    // a thread drains the ring until the välitin goes. At most `enintään`
    // frames reach the writer: a take never outgrows the length limit, even
    // from an input that delivers faster than real time.
    Syöttövälitin(std::shared_ptr<Tallennuskirjoittaja> kirjoittaja, int kanavia, double näytetaajuus, bool säie,
                  std::int64_t enintään = INT64_MAX);
    ~Syöttövälitin();
    Syöttövälitin(const Syöttövälitin&) = delete;
    Syöttövälitin& operator=(const Syöttövälitin&) = delete;

    // Real-time thread: appends one buffer of frames.
    void vastaanota(const float* näytteet, int kehyksiä, int kanavia) noexcept;
    // Writes what the ring holds to the writer. Any thread but the real-time one.
    void siirrä();
    // Frames that did not fit the ring.
    std::int64_t pudotettu() const { return pudotetut.load(); }

private:
    std::shared_ptr<Tallennuskirjoittaja> kirjoittaja;
    const int kanavia;
    std::vector<float> rengas;       // a power of two samples
    std::vector<float> siirto;       // the writing side's chunk
    std::atomic<std::uint64_t> kirjoitettu{0}; // samples put in, by the real-time side
    std::atomic<std::uint64_t> luettu{0};      // samples taken out, by the writing side
    std::atomic<std::int64_t> pudotetut{0};
    std::int64_t kirjattuPudotus = 0;
    const std::int64_t enintään;
    std::int64_t siirretty = 0;      // frames handed to the writer
    std::mutex siirtolukko;          // one writing side at a time
    std::jthread säie;
};
