/*
 * Paints toolbar symbols as vector shapes inside an icon engine, so no image files or icon theme
 * are involved. Each QIcon owns an engine that remembers a symbol, an optional widget and a
 * palette role. At each paint the engine looks up the colour, fits a 16 × 16 coordinate box into
 * the target rectangle and hands over to one drawing function. Pixmap requests run through that
 * same paint path, so both routes give the same picture.
 */
#include "Tessivo/editori/tyokalukuvakkeet.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

namespace {

// Draws `symboli` in a 16 × 16 box with `väri`.
void piirrä(QPainter& p, Tyokalusymboli symboli, const QColor& väri)
{
    // This and the pens and brushes set below stay on the painter; the caller's save and restore
    // undo them.
    p.setRenderHint(QPainter::Antialiasing);
    const QPen viiva(väri, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The loudspeaker body shared by the sounds-on and sounds-off symbols. It is filled without
    // touching the pen, so each case sets its own pen afterwards.
    const auto kaiutin = [&] {
        QPainterPath runko;
        runko.moveTo(1.5, 6);
        runko.lineTo(4.5, 6);
        runko.lineTo(8.5, 2.5);
        runko.lineTo(8.5, 13.5);
        runko.lineTo(4.5, 10);
        runko.lineTo(1.5, 10);
        runko.closeSubpath();
        p.fillPath(runko, väri);
    };
    switch (symboli) {
    case Tyokalusymboli::soita: {
        QPainterPath kolmio;
        kolmio.moveTo(4, 2.5);
        kolmio.lineTo(13.5, 8);
        kolmio.lineTo(4, 13.5);
        kolmio.closeSubpath();
        p.fillPath(kolmio, väri);
        break;
    }
    case Tyokalusymboli::tauko:
        p.fillRect(QRectF(3.5, 2.5, 3.2, 11), väri);
        p.fillRect(QRectF(9.3, 2.5, 3.2, 11), väri);
        break;
    case Tyokalusymboli::alkuun: {
        // A bar and a triangle pointing back to it.
        p.fillRect(QRectF(2.5, 3, 2.2, 10), väri);
        QPainterPath kolmio;
        kolmio.moveTo(13.5, 3);
        kolmio.lineTo(5.5, 8);
        kolmio.lineTo(13.5, 13);
        kolmio.closeSubpath();
        p.fillPath(kolmio, väri);
        break;
    }
    case Tyokalusymboli::sulje:
        p.setPen(QPen(väri, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Tyokalusymboli::raidat:
        // Lines of a list, a dot before each.
        for (const double y : {3.5, 8.0, 12.5}) {
            // The pen is off for the dot, because an outline would make it larger than its 1.5
            // radius, and on again for the line, which needs one. The loop therefore switches at
            // every row.
            p.setPen(Qt::NoPen);
            p.setBrush(väri);
            p.drawEllipse(QPointF(2.8, y), 1.5, 1.5);
            p.setPen(viiva);
            p.drawLine(QPointF(6, y), QPointF(14.5, y));
        }
        break;
    case Tyokalusymboli::nuotit: {
        // An eighth note.
        p.setPen(Qt::NoPen);
        p.setBrush(väri);
        // The note head is an ellipse around the origin, moved to its place and tilted by 20
        // degrees. The restore comes before the stem so that the stem is not tilted too.
        p.save();
        p.translate(5.5, 12);
        p.rotate(-20);
        p.drawEllipse(QPointF(0, 0), 3.2, 2.3);
        p.restore();
        p.setPen(viiva);
        p.drawLine(QPointF(8.4, 11.5), QPointF(8.4, 2));
        p.drawLine(QPointF(8.4, 2), QPointF(12.5, 5.5));
        break;
    }
    case Tyokalusymboli::soinnut:
        // A grid of chord boxes.
        p.setPen(Qt::NoPen);
        p.setBrush(väri);
        for (const double x : {2.0, 9.0})
            for (const double y : {2.0, 9.0})
                p.drawRoundedRect(QRectF(x, y, 5, 5), 1, 1);
        break;
    case Tyokalusymboli::kokoNäyttö: {
        // Four corners pointing outwards.
        p.setPen(QPen(väri, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Takes the three points of one corner with the bend in the middle. An open polyline is
        // used so that the ends are not joined into a triangle; the array lives until the call is
        // over.
        const auto kulma = [&](QPointF a, QPointF b, QPointF c) { p.drawPolyline(std::array{a, b, c}.data(), 3); };
        kulma({2, 6}, {2, 2}, {6, 2});
        kulma({10, 2}, {14, 2}, {14, 6});
        kulma({14, 10}, {14, 14}, {10, 14});
        kulma({6, 14}, {2, 14}, {2, 10});
        break;
    }
    case Tyokalusymboli::koskettimisto:
        // A keyboard: an outline and two rows of keys.
        p.setPen(QPen(väri, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 3.5, 14, 9), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(väri);
        // Five keys 2.2 apart: the first starts at 2.9 and the last at 11.7, ending at 13.1,
        // inside the outline's right edge at 15.
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF(2.9 + i * 2.2, 5.5, 1.4, 1.4));
        p.drawRect(QRectF(4.5, 9, 7, 1.6));
        break;
    case Tyokalusymboli::pysäytä: {
        QPainterPath neliö;
        neliö.addRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        p.fillPath(neliö, väri);
        break;
    }
    case Tyokalusymboli::äänetPäällä:
        kaiutin();
        p.setPen(viiva);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -60 and spanning 120 degrees gives a wave that bulges to the right, away
        // from the loudspeaker.
        p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
        p.drawArc(QRectF(6, 2.5, 9, 11), -60 * 16, 120 * 16);
        break;
    case Tyokalusymboli::äänetPois:
        kaiutin();
        p.setPen(viiva);
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
        break;
    case Tyokalusymboli::asetukset:
        // Three sliders, their knobs at different places.
        p.setPen(viiva);
        // Each pair is a slider's height and its knob's horizontal place.
        for (const auto& [y, x] : {std::pair{3.5, 10.0}, std::pair{8.0, 5.0}, std::pair{12.5, 8.5}}) {
            p.setPen(viiva);
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
            p.setPen(Qt::NoPen);
            p.setBrush(väri);
            p.drawEllipse(QPointF(x, y), 2.3, 2.3);
        }
        break;
    case Tyokalusymboli::zoomaus:
        p.setPen(viiva);
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(väri, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    }
}

// Paints the symbol anew each time, so a change of the palette shows at the
// next paint.
class Piirrettykuvake : public QIconEngine {
public:
    Piirrettykuvake(Tyokalusymboli symboli, QWidget* lähde, QPalette::ColorRole rooli)
        : m_symboli(symboli), m_lähde(lähde), m_rooli(rooli)
    {
    }

    void paint(QPainter* p, const QRect& alue, QIcon::Mode tila, QIcon::State) override
    {
        // The widget may be destroyed while an icon still refers to it; the QPointer is then null
        // and the application's palette takes over.
        const QPalette paletti = m_lähde ? m_lähde->palette() : QGuiApplication::palette();
        // Only the disabled mode has a colour group of its own; normal, active and selected icons
        // look the same.
        const QColor väri = paletti.color(tila == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, m_rooli);
        // The shorter side sets the scale, which keeps the symbol square and centred. A 24 × 16
        // rectangle gives a side of 16, a shift of 4 to the right and a scale of 1.
        const double sivu = std::min(alue.width(), alue.height());
        p->save();
        p->translate(alue.x() + (alue.width() - sivu) / 2, alue.y() + (alue.height() - sivu) / 2);
        p->scale(sivu / 16, sivu / 16);
        piirrä(*p, m_symboli, väri);
        p->restore();
    }

    QPixmap pixmap(const QSize& koko, QIcon::Mode tila, QIcon::State tilanne) override
    {
        QPixmap kuva(koko);
        // A new pixmap has undefined contents, so it must be cleared before the symbol is painted
        // over it.
        kuva.fill(Qt::transparent);
        QPainter p(&kuva);
        paint(&p, QRect(QPoint(0, 0), koko), tila, tilanne);
        return kuva;
    }

    // QIcon asks for a copy when it has to detach. The copy follows the same widget but does not
    // own it.
    QIconEngine* clone() const override { return new Piirrettykuvake(m_symboli, m_lähde, m_rooli); }

private:
    Tyokalusymboli m_symboli;
    QPointer<QWidget> m_lähde;
    QPalette::ColorRole m_rooli;
};

} // namespace

QIcon työkalukuvake(Tyokalusymboli symboli)
{
    // QIcon takes ownership of the engine. The null widget selects the application's palette.
    return QIcon(new Piirrettykuvake(symboli, nullptr, QPalette::ButtonText));
}

QIcon työkalukuvake(Tyokalusymboli symboli, QWidget* lähde, QPalette::ColorRole rooli)
{
    return QIcon(new Piirrettykuvake(symboli, lähde, rooli));
}
