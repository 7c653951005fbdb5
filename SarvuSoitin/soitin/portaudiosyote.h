#pragma once
// The microphone through PortAudio: the default capture device, mono or
// stereo 32-bit floats at its default rate, and, for the metronome, a mono
// output stream on the default playback device at the same rate. PortAudio
// tells of no device changes on Linux: a stream that finishes by itself, or
// that has not delivered a buffer for a second, counts as one.

#include "SarvuSoitin/soitin/tallennuslaite.h"

#include <atomic>

class PortAudiosyöte final : public Tallennuslaite {
public:
    PortAudiosyöte() = default;
    ~PortAudiosyöte() override;
    PortAudiosyöte(const PortAudiosyöte&) = delete;
    PortAudiosyöte& operator=(const PortAudiosyöte&) = delete;

    Muoto muoto() override;
    bool käynnistä(Vastaanottaja vastaanottaja, Äänilaite::Täyttäjä lähtö, Muutos muutos) override;
    void pysäytä() override;
    bool lähtöKäynnissä() const override { return ulosVirta != nullptr; }
    double viive() const override { return sisäänViive + ulosViive; }
    QString kuvaus() const override { return laitekuvaus; }
    void vahdi() override;

    // Why the last start failed, for the log; empty when it did not.
    const QString& virhe() const { return viimeisinVirhe; }

private:
    static int sisään(const void* sisään, void* ulos, unsigned long kehyksiä,
                      const struct PaStreamCallbackTimeInfo* aikatieto, unsigned long liput, void* käyttäjä);
    static int ulos(const void* sisään, void* ulos, unsigned long kehyksiä,
                    const struct PaStreamCallbackTimeInfo* aikatieto, unsigned long liput, void* käyttäjä);
    static void päättyi(void* käyttäjä);
    void ilmoita();
    void sulje();

    bool alustettu = false;
    int laite = -1;
    Muoto tunnettu;
    QString laitekuvaus;
    Vastaanottaja vastaanottaja;
    Äänilaite::Täyttäjä lähtö;
    Muutos muutos;
    void* sisäänVirta = nullptr; // PaStream
    void* ulosVirta = nullptr;   // PaStream
    double sisäänViive = 0;
    double ulosViive = 0;
    double alkuhetki = 0;
    std::atomic<bool> pysäytetään{false};
    std::atomic<bool> ilmoitettu{false};
    std::atomic<double> viimeisinPuskuri{0};
    QString viimeisinVirhe;
};
