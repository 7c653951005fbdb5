/*
 * Works on a copy: the time signature goes through vaihdaTahtilaji(), key and tempo are simply
 * replaced.
 */
#include "SarvuYdin/muokkaus/oletustensovellus.h"

#include "SarvuYdin/muokkaus/tahdit.h"

Kappale sovellaOletukset(const Kappaleoletukset& oletukset, const Kappale& kappale)
{
    Kappale tulos = kappale;
    vaihdaTahtilaji(tulos, oletukset.tahtilaji);
    tulos.sävellaji = oletukset.sävellaji;
    tulos.tempo = oletukset.tempo;
    return tulos;
}
