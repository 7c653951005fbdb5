/*
 * Steps a chord place by turning its beat into an index among the bar's places and moving that
 * index, with a hash and a layout lookup beside it.
 */
#include "Tessivo/editori/paikkavalinta.h"

#include "SarvuYdin/asettelu/sointupaikat.h"
#include "SarvuYdin/malli/hajautus.h"

namespace {

Paikkavalinta iskulla(int tahti, double isku)
{
    return Paikkavalinta{.tahti = tahti, .sijoitus = {.isku = isku, .tavuankkuri = {}, .osuus = {}}};
}

} // namespace

Paikkavalinta Paikkavalinta::siirretty(int n, const Kappale& kappale, Iskuruudukko ruudukko) const
{
    const QList<double> paikat = sointupaikat(kappale, tahti, ruudukko);
    qsizetype i = 0;
    // With places at 0 and 2, beat 1 counts as index 0, so one step on gives beat 2. The 1e-6 lets
    // a beat a rounding error below its place still match it.
    for (qsizetype k = paikat.size() - 1; k >= 0; --k)
        if (paikat.at(k) <= sijoitus.isku + 1e-6) {
            i = k;
            break;
        }
    const qsizetype j = i + n;
    if (j >= 0 && j < paikat.size())
        return iskulla(tahti, paikat.at(j));
    // Surplus steps are not carried over: however large n is, the result is beat 0 of the next
    // bar.
    if (n > 0)
        return tahti + 1 < kappale.tahdit.size() ? iskulla(tahti + 1, 0) : *this;
    if (n < 0 && tahti > 0) {
        const QList<double> edelliset = sointupaikat(kappale, tahti - 1, ruudukko);
        return iskulla(tahti - 1, edelliset.isEmpty() ? 0 : edelliset.last());
    }
    return *this;
}

size_t qHash(const Paikkavalinta& valinta, size_t siemen)
{
    return hajautaKaikki(siemen, valinta.tahti, valinta.sijoitus);
}

std::optional<Tahtiasettelu> tahdinAsettelu(int tahti, const QList<Tahtiasettelu>& asettelut)
{
    for (const Tahtiasettelu& t : asettelut)
        if (t.indeksi == tahti)
            return t;
    return std::nullopt;
}
