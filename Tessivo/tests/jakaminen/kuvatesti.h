#pragma once
// Pictures and a text reader for the picture sheets' tests: PDFs and images
// whose pages are told apart by their grey level, and a reader, safe to call
// from the worker threads, that answers each page with the lines the test
// gave for that level and can be held until the test lets it go.

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <new>

namespace Kuvatesti {

// The grey level of page i (from 0): 40, 80, 120, 160, 200, then again from 40.
inline int harmaa(int sivu) { return 40 + 40 * (sivu % 5); }

// A page as wide as A4 but low, quick to render and to read.
inline const QSizeF kaistale(595, 20);

// Pages of A4 unless another size is given, in points.
inline QByteArray pdf(int sivuja, std::optional<QSizeF> koko = std::nullopt)
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QPdfWriter kirjoitin(&puskuri);
    kirjoitin.setResolution(72);
    if (koko) {
        kirjoitin.setPageSize(QPageSize(*koko, QPageSize::Point));
        kirjoitin.setPageMargins(QMarginsF());
    }
    QPainter piirtäjä(&kirjoitin);
    for (int i = 0; i < sivuja; ++i) {
        if (i > 0)
            kirjoitin.newPage();
        piirtäjä.fillRect(QRectF(QPointF(), koko.value_or(QSizeF(595, 842))), QColor(harmaa(i), harmaa(i), harmaa(i)));
    }
    piirtäjä.end();
    return tavut;
}

// A drawing of a few kilobytes whose groups each use the one below forty
// times, three deep (as deep as Qt's SVG renderer follows): drawn, it is
// 64 000 dashed circles that fill the page, an hour of a core.
inline QByteArray sisäkkäinenSvg()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                     " width=\"2000\" height=\"2000\"><defs><circle id=\"t0\" cx=\"1000\" cy=\"1000\" r=\"990\""
                     " fill=\"black\" fill-opacity=\"0.5\" stroke=\"red\" stroke-width=\"9\" stroke-dasharray=\"3 1\"/>";
    for (int taso = 1; taso <= 3; ++taso) {
        svg += "<g id=\"t" + QByteArray::number(taso) + "\">";
        for (int i = 0; i < 40; ++i)
            svg += "<use xlink:href=\"#t" + QByteArray::number(taso - 1) + "\"/>";
        svg += "</g>";
    }
    return svg + "</defs><use xlink:href=\"#t3\"/></svg>\n";
}

inline QByteArray png(int sivu = 0)
{
    QImage kuva(40, 30, QImage::Format_RGB32);
    kuva.fill(QColor(harmaa(sivu), harmaa(sivu), harmaa(sivu)));
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "PNG");
    return tavut;
}

class Valelukija : public Tekstinluku::Lukija {
public:
    // The lines of each page by its number; a page without lines reads as no text.
    std::map<int, QStringList> sivut;
    // Set: every reading of a page waits for one release() first.
    bool pidätä = false;
    // Set: every reading runs out of memory (std::bad_alloc).
    std::atomic_bool muistiLoppuu{false};
    std::atomic_int luettuja{0};

    void päästä(int kertaa = 1) { m_portti.release(kertaa); }

    QList<Tekstinluku::Rivi> lue(const QImage& kuva, const Tekstinluku::Asetukset& asetukset) override
    {
        // A chord row cut out to be read again, in chord characters alone,
        // reads as nothing: the page's own reading stands.
        if (!asetukset.merkistö.isEmpty())
            return {};
        if (pidätä)
            m_portti.acquire();
        ++luettuja;
        if (muistiLoppuu)
            throw std::bad_alloc();
        const int taso = qGray(kuva.pixel(kuva.width() / 2, kuva.height() / 2));
        const int sivu = (taso - 20) / 40; // the nearest page level
        QMutexLocker lukko(&m_lukko);
        QList<Tekstinluku::Rivi> rivit;
        const QStringList tekstit = sivut.count(sivu) ? sivut.at(sivu) : QStringList();
        for (int i = 0; i < tekstit.size(); ++i) {
            const QRectF laatikko(0.1, 0.9 - 0.05 * i, 0.1 * tekstit[i].size(), 0.03);
            rivit.append({tekstit[i], laatikko, Tekstinluku::sanat(tekstit[i], laatikko)});
        }
        return rivit;
    }

private:
    QMutex m_lukko;
    QSemaphore m_portti;
};

// A reader that keeps working until its reading is cancelled, as the engine
// does on a large page. Counts the readings that started, those that stopped
// because they were told to, and those still running, and keeps the largest
// image it was given.
class Pysahtyva : public Tekstinluku::Lukija {
public:
    std::atomic_int alkaneita{0};
    std::atomic_int pysähtyneitä{0};
    std::atomic_int käynnissä{0};
    std::atomic<qint64> suurinKuva{0}; // pixels

    QList<Tekstinluku::Rivi> lue(const QImage& kuva, const Tekstinluku::Asetukset& asetukset) override
    {
        suurinKuva = std::max<qint64>(suurinKuva, qint64(kuva.width()) * kuva.height());
        ++käynnissä;
        ++alkaneita;
        // Far above any machine's need: a reading nobody stops ends with no text.
        QDeadlineTimer raja(120'000);
        while (!asetukset.keskeytys.kysy()) {
            if (raja.hasExpired()) {
                --käynnissä;
                return {};
            }
            QThread::msleep(1);
        }
        ++pysähtyneitä;
        --käynnissä;
        throw Tekstinluku::Peruttu();
    }
};

} // namespace Kuvatesti
