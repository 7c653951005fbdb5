#pragma once
// Where the karaoke rows stand: the row being played sits in the middle of
// the area, the widest row is centred, the rows next to it are faded and
// only five are built; the ball hops between its targets and the cue rings
// the target that keeps being missed. All in window points, computed from
// the page layout, its scale and the controller's observed state; no widget.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace Karaokegeometria {

// The row of the current bar; 0 without a bar or when no row holds it.
int nykyinenRivi(const Sivuasettelu& asettelu, std::optional<int> tahti);
// The height of a row in page points: that of the first bar of the first
// row, else the standard height for the view with one lyric row.
double rivinKorkeus(const Sivuasettelu& asettelu);
// The shift that puts the middle of row `rivi` at the middle of the area.
double pystysiirto(const Sivuasettelu& asettelu, double mittakaava, QSizeF koko, int rivi);
// The shift that centres the widest row; never negative.
double vaakasiirto(const Sivuasettelu& asettelu, double mittakaava);
// The page is laid out for the area's width less its side margins: the
// margin that centres it in the area, never negative.
double reunus(const Sivuasettelu& asettelu, double mittakaava, QSizeF koko);

struct Näkyvärivi {
    int rivi = 0;
    double peitto = 1; // opacity: 1 current, 0.35 next to it, 0 two away
    friend bool operator==(const Näkyvärivi&, const Näkyvärivi&) = default;
};
// The rows built around the current one, ascending.
QList<Näkyvärivi> näkyvätRivit(const Sivuasettelu& asettelu, int nykyinen);

// The bar a tap at window x (in the row's own coordinates) moves to; none in
// a row without bars.
std::optional<int> napautettuTahti(const Riviasettelu& rivi, double x, double mittakaava);

// The ball's centre in page points, none when it is not shown.
std::optional<QPointF> pallonKeskipiste(const QList<Aikajana::Paikka>& kohteet, int lähtö, int kohde, double vaihe,
                                        const Sivuasettelu& asettelu, bool tavuilla);
// The cue's centre in page points, none when it is not shown.
std::optional<QPointF> vihjeenKeskipiste(const QList<Aikajana::Paikka>& kohteet, int lähtö,
                                         const Sivuasettelu& asettelu, bool tavuilla);

inline constexpr double vihjeenHalkaisija = 40.8;
inline constexpr double liukuma = 0.45; // seconds the rows take to glide to a new row

} // namespace Karaokegeometria
