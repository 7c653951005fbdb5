#pragma once
// A timbre of the synthesiser: the partials over the fundamental, the
// envelope's attack, decay and optional sustain, the loudness, noise and a
// downward pitch glide. The partials sit in fixed arrays, so that a voice is
// a plain value the audio thread can copy without touching the heap.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>

struct Sointiväri {
    static constexpr int enintäänOsasäveliä = 6;

    // `suhteet` and `painot`: frequency ratios and weights of the first
    // `osasäveliä` partials, ascending; the unused places are 0.
    std::array<double, enintäänOsasäveliä> suhteet{};
    std::array<double, enintäänOsasäveliä> painot{};
    int osasäveliä = 0;
    double nousu = 0;                    // attack, seconds
    double vaimenemiskerroin = 0;        // seconds × hertz, divided by the frequency
    double vaimenemisvakio = 0;          // seconds
    double vaimeneminenEnintään = 0;     // upper limit of the decay constant, seconds
    std::optional<double> kestotaso;     // sustain level, 0 to 1
    double taso = 1;                     // loudness factor applied when a voice is built
    double kohina = 0;                   // amount of noise
    double liuku = 0;                    // the voice starts (1 + liuku) times higher
    double liukuaika = 0.03;             // time constant of the glide, seconds
    bool lyöty = false;                  // struck (drums); never read by the renderer

    std::span<const double> suhdelista() const { return {suhteet.data(), size_t(osasäveliä)}; }
    std::span<const double> painolista() const { return {painot.data(), size_t(osasäveliä)}; }

    // The shared piano timbre.
    static const Sointiväri& piano();

    friend bool operator==(const Sointiväri&, const Sointiväri&) = default;
};

// Fills the partials from two lists of equal length (at most six entries).
constexpr void asetaOsasävelet(Sointiväri& väri, std::initializer_list<double> suhteet,
                               std::initializer_list<double> painot)
{
    int i = 0;
    for (const double s : suhteet)
        väri.suhteet[size_t(i++)] = s;
    väri.osasäveliä = i;
    i = 0;
    for (const double p : painot)
        väri.painot[size_t(i++)] = p;
}
