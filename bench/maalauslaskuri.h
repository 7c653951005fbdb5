#pragma once
// The page's paints counted, for a benchmark that times an action from the
// key to the painted page.

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>

// Counts the paints of the page: its viewport and everything on it.
class Maalauslaskuri final : public QObject {
public:
    explicit Maalauslaskuri(QWidget& alue) : m_alue(alue) { qApp->installEventFilter(this); }
    ~Maalauslaskuri() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        if (tapahtuma->type() == QEvent::Paint && kohde->isWidgetType()) {
            auto* w = static_cast<QWidget*>(kohde);
            if (w == &m_alue || m_alue.isAncestorOf(w))
                ++maalauksia;
        }
        return false;
    }
    long maalauksia = 0;

private:
    QWidget& m_alue;
};

// Runs the event loop until the page has painted since it had painted
// `ennen` times; false when it has not within a limit far above any
// machine's need.
inline bool odotaMaalausta(const Maalauslaskuri& laskuri, long ennen)
{
    QDeadlineTimer raja(60'000);
    while (laskuri.maalauksia == ennen && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return laskuri.maalauksia != ennen;
}
