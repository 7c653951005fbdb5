#pragma once
// Where the presentation's bouncing ball is: the point where it lands on a
// target (a note figure, or a syllable when it follows the lyrics), the
// target's own centre, and the point on the arc between two targets. Targets
// are melody places of the timeline; only their bar and event index count.
// Points of the page layout, before the presentation's scaling.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QPointF>
#include <optional>

namespace Pallopiste {

inline constexpr double kaarenKorkeus = 33.6; // the arc's height over notes
inline constexpr double halkaisija = 13.2;    // the ball's diameter

// `kaarenKorkeusTavuilla(tavuilla)`: 17.6 when following syllables, else 33.6.
double kaarenKorkeusTavuilla(bool tavuilla);

// `piste(kohde, asettelu, tavuilla)`: the ball's centre as it touches down;
// none when the bar is not on the page or the event is not in it.
std::optional<QPointF> piste(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla);
// `keskipiste(kohde, asettelu, tavuilla)`: the centre of the target itself.
std::optional<QPointF> keskipiste(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla);
// `sijainti(lähtö, kohde, vaihe, asettelu, tavuilla)`: on the jump from one
// target to the next at a phase 0 … 1 (held within it): the straight line
// lifted by a parabola that peaks at the arc's height halfway.
std::optional<QPointF> sijainti(const Aikajana::Paikka& lähtö, const Aikajana::Paikka& kohde, double vaihe,
                                const Sivuasettelu& asettelu, bool tavuilla);

} // namespace Pallopiste
