#include "Tessivo/sovellus/maalausvahti.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void Maalausvahti::odota(QWidget* kohde, std::function<void()> maalattu, std::chrono::milliseconds raja)
{
    if (!kohde) {
        maalattu();
        return;
    }
    new Maalausvahti(kohde, std::move(maalattu), raja);
}

Maalausvahti::Maalausvahti(QWidget* kohde, std::function<void()> maalattu, std::chrono::milliseconds raja)
    : QObject(kohde), m_maalattu(std::move(maalattu))
{
    kohde->installEventFilter(this);
    QTimer::singleShot(raja, this, &Maalausvahti::valmis);
}

Maalausvahti::~Maalausvahti()
{
    // Gone with its window before that painted.
    if (m_maalattu)
        std::exchange(m_maalattu, {})();
}

bool Maalausvahti::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    // The painting is flushed to the screen once the paint event has been
    // handled: the call waits for the loop's next turn.
    if (tapahtuma->type() == QEvent::Paint && m_maalattu) {
        kohde->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &Maalausvahti::valmis, Qt::QueuedConnection);
    }
    return false;
}

void Maalausvahti::valmis()
{
    if (!m_maalattu)
        return;
    const std::function<void()> maalattu = std::exchange(m_maalattu, {});
    maalattu();
    deleteLater();
}
