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

    // `aloita(_:esisyöttö:äänet:kohdasta:)`
    virtual void aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta) = 0;
    // Freezes the position and stops the sound; nothing when not running.
    virtual void pysäytä() = 0;
    // The timeline position reached now; none before the first start. During
    // a count-in it runs up to the start position.
    virtual std::optional<double> nykyinenKohta() const = 0;
    // While started: another playback has since taken the device.
    virtual bool keskeytetty() const = 0;
};

class Kelloeteneminen final : public Etenemislähde {
public:
    // `init(soitin:)`: the device must outlive the source.
    explicit Kelloeteneminen(Toistolaite& soitin) : soitin(soitin) {}

    void aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta) override;
    void pysäytä() override;
    std::optional<double> nykyinenKohta() const override;
    bool keskeytetty() const override;

private:
    double kellonKohta() const;

    Toistolaite& soitin;
    std::optional<double> alku;       // the device time at which the playback's time 0 sounds
    double lähtö = 0;                 // the timeline position at `alku`
    std::optional<double> pysäytetty; // the frozen position after a stop
    int omaKerta = 0;
};
