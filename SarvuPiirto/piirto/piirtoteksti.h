#pragma once
// Looking up the drawing package's user texts. The English table is built
// into the library; without an entry the Finnish text shows with its values
// filled in, so a missing table is never an error.

#include "SarvuYdin/alusta/kaannos.h"

// A user text of the drawing package: piirtoteksti("Tahti %1", numero).
template <class... A>
QString piirtoteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("SarvuPiirto", lähde), arvot...);
}
