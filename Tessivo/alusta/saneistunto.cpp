#include "Tessivo/alusta/saneistunto.h"

#include <QCoreApplication>

#include <sane/sane.h>

#include <cstdlib>

namespace SaneIstunto {

namespace {

std::mutex& kirjastonLukko()
{
    static std::mutex l;
    return l;
}

bool käynnissä = false;     // under kirjastonLukko()
bool lopetusSovittu = false; // under kirjastonLukko()

void lopetaLopussa()
{
    lopeta();
}

} // namespace

Käyttö ota()
{
    Käyttö käyttö{std::unique_lock<std::mutex>(kirjastonLukko())};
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
    const std::lock_guard<std::mutex> lukko(kirjastonLukko());
    if (käynnissä) {
        sane_exit();
        käynnissä = false;
    }
}

} // namespace SaneIstunto
