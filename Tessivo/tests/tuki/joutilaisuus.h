#pragma once
// Waiting for a window to settle after an event, without sleeping.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

// Runs the event loop until everything queued so far has run (a queued call
// and a zero-delay timer, both started now, have come round) and the
// repaints it asked for are done; the limit is far above any machine's need.
inline void odotaJoutilaisuutta()
{
    bool jono = false;
    bool ajastin = false;
    QMetaObject::invokeMethod(qApp, [&jono] { jono = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, qApp, [&ajastin] { ajastin = true; });
    QDeadlineTimer raja(60'000);
    while (!(jono && ajastin) && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The low-priority paint requests come after the queue; one more round takes them.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
