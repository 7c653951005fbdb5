#pragma once
// Scanners for tests: the scanners the test lists, and a page that is a grey
// picture of the level the test picks (the fake text reader tells pages
// apart by it) with a line of ink, or without it a blank page. A scan can fail, report progress, or be held until the test
// lets it go or cancels it.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/skanneri.h"

#include <QMutex>
#include <QSemaphore>

class Valeskanneri : public Skanneri {
public:
    QList<Skannauslaite> löydetyt;
    int harmaa = 120;                 // the page's grey level
    bool muste = true;                // a line of ink on the page; without it the page is blank
    std::optional<Syötevirhe> virhe;  // thrown instead of the page
    bool pidätä = false;              // wait for päästä() or cancellation
    QList<int> prosentit;             // reported before the page

    mutable QMutex lukko;
    QStringList skannatut;            // the scanners asked for a page
    QList<Skannausasetukset> asetukset;
    std::atomic_int haettu{0};
    std::atomic_bool peruttiin{false};
    std::atomic_int palanneita{0};    // scans that have returned, however they ended

    // Every scan asked for has returned.
    bool levossa() const
    {
        QMutexLocker l(&lukko);
        return palanneita == skannatut.size();
    }

    void päästä() { m_portti.release(); }

    QList<Skannauslaite> laitteet() override
    {
        ++haettu;
        return löydetyt;
    }

    std::optional<QImage> skannaa(const QString& laite, const Skannausasetukset& a, const Edistyminen& edistyminen,
                                  const std::atomic_bool& peruttu) override
    {
        {
            QMutexLocker l(&lukko);
            skannatut.append(laite);
            asetukset.append(a);
        }
        const Palatessa palatessa{palanneita};
        for (int p : prosentit)
            edistyminen(p);
        while (pidätä && !m_portti.tryAcquire(1, 10))
            if (peruttu) {
                peruttiin = true;
                return std::nullopt;
            }
        if (virhe)
            throw *virhe;
        QImage sivu(60, 80, QImage::Format_RGB888);
        sivu.fill(QColor(harmaa, harmaa, harmaa));
        // A line of ink near the top; the fake reader looks at the middle.
        if (muste)
            for (int x = 5; x < 55; ++x)
                for (int y = 8; y < 11; ++y)
                    sivu.setPixelColor(x, y, Qt::black);
        return sivu;
    }

private:
    struct Palatessa {
        std::atomic_int& laskuri;
        ~Palatessa() { ++laskuri; }
    };
    QSemaphore m_portti;
};
