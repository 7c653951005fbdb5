/*
 * Fills bars with rests: whole beats while they fit, then the remainder split into note lengths.
 * The song supplies only the beat and the expected length, so täytäTahti can also fill a bar that
 * is not in the song yet, as tyhjäTahti does.
 */
#include "SarvuYdin/muokkaus/tahdintaytto.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

Tauko tauko(const Pituus& pituus)
{
    return Tauko{pituus.kesto, pituus.pisteellinen, std::nullopt, false};
}

// The largest note length of bar i's beat; every beat of a valid song has one.
std::optional<Pituus> iskunNuotti(const Kappale& kappale, int indeksi)
{
    const QList<Pituus> palat = kestoPituuksiksi(kappale.iskunPituus(indeksi)).first;
    if (palat.isEmpty())
        return std::nullopt;
    return palat.first();
}

} // namespace

Tauko iskutauko(const Kappale& kappale, int indeksi)
{
    return tauko(iskunNuotti(kappale, indeksi).value_or(Pituus{}));
}

void täytäTahti(const Kappale& kappale, Tahti& tahti, int indeksi)
{
    const double odotettu = kappale.odotettuKesto(indeksi);
    // With an infinite expected length the loop below would never end.
    if (!std::isfinite(odotettu))
        return;
    double pituus = tahti.kesto();
    if (const std::optional<Pituus> isku = iskunNuotti(kappale, indeksi)) {
        // With 3 expected, 1.5 present and a beat of 1, one rest brings the bar to 2.5; a second
        // would reach 3.5, so 0.5 is left for the remainder.
        while (pituus + isku->leveys() <= odotettu + kestoToleranssi) {
            tahti.tapahtumat.append(tauko(*isku));
            pituus += isku->leveys();
        }
    }
    // An overfull bar gives a remainder of 0 here, not a negative length.
    for (const Pituus& pala : kestoPituuksiksi(std::max(odotettu - pituus, 0.0)).first)
        tahti.tapahtumat.append(tauko(pala));
}

Tahti tyhjäTahti(const Kappale& kappale, int indeksi)
{
    Tahti tahti;
    if (kappale.laji == Kappalelaji::sointulehti)
        täytäTahti(kappale, tahti, indeksi);
    return tahti;
}
