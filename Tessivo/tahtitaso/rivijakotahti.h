#pragma once
// The look of one bar in line-break mode: an accent-tinted tile with a grip
// in its top-right corner and, when the line ends after the bar, a return
// badge in its bottom-right corner. A dragged tile is lifted: stronger, a
// little larger and with a shadow.

#include <QColor>
#include <QRectF>

class QPainter;

struct Rivijakotahti {
    QRectF alue;            // the bar on the page, scaled
    double mittakaava = 1;  // the page's scale
    bool päättääRivin = false;
    bool raahataan = false;

    void piirrä(QPainter& piirtäjä, const QColor& korostus) const;
};
