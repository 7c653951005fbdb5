#pragma once
// Where the analysis takes its signal from: mono 32-bit float samples at
// 22 050 Hz, handed chunk by chunk to a consumer, the same samples on every
// read. Implemented by an audio file (Äänitiedosto) and by samples held in
// memory (Näytteet).

#include <functional>
#include <optional>
#include <span>

class Näytelähde {
public:
    // Takes one chunk; throws Aanivirhe to stop the read. The chunk is valid
    // only during the call (copy what must be kept).
    using Kuluttaja = std::function<void(std::span<const float>)>;

    // How a read ended.
    struct Lukutulos {
        // Seconds of signal delivered before the read broke off at a damaged
        // spot; absent when the whole source was read.
        std::optional<double> katkesi;
    };

    virtual ~Näytelähde() = default;

    // The duration in seconds, when the source can tell it in advance.
    virtual std::optional<double> kesto() const = 0;
    // Reads the whole source from its beginning: chunks in signal order, on
    // the calling thread, each non-empty. Throws Aanivirhe (eiLuettavissa) or
    // passes the consumer's Aanivirhe on unchanged.
    virtual Lukutulos lue(const Kuluttaja& kuluttaja) const = 0;

    static constexpr double näytetaajuus = 22050;
};
