#pragma once
// The bouncing ball of the presentation: its targets are the melody places of
// a timeline (notes, or every event with a syllable), and for a position it
// tells which target the ball rests on or leaves and how far along its jump
// it is. Beside it the row tracking: which display row holds a bar.

#include "SarvuYdin/aikajana/aikajana.h"

#include <QList>
#include <optional>

class Pallorytmi {
public:
    // What the ball lands on: notes, or every event that carries a syllable.
    enum class Seurattava { sävelet, tavut };

    struct Pallo {
        int lähtö = 0;    // the target the ball leaves or rests on
        int kohde = 0;    // the target it jumps to; lähtö while resting
        double vaihe = 0; // 0 at take-off and while resting, 1 on landing

        friend bool operator==(const Pallo&, const Pallo&) = default;
    };

    // The longest time a jump takes, in seconds.
    static constexpr double hyppy = 0.35;

    Pallorytmi() = default;
    // `init(aikajana, kappale, seurattava)`
    Pallorytmi(const Aikajana& aikajana, const Kappale& kappale, Seurattava seurattava);

    // `pallo(hetkellä)`: none without targets. One binary search, no allocation.
    std::optional<Pallo> pallo(double hetki) const;

    QList<Aikajana::Paikka> kohteet; // ascending `alku`
};

namespace Rivinseuranta {
// `rivi(…, …)`: the first row of the page that holds the bar.
std::optional<int> rivi(int tahti, const QList<QList<int>>& rivit);
} // namespace Rivinseuranta
