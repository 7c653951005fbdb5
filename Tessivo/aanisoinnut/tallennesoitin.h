#pragma once
// Listening to a microphone take: the file decoded on the main thread and
// played once through an output device of the sound layer (the sound card, or
// the real-time null device when none opens), resampled on the fly to the
// device's rate. The device's callback only reads the prepared samples and
// advances an atomic position.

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

    // Plays the file from its start; false when it cannot be read or no device starts.
    bool soita(const QString& url);
    void pysäytä();
    // Whether a playback runs and has not reached the end.
    bool soi() const;
    // The device in use while playing.
    Äänilaite* laite() const { return m_laite.get(); }

private:
    std::vector<Laitetehdas> m_laitteet;
    std::unique_ptr<Äänilaite> m_laite;
    std::vector<float> m_näytteet; // 22 050 Hz mono
    std::atomic<double> m_paikka{0}; // in samples of m_näytteet
    std::atomic<bool> m_lopussa{false};
};
