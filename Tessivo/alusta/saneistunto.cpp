#include "Tessivo/alusta/saneistunto.h"

#include "Tessivo/alusta/saneperuutus.h"

#include <QCoreApplication>

#include <sane/sane.h>

#include <pthread.h>

#include <cstdlib>
#include <semaphore>
#include <utility>

namespace SaneIstunto {

namespace {

// A semaphore rather than a mutex: the thread that releases the library
// need not be the one that took it.
std::binary_semaphore& kirjastonLukko()
{
    // Never destroyed: a thread hung in a backend may still hold it while
    // the process ends.
    static auto* l = new std::binary_semaphore(1);
    return *l;
}

bool käynnissä = false;     // while kirjastonLukko() is held
bool lopetusSovittu = false; // while kirjastonLukko() is held

// Long enough for a scan that was asked to stop to finish its current read.
constexpr std::chrono::seconds lopetuksenOdotus(3);

void lopetaLopussa()
{
    lopetaEnintään(lopetuksenOdotus);
}

// Backends end their reader threads with pthread_exit() or cancel them (at
// any instruction, where varmistaLykättyPeruutus() finds the program's
// override missing). The C library loads its unwinder the first time a thread
// unwinds, under the loader's lock; a reader cancelled in the middle of that
// dies holding the lock, and every later dlclose() (sane_exit()) and the
// process's own end then wait for ever. A thread that unwinds once before the
// first backend loads makes the library load its unwinder here, safely.
void lataaPurkuEtukäteen()
{
    static const bool ladattu = [] {
        pthread_t säie;
        if (pthread_create(&säie, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr) != 0)
            return false;
        pthread_join(säie, nullptr);
        return true;
    }();
    (void)ladattu;
}

// Backends cancel their readers asynchronously unless the executable exports
// the override of saneperuutus.cpp; a build without it is told once.
void varmistaLykättyPeruutus()
{
    static const bool lykätty = [] {
        const bool l = SanePeruutus::lykätty();
        if (!l)
            qWarning("SANE backends' reader threads keep asynchronous cancellation: "
                     "a cancelled scan may leave the C library's locks held");
        return l;
    }();
    (void)lykätty;
}

// sane_exit(), with the library held.
void lopetaLukittuna()
{
    if (käynnissä) {
        sane_exit();
        käynnissä = false;
    }
}

} // namespace

Käyttö::Käyttö(Käyttö&& toinen) noexcept
    : valmis(toinen.valmis), varattu(toinen.varattu), m_pitää(std::exchange(toinen.m_pitää, false))
{
}

Käyttö& Käyttö::operator=(Käyttö&& toinen) noexcept
{
    if (this != &toinen) {
        vapauta();
        valmis = toinen.valmis;
        varattu = toinen.varattu;
        m_pitää = std::exchange(toinen.m_pitää, false);
    }
    return *this;
}

Käyttö::~Käyttö()
{
    vapauta();
}

void Käyttö::vapauta()
{
    if (std::exchange(m_pitää, false))
        kirjastonLukko().release();
}

Käyttö ota(std::chrono::milliseconds odotus)
{
    Käyttö käyttö;
    if (!kirjastonLukko().try_acquire_for(odotus)) {
        käyttö.varattu = true;
        return käyttö;
    }
    käyttö.m_pitää = true;
    if (!käynnissä) {
        varmistaLykättyPeruutus();
        lataaPurkuEtukäteen();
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
    kirjastonLukko().acquire();
    lopetaLukittuna();
    kirjastonLukko().release();
}

bool lopetaEnintään(std::chrono::milliseconds odotus)
{
    if (!kirjastonLukko().try_acquire_for(odotus))
        return false;
    lopetaLukittuna();
    kirjastonLukko().release();
    return true;
}

} // namespace SaneIstunto
