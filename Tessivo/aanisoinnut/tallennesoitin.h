#pragma once
// Listening to a microphone take: the file decoded off the main thread and
// then played once through an output device of the sound layer (the sound
// card, or the real-time null device when none opens), resampled on the fly
// to the device's rate. The device's callback only reads the prepared samples
// and advances an atomic position.

#include "SarvuSoitin/soitin/aanilaite.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Tallennesoitin {
public:
    using Laitetehdas = std::function<std::unique_ptr<Äänilaite>()>;

    // Devices tried in order; none: PortAudio, then the null device.
    explicit Tallennesoitin(std::vector<Laitetehdas> laitteet = {});
    ~Tallennesoitin();
    Tallennesoitin(const Tallennesoitin&) = delete;
    Tallennesoitin& operator=(const Tallennesoitin&) = delete;

    // Starts decoding the file; päivitä() starts the sound once it is ready.
    void soita(const QString& url);
    void pysäytä();
    // On the main thread, often while soi(): a decoded take starts playing;
    // one that cannot be read or played ends the playback.
    void päivitä();
    // Whether a playback is being prepared or runs and has not reached the end.
    bool soi() const;
    // The device in use while playing.
    Äänilaite* laite() const { return m_laite.get(); }
    // The first device (the sound card) did not open for the last playback:
    // another program holds it, or there is none, so nothing is heard. A
    // factory that gives no device does not count.
    bool laiteEiAuennut() const { return m_laiteEiAuennut; }

private:
    struct Lataus;
    bool käynnistä();

    std::vector<Laitetehdas> m_laitteet;
    std::shared_ptr<Lataus> m_lataus;
    std::unique_ptr<Äänilaite> m_laite;
    std::vector<float> m_näytteet; // 22 050 Hz mono
    std::atomic<double> m_paikka{0}; // in samples of m_näytteet
    std::atomic<bool> m_lopussa{false};
    bool m_laiteEiAuennut = false;
};
