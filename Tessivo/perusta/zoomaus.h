#pragma once
// The zoom of an editor window: the stored factor (0 fits the page to the
// width of its area), a pinch in progress, and the four ways of changing it
// (a step larger, a step smaller, back to fitting, the end of a pinch or a
// turn of the wheel). Only arithmetic here; the page and its area apply it.

#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QPointF>
#include <optional>

struct Zoomaus {
    static constexpr double pienin = 0.6;
    // Zoomed in, the page holds fewer bars per line. Even a maximised window
    // on a wide screen fits its page at 2, so the limit leaves room there for
    // the steps down to two bars a line.
    static constexpr double suurin = 5;
    static constexpr double askel = 1.2;
    // The paper's margins on both sides: 16 outside it and 28 inside it.
    static constexpr double reunat = 2 * (16 + 28);

    double tallennettu = 0; // the stored zoom; 0 fits the width
    double nipistys = 1;    // the factor of a pinch in progress

    // The page's width for an area: the area less the margins, at least 200.
    static double sivunLeveys(double alueenLeveys);
    // Fitting to the width: the page over the layout's 680 points when this
    // is above 1, at most 2, and otherwise 1 (fitting never shrinks the page).
    static double sovitus(double alueenLeveys);
    // A factor held within pienin … suurin; one that is not finite fits.
    static std::optional<double> rajattu(double mittakaava);

    // The effective zoom without the pinch: the stored one, or the fit.
    double mittakaava(double alueenLeveys) const;
    // The page's scale: the effective zoom times the pinch, held within the limits.
    double sivunMittakaava(double alueenLeveys) const;

    // "Suurenna" and "Pienennä": a step from the effective zoom.
    Zoomaus suurennettu(double alueenLeveys) const;
    Zoomaus pienennetty(double alueenLeveys) const;
    // "Sovita leveyteen".
    Zoomaus sovitettu() const;
    // A pinch running at the magnification, and its end at the final one.
    Zoomaus nipistäen(double suurennos) const;
    Zoomaus nipistetty(double suurennos, double alueenLeveys) const;
    // The wheel with Ctrl: one notch (120 eighths of a degree) is one step.
    Zoomaus rullattu(double kahdeksasosaAsteet, double alueenLeveys) const;

    friend bool operator==(const Zoomaus&, const Zoomaus&) = default;
};

// A point of the page told by the bar it lies on, so that it can be found
// again after the page was laid out anew at another zoom (the lines may
// hold other bars then): the bar and the point's place in the bar's
// rectangle as fractions of its width and height (outside 0 … 1 when the
// point lies beside the bar).
struct Sivukohta {
    int tahti = 0;
    double x = 0;
    double y = 0;
    friend bool operator==(const Sivukohta&, const Sivukohta&) = default;
};

// The point (unscaled layout points of the notation) told by the nearest
// laid-out bar; none on a page without bars.
std::optional<Sivukohta> sivukohta(const Sivuasettelu& asettelu, QPointF piste);
// The same point on another layout; none when the bar is not laid out there.
std::optional<QPointF> sivukohdanPiste(const Sivuasettelu& asettelu, const Sivukohta& kohta);
