#pragma once
// What the audio-sheet tests share: a progression C G Am F, one 4/4 bar each
// at 120 BPM after a bar of clicks, made at 22 050 Hz and analysed once.

#include "SarvuAani/aani/naytteet.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "aanitesti.h"

#include <vector>

namespace Aanisointutesti {

inline std::vector<float> kulku()
{
    std::vector<float> näytteet(static_cast<size_t>(2.0 * Aanitesti::taajuus), 0.0f);
    for (const auto& sävelet : {std::vector{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {53, 57, 60}})
        Aanitesti::jatka(näytteet, Aanitesti::sointu(sävelet, 2.0));
    const std::vector<float> naksut =
        Aanitesti::naksutus(120, static_cast<double>(näytteet.size()) / Aanitesti::taajuus, 0);
    for (size_t i = 0; i < näytteet.size(); ++i)
        näytteet[i] = 0.6f * näytteet[i] + 0.3f * naksut[i];
    return näytteet;
}

inline const Sointuanalyysi& analyysi()
{
    static const Sointuanalyysi tulos = Sointutunnistin::analysoi(Näytteet(kulku()));
    return tulos;
}

} // namespace Aanisointutesti
