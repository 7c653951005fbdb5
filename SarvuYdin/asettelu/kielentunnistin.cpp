/*
 * Holds the one recognizer that all callers share, behind a mutex. Callers get shared ownership,
 * so one obtained earlier stays valid after a replacement.
 */
#include "SarvuYdin/asettelu/kielentunnistin.h"

#include "SarvuYdin/asettelu/voikkotunnistin.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex lukko;
std::shared_ptr<const Kielentunnistin>& tunnistin()
{
    static std::shared_ptr<const Kielentunnistin> nykyinen;
    return nykyinen;
}

} // namespace

std::shared_ptr<const Kielentunnistin> Kielentunnistin::nykyinen()
{
    QMutexLocker l(&lukko);
    // Opened on first use: loading the dictionary costs a moment.
    if (!tunnistin())
        tunnistin() = std::make_shared<Voikkotunnistin>();
    return tunnistin();
}

void Kielentunnistin::asetaNykyinen(std::shared_ptr<const Kielentunnistin> uusi)
{
    QMutexLocker l(&lukko);
    // An empty pointer clears the slot, and the next nykyinen() then makes a new Voikkotunnistin.
    tunnistin() = std::move(uusi);
}
