/*
 * Lays a song out once in nayta() and keeps the result, so that paintEvent() only draws the stored
 * page. The widget takes its fixed size from that layout, and m_puhe gets the same page, so what
 * is seen and what is read aloud change together.
 */
#include "Tessivo/aanisoinnut/esikatselusivu.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Esikatselusivu::Esikatselusivu(QWidget* vanhempi) : QWidget(vanhempi)
{
    setAutoFillBackground(false);
}

void Esikatselusivu::nayta(const std::optional<Kappale>& kappale, double leveys)
{
    if (!kappale) {
        m_sivu.reset();
        setFixedSize(0, 0);
    } else {
        // Widths under 200 are raised, so a request for 150 is laid out at 200.
        m_sivu.emplace(*kappale, Sivuvalinnat{.näkymä = Näkymä::soinnut,
                                              .leveys = std::max(200.0, leveys),
                                              .mittakaava = 0.8,
                                              .tahtejaRivilla = std::nullopt,
                                              .tasaisetRivit = false});
        // Rounded up so the edge is not cut: 310.2 becomes 311.
        const QSizeF koko = m_sivu->koko();
        setFixedSize(static_cast<int>(std::ceil(koko.width())), static_cast<int>(std::ceil(koko.height())));
    }
    m_puhe.asetaSivu(m_sivu);
    update();
}

void Esikatselusivu::paintEvent(QPaintEvent* tapahtuma)
{
    if (!m_sivu)
        return;
    QPainter piirtäjä(this);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    m_sivu->piirrä(piirtäjä, palette().color(QPalette::WindowText), QRectF(tapahtuma->rect()));
}
