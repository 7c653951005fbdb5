/*
 * Lays a song out as one page and paints it. näytä() builds the page and fixes the widget's size
 * from it; until then paintEvent() draws nothing. The drawing and the areas given to m_puhe are
 * shifted by the same padding, so they must change together.
 */
#include "Tessivo/jakaminen/sointulappusivu.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int reunus = 12; // the padding around the page
}

Sointulappusivu::Sointulappusivu(QWidget* vanhempi) : QWidget(vanhempi)
{
    setAutoFillBackground(true);
    QPalette väri = palette();
    väri.setColor(QPalette::Window, Qt::white);
    setPalette(väri);
}

void Sointulappusivu::näytä(const Kappale& kappale, double leveys, double mittakaava)
{
    m_sivu.emplace(kappale, Sivuvalinnat{.näkymä = Näkymä::soinnut,
                                         .leveys = leveys,
                                         .mittakaava = mittakaava,
                                         .tahtejaRivilla = std::nullopt,
                                         .tasaisetRivit = false});
    const QSizeF koko = m_sivu->koko();
    // Converting an out-of-range double to int is undefined, hence the bounds; a height of 300.2
    // gives 301 + 24 = 325.
    const double korkeus = std::isfinite(koko.height()) ? std::clamp(koko.height(), 0.0, 1e6) : 0.0;
    setFixedSize(int(std::ceil(leveys)) + 2 * reunus, int(std::ceil(korkeus)) + 2 * reunus);
    m_puhe.asetaSivu(m_sivu, QPointF(reunus, reunus));
    update();
}

void Sointulappusivu::paintEvent(QPaintEvent* tapahtuma)
{
    if (!m_sivu)
        return;
    QPainter piirtäjä(this);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.translate(reunus, reunus);
    // The exposed area goes back to page coordinates: 12 becomes 0.
    m_sivu->piirrä(piirtäjä, Qt::black, QRectF(tapahtuma->rect()).translated(-reunus, -reunus));
}
