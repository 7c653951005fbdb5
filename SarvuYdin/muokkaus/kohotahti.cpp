/*
 * Sets the pick-up length and lays a chord sheet's first bar out again to match.
 */
#include "SarvuYdin/muokkaus/kohotahti.h"

#include "SarvuYdin/malli/pituus.h"
#include "SarvuYdin/muokkaus/sanat.h"

void asetaSanatUudelleen(Kappale& kappale, int tahti)
{
    asetaSanat(kappale, sanat(kappale, tahti), tahti, false);
}

void asetaKohotahti(Kappale& kappale, double pituus)
{
    // Not a number fails both comparisons and so ends as 0.
    const bool käy = pituus > kestoToleranssi && pituus < kappale.tahtilaji.kesto() - kestoToleranssi;
    kappale.kohotahti = käy ? pituus : 0;
    if (kappale.laji == Kappalelaji::sointulehti && !kappale.tahdit.isEmpty())
        asetaSanatUudelleen(kappale, 0);
}
