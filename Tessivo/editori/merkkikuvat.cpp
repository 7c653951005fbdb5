/*
 * Draws two small square signs on transparent pixmaps from one shared helper. Strokes are placed
 * mostly as fractions of the logical size, so a sign keeps its proportions in other text heights.
 */
#include "Tessivo/editori/merkkikuvat.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap tyhjä(int koko, qreal tiheys)
{
    // Size 16 at ratio 2 gives 32 by 32 pixels; the ratio set next lets the painters go on
    // counting from 0 to 16.
    QPixmap kuva(QSize(koko, koko) * tiheys);
    kuva.setDevicePixelRatio(tiheys);
    kuva.fill(Qt::transparent);
    return kuva;
}

} // namespace

QPixmap varoitusmerkki(int koko, qreal tiheys)
{
    QPixmap kuva = tyhjä(koko, tiheys);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kolmio;
    kolmio.moveTo(koko / 2.0, 1);
    kolmio.lineTo(koko - 1, koko - 1.5);
    kolmio.lineTo(1, koko - 1.5);
    kolmio.closeSubpath();
    p.fillPath(kolmio, QColor(255, 149, 0));
    p.setPen(QPen(Qt::white, koko / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(koko / 2.0, koko * 0.38), QPointF(koko / 2.0, koko * 0.62));
    p.drawPoint(QPointF(koko / 2.0, koko * 0.78));
    return kuva;
}

QPixmap tietomerkki(int koko, qreal tiheys, const QColor& väri)
{
    QPixmap kuva = tyhjä(koko, tiheys);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting the ring by a full line width keeps the outer half of its stroke inside the
    // pixmap.
    const double viiva = std::max(1.0, koko / 12.0);
    p.setPen(QPen(väri, viiva));
    p.drawEllipse(QRectF(viiva, viiva, koko - 2 * viiva, koko - 2 * viiva));
    p.setPen(QPen(väri, koko / 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(koko / 2.0, koko * 0.45), QPointF(koko / 2.0, koko * 0.72));
    p.drawPoint(QPointF(koko / 2.0, koko * 0.3));
    return kuva;
}
