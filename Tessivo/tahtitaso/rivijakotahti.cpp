// Drawing a line-break tile.
#include "Tessivo/tahtitaso/rivijakotahti.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Paints one line-break tile from back to front: a shadow if it is dragged, the tinted body with
// its border, the grip, and the return badge if the bar ends its line. The tints come from the
// accent colour passed in, with peitolla() setting their opacity. All parts are placed from one
// rectangle, enlarged during a drag, so grip and badge move with the lifted tile.
QColor peitolla(QColor väri, double peitto)
{
    väri.setAlphaF(float(peitto));
    return väri;
}

} // namespace

void Rivijakotahti::piirrä(QPainter& p, const QColor& korostus) const
{
    if (!alue.isValid())
        return;
    const double s = mittakaava > 0 ? mittakaava : 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = alue;
    if (raahataan) {
        // Lifted: 4 % larger about the centre, over a soft shadow.
        const QPointF keski = r.center();
        // setSize() keeps the top-left corner, so the centre is put back afterwards: 100 x 50
        // becomes 104 x 52, 2 further out at left and right, 1 at top and bottom.
        r.setSize(r.size() * 1.04);
        r.moveCenter(keski);
        // The four faint shapes overlap, so the shadow is darkest inside and fades over its outer
        // rim.
        for (int i = 4; i >= 1; --i) {
            QPainterPath varjo;
            varjo.addRoundedRect(r.translated(0, 4).adjusted(-i, -i, i, i), 4 + i, 4 + i);
            p.fillPath(varjo, QColor(0, 0, 0, 12));
        }
    }
    const double viiva = raahataan ? 2.5 : 1.5;
    QPainterPath pohja;
    // Inset by half the pen width, so the stroke's outer edge falls on r: 0.75 for a 1.5 line.
    pohja.addRoundedRect(r.adjusted(viiva / 2, viiva / 2, -viiva / 2, -viiva / 2), 4, 4);
    p.fillPath(pohja, peitolla(korostus, raahataan ? 0.22 : 0.08));
    QPen kynä(peitolla(korostus, raahataan ? 0.9 : 0.4), viiva, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    kynä.setMiterLimit(10);
    p.setPen(kynä);
    p.drawPath(pohja);

    // The grip: three short lines in the top-right corner.
    const double koko = std::max(13 * s, 10.0);
    const QRectF kahva(r.right() - 4 * s - koko, r.top() + 4 * s, koko, koko);
    p.setPen(QPen(korostus, std::max(1.5, koko / 9), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = kahva.top() + koko * (0.3 + 0.2 * i);
        p.drawLine(QPointF(kahva.left() + koko * 0.15, y), QPointF(kahva.right() - koko * 0.15, y));
    }

    if (päättääRivin) {
        // The return badge: a white ↵ on the accent, bottom-right.
        const double puoli = koko + 6;
        const QRectF merkki(r.right() - 4 * s - puoli, r.bottom() - 4 * s - puoli, puoli, puoli);
        QPainterPath laatikko;
        laatikko.addRoundedRect(merkki, 4, 4);
        p.fillPath(laatikko, korostus);
        const QRectF sisä = merkki.adjusted(3, 3, -3, -3);
        p.setPen(QPen(Qt::white, std::max(1.5, koko / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath nuoli;
        nuoli.moveTo(sisä.right() - sisä.width() * 0.15, sisä.top() + sisä.height() * 0.2);
        nuoli.lineTo(sisä.right() - sisä.width() * 0.15, sisä.top() + sisä.height() * 0.6);
        nuoli.lineTo(sisä.left() + sisä.width() * 0.15, sisä.top() + sisä.height() * 0.6);
        // A new subpath for the arrowhead, whose tip is the point where the shaft ended.
        nuoli.moveTo(sisä.left() + sisä.width() * 0.4, sisä.top() + sisä.height() * 0.38);
        nuoli.lineTo(sisä.left() + sisä.width() * 0.15, sisä.top() + sisä.height() * 0.6);
        nuoli.lineTo(sisä.left() + sisä.width() * 0.4, sisä.top() + sisä.height() * 0.82);
        p.drawPath(nuoli);
    }
    p.restore();
}
