/*
 * Paints a blurred shadow first and a filled rounded rectangle over it. The shadow is rendered
 * once as a small image, blurred, kept as a pixmap and stretched in nine pieces to the size asked
 * for. Both the prepared image and the drawn sheet take their measures from the same constants,
 * which keeps them in step.
 */
#include "Tessivo/perusta/paperi.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtWidgets/qdrawutil.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kulma = 14;
constexpr int laskeuma = 6;
constexpr double peittävyys = 0.18;
// The blur's standard deviation and how far it reaches.
constexpr double hajonta = kulma / 2.0;
// Three standard deviations, 3 * 7 = 21, beyond which a Gaussian is practically nothing.
constexpr int ulottuma = 3 * kulma / 2;

// Blurs the alpha of an image with a Gaussian, one direction at a time.
void sumenna(QImage& kuva, double sigma)
{
    const int säde = int(std::ceil(3 * sigma));
    QList<double> paino(2 * säde + 1);
    double summa = 0;
    for (int i = -säde; i <= säde; ++i)
        summa += paino[i + säde] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (double& p : paino)
        p /= summa;
    const int w = kuva.width(), h = kuva.height();
    QList<double> alfa(qsizetype(w) * h), väli(qsizetype(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alfa[y * w + x] = qAlpha(kuva.pixel(x, y));
    const auto kulje = [&](const QList<double>& lähde, QList<double>& kohde, int dx, int dy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double a = 0;
                for (int i = -säde; i <= säde; ++i) {
                    const int sx = x + i * dx, sy = y + i * dy;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                        a += lähde[sy * w + sx] * paino[i + säde];
                }
                kohde[y * w + x] = a;
            }
    };
    // Across into väli, then down into alfa. A pass needs a separate target, since later pixels
    // still read the unblurred values of their neighbours.
    kulje(alfa, väli, 1, 0);
    kulje(väli, alfa, 0, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            kuva.setPixel(x, y, qPremultiply(qRgba(0, 0, 0, std::clamp(int(std::lround(alfa[y * w + x])), 0, 255))));
}

// The shadow of a sheet with the smallest middle, cut into nine pieces when
// drawn, so that a page of any size costs the same; made once per pixel ratio.
const QPixmap& varjo(qreal suhde)
{
    // Holds the latest ratio only: a call with another ratio replaces the pixmap behind references
    // returned earlier.
    static QPixmap kuva;
    if (!kuva.isNull() && kuva.devicePixelRatio() == suhde)
        return kuva;
    // The blur's 21 and the corner's 14 make a border of 35 around one stretchable unit: 2 * 35 +
    // 1 = 71.
    const int reuna = ulottuma + kulma;
    const int koko = 2 * reuna + 1;
    QImage pohja(QSize(koko, koko) * suhde, QImage::Format_ARGB32_Premultiplied);
    pohja.fill(Qt::transparent);
    {
        QPainter p(&pohja);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(suhde, suhde);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, peittävyys));
        p.drawRoundedRect(QRectF(ulottuma, ulottuma, 2 * kulma + 1, 2 * kulma + 1), kulma, kulma);
    }
    // The blur counts in device pixels, so its deviation grows with the ratio: 7 becomes 14 at
    // ratio 2.
    sumenna(pohja, hajonta * suhde);
    kuva = QPixmap::fromImage(pohja);
    kuva.setDevicePixelRatio(suhde);
    return kuva;
}

} // namespace

void piirräPaperi(QPainter& piirtäjä, const QRectF& alue, const QColor& väri)
{
    // A sheet of 100 by 50 at (0, 0) gets a shadow of 142 by 92 at (-21, -15).
    const QRect varjonAlue = alue.toAlignedRect().adjusted(-ulottuma, -ulottuma, ulottuma, ulottuma).translated(0, laskeuma);
    const int reuna = ulottuma + kulma;
    const QMargins reunat(reuna, reuna, reuna, reuna);
    qDrawBorderPixmap(&piirtäjä, varjonAlue, reunat, varjo(piirtäjä.device()->devicePixelRatioF()));
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setPen(Qt::NoPen);
    piirtäjä.setBrush(väri);
    piirtäjä.drawRoundedRect(alue, kulma, kulma);
    piirtäjä.restore();
}
