#pragma once
// The margins at the two ends of a laid-out bar. A bar end that carries a
// repeat sign or an ending bracket gets room for it.

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/tahti.h"

// `Tahti.alkusisennys`: 14 when the bar starts a repeat or belongs to an
// ending, else 6. The first event starts there.
inline double alkusisennys(const Tahti& tahti)
{
    const bool merkki = tahti.kertausAlkaa.value_or(false) || tahti.maali.has_value();
    return merkki ? Mitat::tahtiPadding + Mitat::kertausTila : Mitat::tahtiPadding;
}

// `Tahti.loppusisennys`: 14 when a repeat ends with the bar, else 6.
inline double loppusisennys(const Tahti& tahti)
{
    return tahti.kertausLoppuu ? Mitat::tahtiPadding + Mitat::kertausTila : Mitat::tahtiPadding;
}
