/*
 * Collects the chord places of a bar from the event starts, where the grid admits them, and from
 * evenly spaced grid points, then sorts them and merges near-equal ones. A bar the song does not
 * have gives [0].
 */
#include "SarvuYdin/asettelu/sointupaikat.h"

#include "SarvuYdin/malli/lukurajat.h"

#include <algorithm>
#include <cmath>

QList<double> sointupaikat(const Kappale& kappale, int tahti)
{
    return sointupaikat(kappale, tahti, Iskuruudukko::neljäsosa);
}

QList<double> sointupaikat(const Kappale& kappale, int tahti, Iskuruudukko ruudukko)
{
    if (!kappale.onTahti(tahti))
        return {0};
    const Tahti& t = kappale.tahdit.at(tahti);
    // The function needs its :: here, since the variable being declared already hides the name.
    const double askel =
        ruudukko == Iskuruudukko::neljäsosa ? kappale.iskunPituus(tahti) : ::askel(ruudukko);
    const bool tapahtumienAlut = ruudukko == Iskuruudukko::neljäsosa || ruudukko == Iskuruudukko::kahdeksasosa;

    QList<double> paikat;
    double alku = 0;
    for (const Tapahtuma& tapahtuma : t.tapahtumat) {
        if (tapahtumienAlut)
            paikat.append(alku);
        alku += tapahtuma.leveys();
    }
    // No song read from a file expects a bar longer than the reading limit; the
    // grid stops there, so a bar length set in memory cannot make it endless.
    const double odotettu = std::min(kappale.odotettuKesto(tahti), Lukurajat::neljäsosia);
    // Events that overrun the expected length extend the grid. Taking off the tolerance keeps the
    // bar's end from becoming a place: length 4 with step 1 gives 0, 1, 2, 3.
    const double raja = std::max(odotettu, alku) - kestoToleranssi;
    if (std::isfinite(raja) && std::isfinite(askel) && askel > kestoToleranssi)
        for (qint64 k = 0; double(k) * askel < raja; ++k)
            paikat.append(double(k) * askel);

    if (paikat.isEmpty())
        return {0};
    std::sort(paikat.begin(), paikat.end());
    QList<double> erilliset;
    // Comparing with the last place kept drops an event start that is only a rounding error away
    // from a grid point.
    for (double paikka : paikat)
        if (erilliset.isEmpty() || paikka - erilliset.last() >= kestoToleranssi)
            erilliset.append(paikka);
    return erilliset;
}
