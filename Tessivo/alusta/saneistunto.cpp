#include "Tessivo/alusta/saneistunto.h"

#include <QCoreApplication>

#include <sane/sane.h>

#include <cstdlib>

namespace SaneIstunto {

namespace {

std::timed_mutex& kirjastonLukko()
{
    // Never destroyed: a thread hung in a backend may still wait for it
    // while the process ends.
    static auto* l = new std::timed_mutex;
    return *l;
}

bool käynnissä = false;     // under kirjastonLukko()
bool lopetusSovittu = false; // under kirjastonLukko()

// Long enough for a scan that was asked to stop to finish its current read.
constexpr std::chrono::seconds lopetuksenOdotus(3);

void lopetaLopussa()
{
    lopetaEnintään(lopetuksenOdotus);
}

// sane_exit() under the lock.
void lopetaLukittuna()
{
    if (käynnissä) {
        sane_exit();
        käynnissä = false;
    }
}

} // namespace

Käyttö ota(std::chrono::milliseconds odotus)
{
    Käyttö käyttö{std::unique_lock<std::timed_mutex>(kirjastonLukko(), odotus)};
    if (!käyttö.lukko.owns_lock()) {
        käyttö.varattu = true;
        return käyttö;
    }
    if (!käynnissä) {
        SANE_Int versio = 0;
        // No authorisation callback: a scanner that asks for a password is
        // refused by its backend and reported as a failed scan.
        käynnissä = sane_init(&versio, nullptr) == SANE_STATUS_GOOD;
        if (käynnissä && !lopetusSovittu) {
            lopetusSovittu = true;
            if (QCoreApplication::instance())
                qAddPostRoutine(lopetaLopussa);
            else
                std::atexit(lopetaLopussa);
        }
    }
    käyttö.valmis = käynnissä;
    return käyttö;
}

void lopeta()
{
    const std::lock_guard<std::timed_mutex> lukko(kirjastonLukko());
    lopetaLukittuna();
}

bool lopetaEnintään(std::chrono::milliseconds odotus)
{
    std::unique_lock<std::timed_mutex> lukko(kirjastonLukko(), odotus);
    if (!lukko.owns_lock())
        return false;
    lopetaLukittuna();
    return true;
}

} // namespace SaneIstunto
