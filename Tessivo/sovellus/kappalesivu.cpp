/*
 * Keeps the song page as tall as its content needs at the current viewport width. A new song, a
 * resize or a changed drawing setting leads to sovitaKorkeus, which asks the page for its height
 * at that width and sets it as the page's minimum height; the scroll range follows from that. The
 * gradient is painted on the viewport, behind the unfilled page.
 */
#include "Tessivo/sovellus/kappalesivu.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/sovellus/lukusivu.h"
#include "Tessivo/sovellus/teemavarit.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

Kappalesivu::Kappalesivu(QWidget* vanhempi) : QScrollArea(vanhempi), m_sivu(new Lukusivu)
{
    setObjectName(QStringLiteral("editori.sivualue"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's height is worked out from the viewport's width. A bar that came and went would
    // change that width and so the height again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(m_sivu);
    // The gradient behind the page shows through both.
    viewport()->setAutoFillBackground(false);
    m_sivu->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);

    connect(&Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, this, [this](const QString& avain) {
        if (Lukusivu::onPiirtoasetus(avain)) {
            sovitaKorkeus();
            // A setting such as the note style changes the drawing but not the height, so the
            // repaint is asked for separately.
            m_sivu->update();
        }
    });
}

void Kappalesivu::naytaKappale(const Kappale& kappale)
{
    m_sivu->asetaKappale(kappale);
    sovitaKorkeus();
}

QWidget* Kappalesivu::sivu() const
{
    return m_sivu;
}

void Kappalesivu::sovitaKorkeus()
{
    const int leveys = viewport()->width();
    m_sivu->setMinimumHeight(m_sivu->korkeusLeveydelle(leveys));
}

void Kappalesivu::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    QLinearGradient liuku(0, 0, 0, viewport()->height());
    liuku.setColorAt(0, Teemavarit::taustaYlä(palette()));
    liuku.setColorAt(1, Teemavarit::taustaAla(palette()));
    p.fillRect(viewport()->rect(), liuku);
}

void Kappalesivu::resizeEvent(QResizeEvent* tapahtuma)
{
    QScrollArea::resizeEvent(tapahtuma);
    sovitaKorkeus();
}

void Kappalesivu::changeEvent(QEvent* tapahtuma)
{
    if (tapahtuma->type() == QEvent::PaletteChange)
        viewport()->update();
    QScrollArea::changeEvent(tapahtuma);
}
