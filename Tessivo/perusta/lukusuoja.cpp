/*
 * Builds the error for an unreadable file: a message naming it and the likely cause.
 */
#include "Tessivo/perusta/lukusuoja.h"

#include "Tessivo/alusta/tessivoteksti.h"

Syötevirhe lukukelvotonTiedosto(const QString& nimi)
{
    return Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voitu lukea.", nimi),
                      tessivoteksti("Tiedosto on vaurioitunut tai liian suuri avattavaksi."));
}
