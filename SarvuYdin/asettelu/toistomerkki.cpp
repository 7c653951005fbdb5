/*
 * Walks the bars once, carrying the chord in force along and judging each bar before its own
 * chords change it.
 */
#include "SarvuYdin/asettelu/toistomerkki.h"

#include "SarvuYdin/malli/pituus.h"

#include <cmath>

QList<std::optional<Sointu>> Toistomerkki::soinnut(const QList<Tahti>& tahdit)
{
    QList<std::optional<Sointu>> tulos;
    tulos.reserve(tahdit.size());
    std::optional<Sointu> voimassa;
    for (const Tahti& tahti : tahdit) {
        const QList<Tahdinsointu>& omat = tahti.soinnut;
        // A lone C within kestoToleranssi of beat 0 repeats a C in force; on beat 2 it does not.
        const bool toistaa = voimassa
            && (omat.isEmpty()
                || (omat.size() == 1 && std::fabs(omat.first().isku) < kestoToleranssi
                    && omat.first().sointu == *voimassa));
        tulos.append(toistaa ? voimassa : std::nullopt);
        // The last chord by beat; of chords on one beat, the last in the list.
        const Tahdinsointu* viimeinen = nullptr;
        for (const Tahdinsointu& s : omat)
            if (!viimeinen || !(s.isku < viimeinen->isku))
                viimeinen = &s;
        // A bar without chords keeps the old one: C, empty, empty gives none, C, C.
        if (viimeinen)
            voimassa = viimeinen->sointu;
    }
    return tulos;
}
