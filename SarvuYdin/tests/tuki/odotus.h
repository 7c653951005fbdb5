#pragma once
// Waiting in tests for something that happens on another thread, in another
// process or on the event loop. A test never waits a fixed time: it waits
// for the event itself, with a limit far above what any machine needs, so
// that only a real hang fails it, however busy the machine (CTest's own
// timeout for a case is longer still).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace Odotus {

// The limit of every wait, in milliseconds.
inline constexpr int raja = 120'000;

// Runs the event loop until ehto() holds; false if the limit passed first.
template <class Ehto>
bool kunnes(Ehto ehto, int ms = raja)
{
    QDeadlineTimer loppu(ms);
    while (!ehto()) {
        if (loppu.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace Odotus
