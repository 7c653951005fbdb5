#include "Tessivo/editori/tyokalukuvakkeet.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// Draws `symboli` in a 16 × 16 box with `väri`.
void piirrä(QPainter& p, Tyokalusymboli symboli, const QColor& väri)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPen viiva(väri, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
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
    case Tyokalusymboli::pysäytä: {
        QPainterPath neliö;
        neliö.addRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        p.fillPath(neliö, väri);
        break;
    }
    case Tyokalusymboli::äänetPäällä:
        kaiutin();
        p.setPen(viiva);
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
    explicit Piirrettykuvake(Tyokalusymboli symboli) : m_symboli(symboli) {}

    void paint(QPainter* p, const QRect& alue, QIcon::Mode tila, QIcon::State) override
    {
        const QPalette paletti = QGuiApplication::palette();
        const QColor väri = paletti.color(tila == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                          QPalette::ButtonText);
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
        kuva.fill(Qt::transparent);
        QPainter p(&kuva);
        paint(&p, QRect(QPoint(0, 0), koko), tila, tilanne);
        return kuva;
    }

    QIconEngine* clone() const override { return new Piirrettykuvake(m_symboli); }

private:
    Tyokalusymboli m_symboli;
};

} // namespace

QIcon työkalukuvake(Tyokalusymboli symboli)
{
    return QIcon(new Piirrettykuvake(symboli));
}
