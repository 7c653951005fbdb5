#include "Tessivo/editori/tyokalurivinnimet.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The commands whose drawn symbol may stand alone, the first to give up its label first.
constexpr const char* lyhennettävät[] = {"editori.zoomaus", "editori.aanet", "editori.soita",
                                          "editori.kappaleenAsetukset"};

class Nimienpitäjä : public QObject {
public:
    explicit Nimienpitäjä(QToolBar& rivi) : QObject(&rivi), m_rivi(rivi) { rivi.installEventFilter(this); }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        // Its width and its items; not the layout requests that the labels' own change makes.
        const QEvent::Type laji = tapahtuma->type();
        if (kohde == &m_rivi
            && (laji == QEvent::Resize || laji == QEvent::Show || laji == QEvent::ActionAdded
                || laji == QEvent::ActionRemoved || laji == QEvent::ActionChanged)
            && !m_jonossa) {
            // Once the toolbar has taken its new items or width.
            m_jonossa = true;
            QMetaObject::invokeMethod(this, [this] {
                m_jonossa = false;
                sovita();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QList<QToolButton*> napit() const
    {
        QList<QToolButton*> tulos;
        for (const char* nimi : lyhennettävät)
            for (QAction* toiminto : m_rivi.actions())
                if (toiminto->objectName() == QLatin1String(nimi))
                    if (auto* nappi = qobject_cast<QToolButton*>(m_rivi.widgetForAction(toiminto)))
                        tulos.append(nappi);
        return tulos;
    }

    // The width that the visible items ask for, side by side.
    int tarvittava() const
    {
        const QMargins reunat = m_rivi.layout()->contentsMargins();
        const int väli = m_rivi.layout()->spacing();
        int leveys = reunat.left() + reunat.right() + 2 * m_rivi.style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &m_rivi);
        int kohtia = 0;
        for (QAction* toiminto : m_rivi.actions()) {
            QWidget* kohta = m_rivi.widgetForAction(toiminto);
            if (!kohta || !toiminto->isVisible())
                continue;
            leveys += kohta->sizeHint().width();
            ++kohtia;
        }
        return leveys + std::max(0, kohtia - 1) * std::max(0, väli);
    }

    void sovita()
    {
        const QList<QToolButton*> lyhyet = napit();
        for (QToolButton* nappi : lyhyet)
            nappi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (QToolButton* nappi : lyhyet) {
            // A little to spare: the toolbar's own layout keeps a margin the sum leaves out.
            if (tarvittava() + 16 <= m_rivi.width())
                break;
            nappi->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }

    QToolBar& m_rivi;
    bool m_jonossa = false;
};

} // namespace

void pidäNimet(QToolBar& rivi)
{
    new Nimienpitäjä(rivi);
}
