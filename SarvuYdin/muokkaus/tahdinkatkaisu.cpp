/*
 * Deals the contents of the cursor's bar out to two new bars, writes the first over the old bar
 * and inserts the second after it. Main-track events are divided by the cursor's event index,
 * while chords and extra-track events are divided by the beat at that index.
 */
#include "SarvuYdin/muokkaus/tahdinkatkaisu.h"

#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>

Kohdistin katkaiseTahti(Kappale& kappale, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    const Kohdistin k = rajattu(kappale, kohdistin);
    const double jakokohta = iskukohta(kappale, k);
    // The tolerance keeps rounding from leaving a chord behind: with the split at beat 2, a chord
    // at 1.9999999 moves to the second half, where the max below turns its slightly negative beat
    // into 0.
    const double raja = jakokohta - kestoToleranssi;
    const Tahti vanha = kappale.tahdit.at(k.tahti);

    Tahti ensimmäinen;
    ensimmäinen.tapahtumat = vanha.tapahtumat.first(k.kohta);
    ensimmäinen.kertausAlkaa = vanha.kertausAlkaa;
    ensimmäinen.maali = vanha.maali;

    Tahti toinen;
    toinen.tapahtumat = vanha.tapahtumat.sliced(k.kohta);
    toinen.rivinvaihto = vanha.rivinvaihto;
    toinen.kertausLoppuu = vanha.kertausLoppuu;
    toinen.maali = vanha.maali;

    for (const Tahdinsointu& sointu : vanha.soinnut) {
        if (sointu.isku < raja) {
            ensimmäinen.soinnut.append(sointu);
        } else {
            const double isku = std::max(sointu.isku - jakokohta, 0.0);
            toinen.soinnut.append(Tahdinsointu{isku, sointu.sointu, std::nullopt, std::nullopt});
        }
    }

    if (vanha.lisäraidat) {
        ensimmäinen.lisäraidat.emplace();
        toinen.lisäraidat.emplace();
        for (const QList<Tapahtuma>& raita : *vanha.lisäraidat) {
            qsizetype jako = 0;
            double alku = 0;
            // An event is taken while its start lies before the split. With two events of 1.5 and
            // a split at 2, the starts are 0 and 1.5, so both stay in the first half.
            while (jako < raita.size() && alku < raja)
                alku += raita.at(jako++).leveys();
            ensimmäinen.lisäraidat->append(raita.first(jako));
            toinen.lisäraidat->append(raita.sliced(jako));
        }
    }

    kappale.tahdit[k.tahti] = ensimmäinen;
    kappale.tahdit.insert(k.tahti + 1, toinen);
    poistaViimeisenRivinvaihto(kappale);
    return {k.tahti + 1, 0};
}
