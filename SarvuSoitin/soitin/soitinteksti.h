#pragma once
// Looking up the player package's user texts.

#include "SarvuYdin/alusta/kaannos.h"

// A user text of the player package, with its placeholders filled in.
template <class... A>
QString soitinteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("SarvuSoitin", lähde), arvot...);
}
