#pragma once
// PDFs made by the tests themselves.

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

namespace Pdftesti {

// A PDF of `sivuja` pages of the given size in points, each with its number
// written on it (at 100, 100: a page lower than that shows none).
inline QByteArray sivuin(int sivuja, QSizeF pisteinä)
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QPdfWriter kirjoitin(&puskuri);
    kirjoitin.setPageSize(QPageSize(pisteinä, QPageSize::Point));
    kirjoitin.setPageMargins(QMarginsF());
    QPainter piirtäjä(&kirjoitin);
    for (int i = 0; i < sivuja; ++i) {
        if (i > 0)
            kirjoitin.newPage();
        piirtäjä.drawText(QPointF(100, 100), QString::number(i + 1));
    }
    piirtäjä.end();
    return tavut;
}

} // namespace Pdftesti
