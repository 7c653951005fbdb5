/*
 * Moves keys and songs by working on pitch classes modulo 12. A target key is looked up among the
 * selectable ones, and the song's notes are moved by transponoitu.
 */
#include "SarvuYdin/malli/savellajinvaihto.h"

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/transponointi.h"

int sävelluokka(const Sävellaji& sävellaji)
{
    return sävelluokka(Poikkeussävel{sävellaji.perussävel, sävellaji.etumerkki});
}

Sävellaji transponoitu(const Sävellaji& sävellaji, long long n)
{
    // Reduced first, so that no shift overflows the sum.
    const int luokka = jakojäännös(sävelluokka(sävellaji) + jakojäännös(n, 12), 12);
    for (const Sävellaji& s : valittavatSävellajit())
        if (s.laatu == sävellaji.laatu && sävelluokka(s) == luokka)
            return s;
    return sävellaji; // unreachable: every pitch class is selectable in both qualities
}

int välimatka(const Sävellaji& mistä, const Sävellaji& mihin)
{
    const int d = jakojäännös(sävelluokka(mihin) - sävelluokka(mistä), 12);
    // Distances of 7 to 11 turn downwards: c to g is 7 and becomes −5, while c to f sharp stays 6.
    return d < 7 ? d : d - 12;
}

Kappale sävellajissa(const Kappale& kappale, const Sävellaji& sävellaji)
{
    int d = välimatka(kappale.sävellaji, sävellaji);
    // The other way ends in the same key: 3 becomes −9, and −5 becomes 7.
    if (d != 0 && !mahtuuTransponointi(kappale, d))
        d = d > 0 ? d - 12 : d + 12;
    Kappale tulos = transponoitu(kappale, d);
    // Set last, so that the requested spelling stays, even one that is not selectable.
    tulos.sävellaji = sävellaji;
    return tulos;
}

Kappale transponoituPuolisävelaskel(const Kappale& kappale, long long n)
{
    return transponoitu(kappale, n, transponoitu(kappale.sävellaji, n));
}
