#pragma once
// What the chord view and the count-in number show and how large: the chord
// in force and the next one, the beat dots with the lit beat, and the sizes
// that follow from the area. No widget.

#include "SarvuYdin/aikajana/aikajana.h"

#include <QSizeF>
#include <optional>

namespace Sointutilageometria {

// min(0.3 × width, 0.45 × height) ÷ 18: the scale of the current chord box.
double yksikkö(QSizeF koko);

struct Sisältö {
    std::optional<Sointu> nykyinen;
    std::optional<Sointu> seuraava;
    int iskuja = 1;
    std::optional<int> valaistu; // the beat dot lit
};
Sisältö sisältö(const Aikajana& aikajana, std::optional<int> sointu, std::optional<Aikajana::Iskukohta> isku);

} // namespace Sointutilageometria
