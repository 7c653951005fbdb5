#pragma once
// The fake microphone of tests and of machines without one: it delivers a
// given signal (generated, or read from a file by the caller), delayed by a
// known latency that it also reports, or nothing at all; it can refuse to
// start and report a device change. By default the caller drives it with
// syötä(); with `reaaliaikainen` a thread of its own delivers the signal at
// the pace of a sound card.

#include "SarvuSoitin/soitin/tallennuslaite.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Valesyöte final : public Tallennuslaite {
public:
    struct Asetukset {
        std::vector<float> signaali;  // interleaved frames of `kanavia` samples
        double näytetaajuus = 44100;
        int kanavia = 1;              // 0: no usable input format
        double viive = 0;             // seconds: the signal arrives this late, and viive() says so
        bool toimittaa = true;        // false: the stream runs but never delivers a buffer
        bool käynnistyy = true;       // false: the start fails
        bool lähtöAukeaa = true;      // false: the output (the metronome's clicks) does not open
        bool reaaliaikainen = false;  // deliver from a thread at the signal's pace
        bool toistuu = false;         // after the signal's end start it again, else silence
    };

    static constexpr int puskurinKehyksiä = 512;

    // The device's way back to its owner for setup changes. It is shared, so
    // that a test may hold it beyond the device's life: to see that the owner
    // stopped the device, and to replay a notice that the device sent just
    // before it stopped, which the owner may receive after.
    struct Muutoskanava {
        std::atomic<bool> auki{false}; // from a start until the stop
        Muutos muutos;                 // the owner's, from the last start
        // The notice of a running device; a stopped one sends nothing.
        void ilmoita()
        {
            if (auki && muutos)
                muutos();
        }
    };

    explicit Valesyöte(Asetukset asetukset);
    ~Valesyöte() override;

    Muoto muoto() override { return {asetukset.kanavia > 0 ? asetukset.näytetaajuus : 0, asetukset.kanavia}; }
    bool käynnistä(Vastaanottaja vastaanottaja, Äänilaite::Täyttäjä lähtö, Muutos muutos) override;
    void pysäytä() override;
    bool lähtöKäynnissä() const override { return kaynnissa.load() && lähtö != nullptr; }
    double viive() const override { return asetukset.viive; }
    QString kuvaus() const override;

    // Delivers the next `kehyksiä` frames (after the signal's end, silence)
    // in buffers of at most puskurinKehyksiä, and renders as many frames of the
    // output into kuultu(). Does nothing while stopped or when not delivering.
    void syötä(std::int64_t kehyksiä);
    // The setup changes, as when a headset is plugged in.
    void ilmoitaMuutos() { kanava->ilmoita(); }
    std::shared_ptr<Muutoskanava> muutoskanava() const { return kanava; }
    bool käynnissä() const { return kaynnissa.load(); }
    // Frames delivered so far.
    std::int64_t toimitettu() const { return seuraava; }
    // Everything the output rendered, in order.
    std::vector<float> kuultu() const;

private:
    void toimita(int kehyksiä);
    void aja(std::stop_token seis);

    Asetukset asetukset;
    std::int64_t viiveKehyksiä = 0;
    Vastaanottaja vastaanottaja;
    Äänilaite::Täyttäjä lähtö;
    std::shared_ptr<Muutoskanava> kanava = std::make_shared<Muutoskanava>();
    std::vector<float> puskuri;
    std::vector<float> lähtöpuskuri;
    std::int64_t seuraava = 0;
    std::atomic<bool> kaynnissa{false};
    mutable std::mutex kuultuLukko;
    std::vector<float> kuultuNäytteet;
    std::jthread säie;
};
