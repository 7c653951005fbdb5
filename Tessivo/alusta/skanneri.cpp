/*
 * Holds one shared scanner behind a mutex, made at the first request; callers get a shared_ptr, so
 * a replacement does not destroy a scanner still in use.
 */
#include "Tessivo/alusta/skanneri.h"

#include "Tessivo/alusta/saneskanneri.h"

#include <QMutex>

namespace {

QMutex& lukko()
{
    static QMutex l;
    return l;
}

std::shared_ptr<Skanneri>& käytössä()
{
    static std::shared_ptr<Skanneri> s;
    return s;
}

} // namespace

std::shared_ptr<Skanneri> Skanneri::jaettu()
{
    QMutexLocker l(&lukko());
    if (!käytössä())
        käytössä() = std::make_shared<SaneSkanneri>();
    return käytössä();
}

void Skanneri::asetaJaettu(std::shared_ptr<Skanneri> skanneri)
{
    QMutexLocker l(&lukko());
    // After a null pointer the next jaettu() makes a new SaneSkanneri.
    käytössä() = std::move(skanneri);
}
