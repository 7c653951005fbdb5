#pragma once
// Points of the editor page where a test clicks as a user would: a place in
// a bar given in layout points, a note or rest of the melody, the strip of a
// bar's syllables. In the coordinates of the bar layer.

#include "Tessivo/tahtitaso/tahtikerros.h"
#include "Tessivo/tahtitaso/tahtitaso.h"

#include <QPoint>
#include <algorithm>
#include <gtest/gtest.h>

namespace tahtikohdat {

// A point of bar `tahti` given in layout points within the bar.
inline QPoint kohta(const Tahtitaso& taso, int tahti, double x, double y)
{
    const Tahtikerros* k = taso.kerros(tahti);
    EXPECT_NE(k, nullptr);
    if (!k)
        return {};
    return (k->alue().topLeft() + QPointF(x, y) * k->mittakaava()).toPoint();
}

// The middle of the figure of event `indeksi` of the bar's melody.
inline QPoint tapahtumassa(const Tahtitaso& taso, int tahti, int indeksi)
{
    const Tahtiasettelu& t = taso.kerros(tahti)->tahti();
    const Tahtiasettelu::Paikka& p = t.paikat.at(indeksi);
    return kohta(taso, tahti, p.x + std::min(p.leveys - 3, 24.0) / 2, *t.sävelraitaY + 21);
}

// The middle of the bar's syllable strip.
inline QPoint tavuissa(const Tahtitaso& taso, int tahti)
{
    const Tahtiasettelu& t = taso.kerros(tahti)->tahti();
    return kohta(taso, tahti, t.leveys / 2, t.tavuraitaY + t.tavuraitaKorkeus / 2);
}

} // namespace tahtikohdat
