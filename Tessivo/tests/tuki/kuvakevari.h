#pragma once
// The colour an icon is drawn in, as its pixmap shows it, for tests of how
// a symbol reads on its background.

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The colour that most of the icon's opaque pixels have at `koko`.
inline QColor kuvakkeenVäri(const QIcon& kuvake, QSize koko = QSize(16, 16))
{
    const QImage kuva = kuvake.pixmap(koko).toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> määrät;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            if (qAlpha(kuva.pixel(x, y)) > 200)
                ++määrät[kuva.pixel(x, y) | 0xFF000000];
    QRgb yleisin = 0;
    int eniten = 0;
    for (auto i = määrät.cbegin(); i != määrät.cend(); ++i)
        if (i.value() > eniten) {
            eniten = i.value();
            yleisin = i.key();
        }
    return QColor::fromRgb(yleisin);
}
