// The chord palette's chord buttons.
#include "Tessivo/tahtitaso/sointunappi.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/tahtitaso/raahauskuva.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Measured in sizeHint and drawn in paintEvent, so both must use this one font for the name to fit
// its button.
QFont nimifontti()
{
    return fontti(Kirjasin::serif, 17, QFont::Bold);
}

} // namespace

Sointunappi::Sointunappi(const Sointu& sointu, QWidget* vanhempi) : QAbstractButton(vanhempi), m_sointu(sointu)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(tessivoteksti("Sointu %1", näyttönimi()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString Sointunappi::näyttönimi() const
{
    return näytä(sovelluksenSävelkirjaimet(), m_sointu.nimi);
}

QSize Sointunappi::sizeHint() const
{
    // The 8 extra units match the 4 that paintEvent leaves on either side of the name. A name 50.3
    // wide gives 58.3, rounded up to 59; one 30 wide gives 38 and is raised to 44.
    const double leveys = fonttimitat(nimifontti()).horizontalAdvance(näyttönimi()) + 8;
    return QSize(int(std::ceil(std::max(leveys, 44.0))), 36);
}

void Sointunappi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath laatikko;
    // Half a unit inside the edge, the 1-wide outline is drawn whole and not cut by the widget's
    // border.
    laatikko.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor pohja = color(m_sointu.pohjasävel);
    if (isDown())
        pohja = pohja.darker(115);
    p.fillPath(laatikko, pohja);
    p.setPen(QPen(QColor(0, 0, 0, 64), 1));
    p.drawPath(laatikko);
    asetaFontti(p, nimifontti());
    p.setPen(tekstiColor(m_sointu.pohjasävel));
    p.drawText(QRectF(rect()).adjusted(4, 0, -4, 0), Qt::AlignCenter, näyttönimi());
}

void Sointunappi::mousePressEvent(QMouseEvent* tapahtuma)
{
    // Kept as the starting point from which mouseMoveEvent measures the drag distance.
    m_painettu = tapahtuma->position().toPoint();
    QAbstractButton::mousePressEvent(tapahtuma);
}

void Sointunappi::mouseMoveEvent(QMouseEvent* tapahtuma)
{
    // Short moves, and moves while the button is not down, stay with the base class, so an
    // ordinary click still works.
    if (!(tapahtuma->buttons() & Qt::LeftButton) || !isDown()
        || (tapahtuma->position().toPoint() - m_painettu).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(tapahtuma);
        return;
    }
    // A drag, not a press: the button lets go and the chord's name travels.
    setDown(false);
    // The text is the chord's stored name, not the spelling that näyttönimi shows. The drag takes
    // ownership of the mime data.
    auto* tiedot = new QMimeData;
    tiedot->setText(m_sointu.nimi);
    auto* raahaus = new QDrag(this);
    raahaus->setMimeData(tiedot);
    const QPixmap kuva = soinnunRaahauskuva(m_sointu, devicePixelRatioF());
    raahaus->setPixmap(kuva);
    // The hot spot is in logical units: a picture 100 pixels wide at ratio 2 is 50 wide, so the
    // pointer holds it at 25.
    raahaus->setHotSpot(QPoint(int(kuva.deviceIndependentSize().width() / 2), int(kuva.deviceIndependentSize().height() / 2)));
    raahaus->exec(Qt::CopyAction);
}
