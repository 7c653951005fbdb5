/*
 * Turns menu commands, Ctrl with the wheel and pinches into new zoom values for the song page.
 * Every route ends in muuta, which notes what lies under a given viewport point, applies the zoom
 * and scrolls that spot back. Touchpad pinches arrive as small steps multiplied up in a field
 * between events, while touch-screen pinches carry their total factor themselves. The zoom value
 * does the arithmetic; this class supplies the available width and the point to hold.
 */
#include "Tessivo/editori/zoomausohjain.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/kappalesivu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

ZoomausOhjain::ZoomausOhjain(Kappalesivu& sivu) : QObject(&sivu), m_sivu(sivu)
{
    struct Komento {
        const char* nimi;
        const char* teksti;
        QList<QKeySequence> näppäimet;
        Zoomaus (*muutos)(const Zoomaus&, double);
    };
    const Komento komennot[] = {
        {"editori.suurenna", QT_TRANSLATE_NOOP("Tessivo", "Suurenna"),
         Sovelluspikanäppäimet::suurenna(),
         [](const Zoomaus& z, double alue) { return z.suurennettu(alue); }},
        {"editori.pienenna", QT_TRANSLATE_NOOP("Tessivo", "Pienennä"),
         Sovelluspikanäppäimet::pienennä(),
         [](const Zoomaus& z, double alue) { return z.pienennetty(alue); }},
        {"editori.sovita", QT_TRANSLATE_NOOP("Tessivo", "Sovita leveyteen"),
         Sovelluspikanäppäimet::sovitaLeveyteen(),
         [](const Zoomaus& z, double) { return z.sovitettu(); }},
    };
    for (const Komento& k : komennot) {
        auto* toiminto = new QAction(QCoreApplication::translate("Tessivo", k.teksti), this);
        toiminto->setObjectName(QString::fromLatin1(k.nimi));
        toiminto->setShortcuts(k.näppäimet);
        // Copied out because the command table is gone once the constructor returns, while the
        // action can fire much later.
        const auto muutos = k.muutos;
        connect(toiminto, &QAction::triggered, this,
                [this, muutos] { muuta(muutos(m_sivu.zoomaus(), m_sivu.alueenLeveys()), keskikohta()); });
        m_komennot.append(toiminto);
    }
    // Both widgets are watched since events may reach either one; the filter converts positions to
    // viewport coordinates.
    m_sivu.viewport()->installEventFilter(this);
    m_sivu.sivu()->installEventFilter(this);
    m_sivu.viewport()->grabGesture(Qt::PinchGesture);
}

QPoint ZoomausOhjain::keskikohta() const
{
    // The top of the view stays: a page read from its top keeps its title in sight.
    return QPoint(m_sivu.viewport()->width() / 2, 0);
}

void ZoomausOhjain::muuta(const Zoomaus& zoomaus, QPoint kohta)
{
    // Returning early avoids a new layout and a scroll jump when the zoom is already at that
    // value.
    if (zoomaus == m_sivu.zoomaus())
        return;
    QScrollBar* pysty = m_sivu.verticalScrollBar();
    QScrollBar* vaaka = m_sivu.horizontalScrollBar();
    // Must be read before the zoom changes: viewport point plus scroll offset gives the point on
    // the old page.
    const QPoint vieritys(vaaka->value(), pysty->value());
    const std::optional<Sivukohta> sivulla =
        sivukohta(m_sivu.nuottisivu().asettelu(), m_sivu.nuotteihin(QPointF(kohta + vieritys)));
    m_sivu.asetaZoomaus(zoomaus);
    if (!sivulla)
        return;
    // Looked up again in the layout now in force, as the place is held relative to the music and
    // not in pixels.
    const std::optional<QPointF> piste = sivukohdanPiste(m_sivu.nuottisivu().asettelu(), *sivulla);
    if (!piste)
        return;
    // The scroll range follows the paper's new height once its layout request ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The scroll offset that puts the place back under the point: a place now at 900 with the
    // pointer at 300 needs a scroll of 600.
    const QPointF uusi = m_sivu.paperille(*piste) - QPointF(kohta);
    if (std::isfinite(uusi.x()) && std::isfinite(uusi.y())) {
        // The clamp keeps the rounded number within int; the scroll bar then limits it to its own
        // range.
        pysty->setValue(int(std::lround(std::clamp(uusi.y(), -1e9, 1e9))));
        vaaka->setValue(int(std::lround(std::clamp(uusi.x(), -1e9, 1e9))));
    }
}

// While the fingers move, only the live factor changes. At the end the factor and the available
// width go into nipistetty for the final zoom.
bool ZoomausOhjain::nipistys(double suurennos, bool loppui, QPoint kohta)
{
    const Zoomaus nyt = m_sivu.zoomaus();
    muuta(loppui ? nyt.nipistetty(suurennos, m_sivu.alueenLeveys()) : nyt.nipistäen(suurennos), kohta);
    return true;
}

bool ZoomausOhjain::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    auto* kohdeWidget = qobject_cast<QWidget*>(kohde);
    const auto näkymässä = [this, kohdeWidget](QPointF p) {
        return kohdeWidget ? kohdeWidget->mapTo(m_sivu.viewport(), p.toPoint()) : p.toPoint();
    };
    switch (tapahtuma->type()) {
    case QEvent::Wheel: {
        auto* rulla = static_cast<QWheelEvent*>(tapahtuma);
        // Without Ctrl the event passes on, so the page scrolls as usual.
        if (!(rulla->modifiers() & Qt::ControlModifier))
            return false;
        muuta(m_sivu.zoomaus().rullattu(rulla->angleDelta().y(), m_sivu.alueenLeveys()), näkymässä(rulla->position()));
        return true;
    }
    case QEvent::NativeGesture: {
        auto* ele = static_cast<QNativeGestureEvent*>(tapahtuma);
        switch (ele->gestureType()) {
        case Qt::BeginNativeGesture:
            m_nipistys = 1;
            return false;
        case Qt::ZoomNativeGesture:
            // The touchpad reports each change of the magnification.
            if (std::isfinite(ele->value()))
                m_nipistys *= 1 + ele->value();
            return nipistys(m_nipistys, false, näkymässä(ele->position()));
        case Qt::EndNativeGesture:
            // An end may also belong to another gesture, such as a rotation. With the live factor
            // still at 1 there is nothing to finish, and the event passes on.
            if (m_sivu.zoomaus().nipistys == 1)
                return false;
            nipistys(m_nipistys, true, näkymässä(ele->position()));
            m_nipistys = 1;
            return true;
        default:
            return false;
        }
    }
    case QEvent::Gesture: {
        auto* ele = static_cast<QGestureEvent*>(tapahtuma);
        auto* pinch = static_cast<QPinchGesture*>(ele->gesture(Qt::PinchGesture));
        if (!pinch)
            return false;
        const QPoint kohta = m_sivu.viewport()->mapFromGlobal(pinch->centerPoint().toPoint());
        // A cancelled pinch sets the live factor back to 1 without going through the final step.
        if (pinch->state() == Qt::GestureCanceled)
            muuta(m_sivu.zoomaus().nipistäen(1), kohta);
        else
            nipistys(pinch->totalScaleFactor(), pinch->state() == Qt::GestureFinished, kohta);
        ele->accept(pinch);
        return true;
    }
    default:
        return false;
    }
}
