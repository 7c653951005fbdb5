#pragma once
// The manual audio device of tests: nothing renders until the test calls
// renderöi() with a frame count and a host time, on the test's own thread.

#include "SarvuSoitin/soitin/aanilaite.h"

#include <vector>

class Käsilaite final : public Äänilaite {
public:
    struct Asetukset {
        double näytetaajuus = 48000;
        double viive = 0;
        bool avautuu = true; // false: the device fails to start, as a missing sound card
    };

    Käsilaite() : Käsilaite(Asetukset{}) {}
    explicit Käsilaite(Asetukset asetukset) : asetukset(asetukset) {}

    bool käynnistä(Täyttäjä täyttäjä) override;
    void pysäytä() override;
    bool käynnissä() const override { return kaynnissa; }
    double näytetaajuus() const override { return asetukset.näytetaajuus; }
    double viive() const override { return asetukset.viive; }
    const char* nimi() const override { return "käsilaite"; }
    QString virhe() const override { return asetukset.avautuu ? QString() : QStringLiteral("the device does not open"); }

    // Renders one buffer as the device's callback would; empty when the stream does not run.
    std::vector<float> renderöi(int kehyksiä, std::optional<double> isäntäaika);
    // The stream dies, as a sound card that is unplugged.
    void katkea() { kaynnissa = false; }

private:
    Asetukset asetukset;
    Täyttäjä täyttäjä;
    bool kaynnissa = false;
};
