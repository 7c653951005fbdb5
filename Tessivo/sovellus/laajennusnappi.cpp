/*
 * Redraws a toolbar's overflow button icon in a readable form of the toolbar's text colour. A
 * watcher object, owned by the toolbar, filters its events and checks the button again when the
 * toolbar is shown, restyled, recoloured or laid out. The icon is replaced only when the colour or
 * the orientation differs from the last one drawn, or the button has no icon.
 */
#include "Tessivo/sovellus/laajennusnappi.h"

#include "Tessivo/perusta/teemavarit.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

// Two chevrons pointing along the toolbar, in the colour.
QIcon laajennuskuvake(const QColor& väri, Qt::Orientation suunta, qreal pikselisuhde)
{
    constexpr int koko = 16;
    // At a pixel ratio of 2 the pixmap has 32 pixels a side, while the drawing below still counts
    // in 16.
    QPixmap kuva(QSize(koko, koko) * pikselisuhde);
    kuva.setDevicePixelRatio(pikselisuhde);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    if (suunta == Qt::Vertical) {
        // The turn sends (x, y) to (16 - y, x): the tip (8, 8) stays in place and the arms go to
        // (12, 4) and (4, 4), so the chevrons point down.
        p.translate(koko, 0);
        p.rotate(90);
    }
    p.setPen(QPen(väri, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const double x : {4.0, 9.0}) {
        QPainterPath kulma;
        kulma.moveTo(x, 4);
        kulma.lineTo(x + 4, 8);
        kulma.lineTo(x, 12);
        p.drawPath(kulma);
    }
    return QIcon(kuva);
}

class Laajennusnapinvari : public QObject {
public:
    explicit Laajennusnapinvari(QToolBar& rivi) : QObject(&rivi), m_rivi(rivi)
    {
        rivi.installEventFilter(this);
        päivitä();
    }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        switch (tapahtuma->type()) {
        case QEvent::Show:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            päivitä();
            break;
        default:
            break;
        }
        return QObject::eventFilter(kohde, tapahtuma);
    }

private:
    void päivitä()
    {
        // Qt's toolbar layout names the button so; without it there is nothing to mend.
        auto* nappi = m_rivi.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
        if (!nappi)
            return;
        const QPalette& p = m_rivi.palette();
        const QColor väri = Teemavarit::luettava(p.color(QPalette::ButtonText), p.color(QPalette::Window), 3);
        // Setting an icon can itself request a layout, which comes back here as an event; the
        // unchanged case must end without setting it again.
        if (väri == m_väri && m_suunta == m_rivi.orientation() && !nappi->icon().isNull())
            return;
        m_väri = väri;
        m_suunta = m_rivi.orientation();
        nappi->setIcon(laajennuskuvake(väri, m_suunta, m_rivi.devicePixelRatioF()));
        nappi->setProperty("tessivo.laajennusvari", väri);
    }

    QToolBar& m_rivi;
    QColor m_väri;
    Qt::Orientation m_suunta = Qt::Horizontal;
};

} // namespace

void seuraaLaajennusnapinVäriä(QToolBar& rivi)
{
    new Laajennusnapinvari(rivi);
}
