// Key sounds through the application's sound output.

#include "Tessivo/esitys/esikuuntelu.h"

#include "SarvuSoitin/soitin/aanipalaute.h"

namespace {

class Palautteenesikuuntelu final : public Esikuuntelu {
public:
    // Passes no sound settings of its own, unlike the tap below, which names the piano and the
    // loudness.
    void soita(int midi) override { Äänipalaute::jaettu().soita(midi, nullptr); }
    void päästä(int midi) override { Äänipalaute::jaettu().päästä(midi); }
    void soitaSävel(int midi) override { Äänipalaute::jaettu().soitaSävel(midi, Sointiväri::piano(), voimakkuus); }

private:
    static constexpr double voimakkuus = 0.35;
};

} // namespace

Esikuuntelu& Esikuuntelu::jaettu()
{
    // Created at the first call and kept until the program ends, so callers may hold the
    // reference.
    static Palautteenesikuuntelu esikuuntelu;
    return esikuuntelu;
}
