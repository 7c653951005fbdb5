/*
 * Reads the two notation settings from the settings store at each call and keeps no copy here.
 */
#include "SarvuPiirto/piirto/nuottityyli.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QHashFunctions>

// The cast to int selects Qt's own overload; without it the call would come back here.
size_t qHash(Nuottityyli tyyli, size_t siemen)
{
    return ::qHash(static_cast<int>(tyyli), siemen);
}

Nuottityyli asetettuNuottityyli()
{
    return Asetus::valinta(nuottityylinAvain, nuottityylinOletus,
                           [](const QString& t) { return raakaArvosta<Nuottityyli>(t); });
}

bool toistomerkitAsetettu()
{
    return Asetus::totuusarvo(Toistomerkkiasetus::avain, Toistomerkkiasetus::oletus);
}
