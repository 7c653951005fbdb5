#pragma once
// User texts of the application: tessivoteksti("Tiedostoa ”%1” ei löydy.", nimi).
// The Finnish text is the key of the English table Tessivo/kaannokset/en.ts.

#include "SarvuYdin/alusta/kaannos.h"

template <class... A>
QString tessivoteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("Tessivo", lähde), arvot...);
}

// A user text whose Finnish source has more than one meaning ("Tauko" is a
// rest and the pause button): tessivotekstiMerkityksessä("soiton keskeytys",
// "Tauko"). The meaning is the entry's disambiguation in the table.
template <class... A>
QString tessivotekstiMerkityksessä(const char* merkitys, const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("Tessivo", lähde, merkitys), arvot...);
}
