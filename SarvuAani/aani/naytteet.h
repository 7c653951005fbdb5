#pragma once
// Samples already held in memory at 22 050 Hz, read one second at a time.

#include "SarvuAani/aani/naytelahde.h"

#include <vector>

class Näytteet : public Näytelähde {
public:
    explicit Näytteet(std::vector<float> arvot) : arvot(std::move(arvot)) {}

    std::vector<float> arvot;

    // The number of samples ÷ 22 050, always known.
    std::optional<double> kesto() const override;
    // Chunks of exactly 22 050 samples, the last one shorter; none for no samples.
    Lukutulos lue(const Kuluttaja& kuluttaja) const override;
};
