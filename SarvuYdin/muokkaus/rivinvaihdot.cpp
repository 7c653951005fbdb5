/*
 * Sets and clears the line breaks that bars carry, where a break on a bar ends the line after it.
 * Single changes pass through asetaRivinvaihto(), which ignores bars outside the song. The toggle
 * and the row move finish with poistaViimeisenRivinvaihto(), so that the last bar is left without
 * a break.
 */
#include "SarvuYdin/muokkaus/rivinvaihdot.h"

#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>

namespace {

void asetaRivinvaihto(Kappale& kappale, int tahti, bool päällä)
{
    if (!kappale.onTahti(tahti))
        return;
    const bool nyt = kappale.tahdit.at(tahti).rivinvaihto.value_or(false);
    // Switching off also clears a stored false, so that "no break" is held as no value.
    if (nyt == päällä && (päällä || !kappale.tahdit.at(tahti).rivinvaihto))
        return; // read first, so an unchanged song stays shared
    if (päällä)
        kappale.tahdit[tahti].rivinvaihto = true;
    else
        kappale.tahdit[tahti].rivinvaihto.reset();
}

} // namespace

void vaihdaRivinvaihto(Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    asetaRivinvaihto(kappale, tahti, !kappale.tahdit.at(tahti).rivinvaihto.value_or(false));
    poistaViimeisenRivinvaihto(kappale);
}

Kohdistin vaihdaRivinvaihto(Kappale& kappale, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    const Kohdistin k = rajattu(kappale, kohdistin);
    // At the start of a bar the break meant is the one before it, held by the previous bar.
    if (k.tahti > 0 && k.kohta == 0) {
        vaihdaRivinvaihto(kappale, k.tahti - 1);
        return k;
    }
    const int viimeinen = int(kappale.tahdit.size()) - 1;
    const QList<Tapahtuma>& tapahtumat = kappale.tahdit.at(k.tahti).tapahtumat;
    // At the song's very end a new empty bar follows the break, which is therefore no longer on
    // the last bar.
    if (k.tahti == viimeinen && !tapahtumat.isEmpty() && k.kohta == tapahtumat.size()) {
        asetaRivinvaihto(kappale, k.tahti, true);
        lisääTyhjäTahti(kappale);
        return {k.tahti + 1, 0};
    }
    vaihdaRivinvaihto(kappale, k.tahti);
    return k;
}

void siirräRiville(Kappale& kappale, int tahti, int suunta, const QList<QList<int>>& rivit)
{
    if (suunta != 1 && suunta != -1)
        return;
    const auto rivi = std::find_if(rivit.cbegin(), rivit.cend(),
                                   [tahti](const QList<int>& r) { return r.contains(tahti); });
    if (rivi == rivit.cend())
        return;
    const qsizetype i = rivi - rivit.cbegin();
    const qsizetype kohde = i + suunta;
    if (kohde >= 0 && kohde < rivit.size()) {
        // Fixes the rows as displayed first, so that the move changes only the two rows involved.
        for (qsizetype r = 0; r + 1 < rivit.size(); ++r)
            if (!rivit.at(r).isEmpty())
                asetaRivinvaihto(kappale, rivit.at(r).last(), true);
        // With rows 0–1 and 2–4, moving bar 3 up clears the break on 1 and sets one on 3, giving
        // 0–3 and 4. Bars before the moved one go along.
        if (suunta < 0) {
            asetaRivinvaihto(kappale, rivi->first() - 1, false);
            asetaRivinvaihto(kappale, tahti, true);
        } else {
            asetaRivinvaihto(kappale, tahti - 1, true);
            asetaRivinvaihto(kappale, rivi->last(), false);
        }
    } else if (suunta > 0) {
        // Down from the last row there is no row to join, so the bar starts a new one.
        asetaRivinvaihto(kappale, tahti - 1, true);
    }
    poistaViimeisenRivinvaihto(kappale);
}

void poistaRivinvaihdot(Kappale& kappale)
{
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        asetaRivinvaihto(kappale, i, false);
}

bool onOmaRivijako(const Kappale& kappale)
{
    return std::any_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(),
                       [](const Tahti& t) { return t.rivinvaihto.value_or(false); });
}
