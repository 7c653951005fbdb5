// The drag picture of a chord.
#include "Tessivo/tahtitaso/raahauskuva.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/savelkirjaimet.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// Measures the chord's name first, sizes a transparent pixmap around it, and then paints the
// rounded box and the centred name over it.
QPixmap soinnunRaahauskuva(const Sointu& sointu, qreal pikselisuhde)
{
    const QString nimi = näytä(sovelluksenSävelkirjaimet(), sointu.nimi);
    const QFont kirjain = fontti(Kirjasin::serif, 15, QFont::Bold);
    const QFontMetricsF mitat = fonttimitat(kirjain);
    // A name 61.3 wide gives a box of 62 + 20 = 82, which leaves about 10 on either side.
    const QSizeF koko(std::ceil(mitat.horizontalAdvance(nimi)) + 20, std::ceil(mitat.height()) + 8);
    // A ratio that is not finite or lies outside 1 to 4 falls back to 1, which bounds the pixmap's
    // size.
    const qreal suhde = std::isfinite(pikselisuhde) && pikselisuhde >= 1 && pikselisuhde <= 4 ? pikselisuhde : 1;
    QPixmap kuva((koko * suhde).toSize());
    // Set before the painter opens, so that drawing uses the same logical units as the
    // measurements.
    kuva.setDevicePixelRatio(suhde);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath laatikko;
    laatikko.addRoundedRect(QRectF(QPointF(0, 0), koko), 4, 4);
    p.fillPath(laatikko, color(sointu.pohjasävel));
    asetaFontti(p, kirjain);
    p.setPen(tekstiColor(sointu.pohjasävel));
    p.drawText(QRectF(QPointF(0, 0), koko), Qt::AlignCenter, nimi);
    return kuva;
}
