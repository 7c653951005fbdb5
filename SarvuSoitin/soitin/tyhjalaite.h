#pragma once
// The real-time null device: a thread that renders buffers into nothing at
// the pace a sound card would ask for them, so that the render clock, and with
// it every presentation and recording that follows it, keeps running on a
// machine where no sound card opens.

#include "SarvuSoitin/soitin/aanilaite.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class Tyhjälaite final : public Äänilaite {
public:
    static constexpr double oletustaajuus = 44100;
    static constexpr int puskurinKehyksiä = 512;

    Tyhjälaite() = default;
    ~Tyhjälaite() override;

    bool käynnistä(Täyttäjä täyttäjä) override;
    void pysäytä() override;
    bool käynnissä() const override { return kaynnissa.load(); }
    double näytetaajuus() const override { return oletustaajuus; }
    double viive() const override { return 0; }
    const char* nimi() const override { return "tyhjä laite"; }

private:
    void aja(std::stop_token seis);

    Täyttäjä täyttäjä;
    std::vector<float> puskuri;
    std::atomic<bool> kaynnissa{false};
    std::jthread säie;
};
