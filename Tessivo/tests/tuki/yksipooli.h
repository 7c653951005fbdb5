#pragma once
// Qt's global thread pool cut to one thread for a test's length, as on a
// machine of one core. Qt's raster painter splits its fills over that pool
// and waits for them, so a window paints only while no long work holds the
// pool's one thread: a test that holds long work under way can then see that
// the window still paints and hears its Cancel.

#include <QColor>
#include <QImage>
#include <QSet>
#include <QThreadPool>
#include <QWidget>

class YksiPoolinSäie {
public:
    YksiPoolinSäie() : m_koko(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    }
    ~YksiPoolinSäie() { QThreadPool::globalInstance()->setMaxThreadCount(m_koko); }
    YksiPoolinSäie(const YksiPoolinSäie&) = delete;
    YksiPoolinSäie& operator=(const YksiPoolinSäie&) = delete;

    // Whether the pool's thread is free for the painter.
    static bool vapaa() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }

private:
    int m_koko;
};

// The number of colours in the widget as it paints itself now: a widget
// that painted nothing but its background has one.
inline int maalatutVärit(QWidget& widget)
{
    const QImage kuva = widget.grab().toImage();
    QSet<QRgb> värit;
    for (int y = 0; y < kuva.height(); y += 2)
        for (int x = 0; x < kuva.width(); x += 2)
            värit.insert(kuva.pixel(x, y));
    return int(värit.size());
}
