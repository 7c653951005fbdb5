#pragma once
// The melody event at a place of a timeline, in the song the timeline was
// built from; none when the place does not resolve to one.

#include "SarvuYdin/aikajana/aikajana.h"

inline const Tapahtuma* paikanTapahtuma(const Kappale& kappale, const Aikajana::Paikka& paikka)
{
    if (paikka.tahti < 0 || paikka.tahti >= kappale.tahdit.size())
        return nullptr;
    const QList<Tapahtuma>& tapahtumat = kappale.tahdit[paikka.tahti].tapahtumat;
    if (paikka.indeksi < 0 || paikka.indeksi >= tapahtumat.size())
        return nullptr;
    return &tapahtumat[paikka.indeksi];
}
