#pragma once
// The sizing of the presentation area: its size, the scale from page points
// to window points and the rows layout of the followed track at that scale.
// Made once per size and layout setting and reused by every frame. Beside it,
// stepping the performance row by row over that layout.

#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QSizeF>
#include <optional>

struct Esitysmitoitus {
    QSizeF koko;
    double mittakaava = 1;
    Sivuasettelu asettelu;

    struct Valinnat {
        Näkymä näkymä = Näkymä::melodia;
        std::optional<int> tahtejaRivilla; // none: free rows
        bool tasaisetRivit = true;
    };

    // `mitoita(koko)` for the single-part song of the followed track; none
    // for an area that is not larger than 0 both ways.
    static std::optional<Esitysmitoitus> mitoita(QSizeF koko, const Kappale& stemma, const Valinnat& valinnat);
};

// `siirryRiville(askel)`: the bar to move to when stepping `askel` rows from
// the row that holds `tahti` (row 0 when no row holds it or there is no
// bar); none when the layout has no rows or the target row has no bars.
std::optional<int> rivinAskel(const Sivuasettelu& asettelu, std::optional<int> tahti, int askel);
