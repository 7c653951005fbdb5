#pragma once
// The geometry of one note figure in an event slot of a laid-out bar: its
// centre, width, tail, shape and accidental arrow; the outlines of the five
// shapes, the arrows of notes and chord boxes, the box of a rest, the range in
// which a click hits an event, and the painting of one figure. Coordinates
// are points in the bar's own system (x to the right from the bar's left
// edge, y down from its top); a note lane is 42 high, `raitaY` is its top,
// and figures and rest boxes share the lane's centre line raitaY + 21.

#include "SarvuYdin/malli/tapahtuma.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <optional>

class QColor;
class QPainter;

struct Sävelgeometria {
    // An accidental arrow rising from a centre: right for a sharp, left for a flat.
    struct Nuoli {
        QPointF alku;             // start of the shaft
        QPointF kärki;            // the tip
        QList<QPointF> kärkikolmio; // the head: the tip, then the two base corners

        friend bool operator==(const Nuoli&, const Nuoli&) = default;
    };

    QPointF keskipiste;
    double leveys = 0;
    double korkeus = 24;
    std::optional<QRectF> häntä; // whole and half notes carry it to the end of their time
    Muoto muoto = Muoto::ympyrä;
    std::optional<Nuoli> nuoli;

    Sävelgeometria() = default;
    // `Sävelgeometria(sävel, x, leveys, raitaY)`: the figure of a note in a slot starting
    // at x, `leveys` wide, in the lane whose top is raitaY. A slot narrower
    // than the 3-point gap gives a figure of width 0 at its left edge. The
    // arrow has rise 19 and head 6 where that fits the slot's arrow room
    // (nuolenTila) and is scaled down, whole with its head, where it does not.
    Sävelgeometria(const Sävel& sävel, double x, double leveys, double raitaY);

    // The shape's outline: the cross as two open diagonals, the others closed.
    QPainterPath polku() const;

    friend bool operator==(const Sävelgeometria&, const Sävelgeometria&) = default;
};

// The figure's width in a slot: 34 per quarter note less a gap of 3, never
// wider than the slot less 3 nor than 24, never below 0.
double kuvionLeveys(double neljäsosia, double paikanLeveys);

// An arrow from `keskipiste` rising by `nousu` and leaning 0.6 × nousu to the
// right (sharp) or left (flat), with a head `kärjenPituus` long.
Sävelgeometria::Nuoli etumerkkinuoli(Etumerkki etumerkki, QPointF keskipiste, double nousu, double kärjenPituus);
// The room in which the arrow of a note in a slot lies: from the lane's top
// + 2 down, and across the slot less its gap, kept 2 inside the sides of the
// box style's event box, so that the arrow with its outline never leaves the
// box nor reaches a neighbouring slot in either style.
QRectF nuolenTila(double x, double leveys, double raitaY);
// The accidental arrow of a note from `keskipiste`: rise 19 and head 6 when
// its tip stays within `tila`, else the rise that brings the tip to the
// room's edge, with a head shortened less than the shaft so that it stays
// readable. A centre outside the room gives an arrow of rise 0.
Sävelgeometria::Nuoli sovitettuNuoli(Etumerkki etumerkki, QPointF keskipiste, const QRectF& tila);
// The arrow of a chord's root in its name cell.
Sävelgeometria::Nuoli pohjasävelenNuoli(Etumerkki etumerkki, const QRectF& ruutu, double nimenLeveys);
// The arrow of a chord's extra note, added note or bass.
Sävelgeometria::Nuoli poikkeussävelenNuoli(Etumerkki etumerkki, QPointF keskipiste);

// The box of a rest: 14 high on the lane's centre line, the slot less 3 wide (never below 0).
QRectF taukolaatikko(double x, double leveys, double raitaY);

// A closed range of x.
struct Napautusalue {
    double alku = 0;
    double loppu = 0;
    bool sisältää(double x) const { return x >= alku && x <= loppu; }
    friend bool operator==(const Napautusalue&, const Napautusalue&) = default;
};
// Where a click or tap hits the event drawn in the slot: the figure widened by
// 2 on each side; for a rest from x − 2 to x + min(slot − 3, 24) + 2.
Napautusalue napautusalue(const Tapahtuma& tapahtuma, double x, double leveys);

// Draws an accidental arrow in one colour: the shaft, then the head filled.
void piirräNuoli(const Sävelgeometria::Nuoli& nuoli, const QColor& väri, QPainter& piirtäjä,
                 double viivanLeveys = 1);
// The same arrow over a narrow outline in `reuna` (the paper's colour), so
// that it shows on a figure or cell of its own colour.
void piirräNuoliReunalla(const Sävelgeometria::Nuoli& nuoli, const QColor& väri, const QColor& reuna,
                         QPainter& piirtäjä, double viivanLeveys = 1);

// The width of the cross's strokes, drawn with round caps.
inline constexpr double ristinViiva = 4.5;
// The cross's two diagonals, so placed that their strokes (`ristinViiva`
// wide, round caps) lie whole within the figure and within `tila`: the
// figure's corners pulled in by half a stroke, and further where the room is
// narrower than the figure. A room too small for a stroke gives its centre.
QPainterPath ristinViivat(const Sävelgeometria& geometria, const QRectF& tila);

// Paints one note figure: its tail, its shape in the pitch colour, its arrow
// in black outlined in white. With `rajaus` the tail is kept within that
// rectangle and a cross drawn whole inside it; without it a cross is drawn
// whole within its slot (from 1.5 before x to 1.5 before the slot's end). The
// other shapes and the arrow lie within the figure and are drawn whole.
void piirräSävel(const Sävel& sävel, double x, double leveys, double raitaY, QPainter& piirtäjä,
                 const std::optional<QRectF>& rajaus = std::nullopt);
