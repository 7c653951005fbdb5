#pragma once
// Looking up the import package's user texts: errors and remarks. The English
// table is built into the library; without an entry the Finnish text shows
// with its values filled in.

#include "SarvuYdin/alusta/kaannos.h"

// A user text of the import package, looked up and filled: tuontiteksti(text, values…).
template <class... A>
QString tuontiteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("SarvuTuonti", lähde), arvot...);
}
