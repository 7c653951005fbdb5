/*
 * Builds the sorted table of usable note lengths once and answers two questions from it: which
 * length is nearest, and which lengths add up to a given time. Both rely on the ascending order.
 */
#include "SarvuYdin/malli/pituus.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

const QList<Pituus>& Pituus::kaikki()
{
    static const QList<Pituus> lista = [] {
        QList<Pituus> l;
        for (const Kesto k : ::kaikki<Kesto>())
            for (const bool piste : {false, true})
                if (!(k == Kesto::koko && piste))
                    l.append({k, piste});
        std::stable_sort(l.begin(), l.end(),
                         [](const Pituus& a, const Pituus& b) { return a.leveys() < b.leveys(); });
        return l;
    }();
    return lista;
}

Pituus Pituus::lähin(double leveys)
{
    const QList<Pituus>& lista = kaikki();
    Pituus paras = lista.first();
    // The strict comparison keeps the earlier, shorter length on a tie: 2.5 gives 2, not 3.
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (std::fabs(lista[i].leveys() - leveys) < std::fabs(paras.leveys() - leveys))
            paras = lista[i];
    return paras;
}

size_t qHash(const Pituus& pituus, size_t siemen)
{
    return qHashMulti(siemen, int(pituus.kesto), pituus.pisteellinen);
}

std::pair<QList<Pituus>, double> kestoPituuksiksi(double leveys)
{
    // No real bar needs this many notes; the bound keeps absurd lengths from
    // running without end (a huge length minus 4 is the same number).
    constexpr int enimmäismäärä = 100000;
    QList<Pituus> tulos;
    if (!std::isfinite(leveys))
        return {tulos, leveys};
    const QList<Pituus>& lista = Pituus::kaikki();
    for (auto i = lista.crbegin(); i != lista.crend(); ++i) {
        const double l = i->leveys();
        // 3.5 gives 3 and then 0.5, leaving 0; 3.25 gives 3 and leaves 0.25. The tolerance lets a
        // length fit that rounding left slightly short, so the remainder may be just below zero.
        while (leveys + kestoToleranssi >= l && tulos.size() < enimmäismäärä) {
            tulos.append(*i);
            leveys -= l;
        }
    }
    return {tulos, leveys};
}
