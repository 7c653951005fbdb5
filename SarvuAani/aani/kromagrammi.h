#pragma once
// Analysis frames from a stream of mono samples at 22 050 Hz, one every 512
// samples: the frame's chroma (how much of each pitch class sounds), its
// spectral flux (how much new energy sets in) and its energy. Every frame's
// magnitude spectrum also feeds the tuning estimate.

#include "SarvuAani/aani/fft.h"
#include "SarvuAani/aani/viritysarvio.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct Kehys {
    double aika = 0;               // seconds: the centre of the frame's window
    std::array<float, 12> kroma{}; // index = MIDI note mod 12, 0 = c
    float vuo = 0;                 // spectral flux, 0 or more
    float energia = 0;             // mean square of the windowed frame

    friend bool operator==(const Kehys&, const Kehys&) = default;
};

class Kromagrammi {
public:
    struct Asetukset {
        double näytetaajuus = 22050;
        int ikkuna = 4096;    // analysis window, a power of two
        int hyppy = 512;      // samples between frames
        int vuoikkuna = 1024; // flux window, a power of two not above ikkuna
        int alinSävel = 36;   // lowest MIDI note folded into the chroma
        int ylinSävel = 96;   // highest
        double viritys = 440; // the frequency of MIDI note 69

        // A copy whose reference is 440 · 2^(sentit ÷ 1200), whatever the
        // current one is.
        Asetukset viritetty(double sentit) const;

        friend bool operator==(const Asetukset&, const Asetukset&) = default;
    };

    // How much of each frame is computed: everything, or only what the
    // tuning estimate needs (a pass whose frames are not kept).
    enum class Laajuus { kehykset, vainViritys };

    Kromagrammi();
    explicit Kromagrammi(Asetukset asetukset, Laajuus laajuus = Laajuus::kehykset);

    // Takes a chunk of any length; the frames that became complete, in time
    // order. With Laajuus::vainViritys no frames are returned.
    std::vector<Kehys> syötä(std::span<const float> näytteet);
    // Ends the input with ikkuna ÷ 2 zeros; the frames this completes. For n
    // samples in all, ⌊n ÷ hyppy⌋ + 1 frames come out, frame k centred on
    // sample k · hyppy.
    std::vector<Kehys> viimeistele();

    const Asetukset& asetukset() const { return m_asetukset; }
    const Viritysarvio& viritysarvio() const { return m_viritysarvio; }
    // Seconds between frames: hyppy ÷ näytetaajuus.
    double kehysväli() const { return m_asetukset.hyppy / m_asetukset.näytetaajuus; }
    // The MIDI note of each spectrum bin (ikkuna ÷ 2 of them), absent outside the note range.
    const std::vector<std::optional<int>>& binienSävelet() const { return m_binienSävelet; }

    // The magnitude spectrum of a block (see Fft::magnitudit()).
    static std::vector<float> spektri(std::span<const float> lohko);

private:
    Kehys laskeKehys(const float* x);

    Asetukset m_asetukset;
    Laajuus m_laajuus;
    std::unique_ptr<Fft> m_fft;
    std::vector<float> m_hann;
    std::unique_ptr<Fft> m_vuoFft;
    std::vector<float> m_vuoHann;
    std::vector<std::optional<int>> m_binienSävelet;
    int m_ensimmäinenBini = 0; // the bins with notes are one run: [ensimmäinen, viimeinen)
    int m_viimeinenBini = 0;
    std::vector<float> m_jono;
    long long m_kehyksiä = 0;
    std::optional<std::vector<float>> m_edellinen;
    Viritysarvio m_viritysarvio;
    // Work buffers of one frame.
    std::vector<float> m_ikkunoitu, m_spektri, m_vuolohko, m_vuospektri;
};
