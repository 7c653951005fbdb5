#pragma once
// The sound card through PortAudio: the default output device, one channel of
// 32-bit floats at the device's default rate (44 100 Hz when it names none).

#include "SarvuSoitin/soitin/aanilaite.h"

class PortAudiolaite final : public Äänilaite {
public:
    PortAudiolaite() = default;
    ~PortAudiolaite() override;

    bool käynnistä(Täyttäjä täyttäjä) override;
    void pysäytä() override;
    bool käynnissä() const override;
    double näytetaajuus() const override { return taajuus; }
    double viive() const override { return lähtöviive; }
    const char* nimi() const override { return "PortAudio"; }

    QString virhe() const override { return viimeisinVirhe; }

private:
    static int kutsu(const void* sisään, void* ulos, unsigned long kehyksiä,
                     const struct PaStreamCallbackTimeInfo* aikatieto, unsigned long liput, void* käyttäjä);

    Täyttäjä täyttäjä;
    void* virta = nullptr; // PaStream
    bool alustettu = false;
    double taajuus = 44100;
    double lähtöviive = 0;
    QString viimeisinVirhe;
};
