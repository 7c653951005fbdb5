#pragma once
// How a presentation follows its playback: a progress source is started at a
// timeline position, tells the position reached on every display frame, can
// be stopped, and tells when another playback has taken the sound output.
// The clock source plays the rest of the timeline and reads the position off
// the device's clock.

#include "SarvuSoitin/soitin/toistoaanet.h"

#include <optional>

class Aikajana;
class Toistolaite;

class Etenemislähde {
public:
    virtual ~Etenemislähde() = default;

    // `aloita(…, esisyöttö, äänet, kohdasta)`
    virtual void aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta) = 0;
    // Freezes the position and stops the sound; nothing when not running.
    virtual void pysäytä() = 0;
    // The timeline position reached now; none before the first start. During
    // a count-in it runs up to the start position.
    virtual std::optional<double> nykyinenKohta() const = 0;
    // While started: another playback has since taken the device.
    virtual bool keskeytetty() const = 0;
};

// What the sources that play on a device share: the start time the device
// returned, the position it corresponds to, the frozen position after a
// stop, and the device's playback counter as the source last left it.
class Laitteeneteneminen : public Etenemislähde {
public:
    void pysäytä() override;
    bool keskeytetty() const override;

protected:
    explicit Laitteeneteneminen(Toistolaite& soitin) : soitin(soitin) {}
    // Plays `osa` and lets the position count from `kohdasta` at its time 0.
    void käynnistä(const Aikajana& osa, Toistoäänet äänet, double kohdasta);
    bool aloitettu() const { return alku.has_value(); }
    // The position by the clock: it waits at `lähtö` until the scheduled start.
    double kellonKohta() const;

    Toistolaite& soitin;
    std::optional<double> alku;       // the device time at which the playback's time 0 sounds
    double lähtö = 0;                 // the timeline position at `alku`
    std::optional<double> pysäytetty; // the frozen position after a stop
    int omaKerta = 0;
};

class Kelloeteneminen final : public Laitteeneteneminen {
public:
    // `init(soitin)`: the device must outlive the source.
    explicit Kelloeteneminen(Toistolaite& soitin) : Laitteeneteneminen(soitin) {}

    void aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta) override;
    std::optional<double> nykyinenKohta() const override;
};
