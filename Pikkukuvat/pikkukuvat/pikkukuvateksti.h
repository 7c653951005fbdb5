#pragma once
// The thumbnailer's own user texts: only its refusals, written to standard
// error for whoever runs it.

#include "SarvuYdin/alusta/kaannos.h"

template <class... A>
QString pikkukuvateksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("Pikkukuvat", lähde), arvot...);
}
