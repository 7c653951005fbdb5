#pragma once
// The selected event as a handle, without its widget: where its frame, its
// grab area and its resize handle lie in the bar layer (scaled points from
// the bar's top-left corner), the length a handle drag snaps to, the step of
// the screen reader's adjustable action, and the edits they make.

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/pituus.h"
#include "Tessivo/editori/muokkaustila.h"

#include <QRectF>
#include <QString>
#include <optional>

// `pituudenNimi(pituus)`: "Neljäsosa", or "Pisteellinen neljäsosa" for a dotted one.
QString pituudenNimi(const Pituus& pituus);

struct Savelvalintakerros {
    int tahti = 0;                 // the bar's index
    Tahtiasettelu::Paikka paikka;  // the selected event's slot
    double raitaY = 0;             // the top of its lane, layout points
    double mittakaava = 1;

    // The event's length L in quarter notes (a dotted whole too).
    double pituus() const;
    QRectF kehys() const;
    QRectF tartunta() const;
    // The 16-point disc, and the larger area where it takes the pointer.
    QRectF kahva() const;
    QRectF kahvanAlue() const;

    // `kahvaaVedetään(d)`: the allowed length nearest to the length the handle's
    // horizontal drag of d points gives; none for an event drawn without
    // width, which no drag can resize.
    std::optional<Pituus> vedetty(double d) const;
    // The length preview's rectangle for a length.
    QRectF esikatselu(const Pituus& pituus) const;
    // Where the preview's length label of `koko` goes: above the lane, or
    // below it where the bar layer shows nothing above (the first line);
    // moved sideways into `näkyvä`, the layer's visible area in the bar's
    // coordinates.
    QRectF nimilappu(QSizeF koko, const QRectF& näkyvä) const;
    // `säädäPituutta(s)`: the allowed length s steps from the event's own; none
    // at either end or for a length that is not an allowed one.
    std::optional<Pituus> säädetty(int askel) const;

    // `kahvaVapautettu()`: the event takes the length (on the edited track)
    // and the entry length follows it. One write of the song.
    void asetaPituus(const Pituus& pituus, Kappale& kappale, Muokkaustila& tila) const;
    // The adjustable action: the length only, the entry settings stay.
    void säädäPituutta(int askel, Kappale& kappale, Muokkaustila& tila) const;
    // `valintaNapautettu()`: the selection ends and the cursor stands after the event.
    void napautettu(Muokkaustila& tila) const;
};
