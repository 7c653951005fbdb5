/*
 * Edits repeats through three optional marks on the bars: a start mark, a pass count on the
 * closing bar and an ending number. The edits find the affected span with kertausjakso or
 * kertausjaksot, whose results hold bar indices and go stale once marks or bars change. Writing a
 * repeat out replaces its bars by unmarked copies, which can shift the bars after it.
 */
#include "SarvuYdin/muokkaus/kertaukset.h"

#include <algorithm>

namespace {

bool alkaa(const Tahti& t) { return t.kertausAlkaa.value_or(false); }

} // namespace

void poistaJaksonMerkit(Kappale& kappale, const Kertausjakso& jakso)
{
    if (jakso.alkuMerkitty && kappale.onTahti(jakso.alku))
        kappale.tahdit[jakso.alku].kertausAlkaa.reset();
    if (kappale.onTahti(jakso.loppu))
        kappale.tahdit[jakso.loppu].kertausLoppuu.reset();
    // The endings are cleared up to viimeinen, a separate bound from loppu, and both limits are
    // held inside the song.
    const int ensimmäinen = std::max(jakso.alku, 0);
    const int viimeinen = std::min(jakso.viimeinen, int(kappale.tahdit.size()) - 1);
    for (int i = ensimmäinen; i <= viimeinen; ++i)
        kappale.tahdit[i].maali.reset();
}

void kertaa(Kappale& kappale, int ensimmäinen, int viimeinen, int kerrat)
{
    if (!kappale.onTahti(ensimmäinen) || !kappale.onTahti(viimeinen))
        return;
    if (ensimmäinen > viimeinen)
        std::swap(ensimmäinen, viimeinen);
    // The spans are read before any mark changes, and one that shares even a single bar with the
    // range loses all its marks: for the range 4 … 7, a span 2 … 4 goes because 2 <= 7 and 4 >= 4.
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    for (auto j = jaksot.crbegin(); j != jaksot.crend(); ++j)
        if (j->alku <= viimeinen && j->viimeinen >= ensimmäinen)
            poistaJaksonMerkit(kappale, *j);
    // Marks that belong to no span are cleared too, so that none is left inside the new repeat. A
    // range of one bar then gets both marks on that bar.
    for (int i = ensimmäinen; i <= viimeinen; ++i) {
        Tahti& t = kappale.tahdit[i];
        t.kertausAlkaa.reset();
        t.kertausLoppuu.reset();
        t.maali.reset();
    }
    kappale.tahdit[ensimmäinen].kertausAlkaa = true;
    kappale.tahdit[viimeinen].kertausLoppuu = kertojaRajattu(kerrat);
}

void kertaaRivi(Kappale& kappale, int tahti, const QList<QList<int>>& rivit)
{
    for (const QList<int>& rivi : rivit)
        if (rivi.contains(tahti)) {
            kertaa(kappale, rivi.first(), rivi.last(), 2);
            return;
        }
}

void vaihdaRivinKertaus(Kappale& kappale, int tahti, const QList<QList<int>>& rivit)
{
    // A start mark outside every span counts as a repeat here, so the toggle removes it instead of
    // repeating the line.
    if (kertausjakso(kappale, tahti) || (kappale.onTahti(tahti) && alkaa(kappale.tahdit.at(tahti))))
        poistaKertaus(kappale, tahti);
    else
        kertaaRivi(kappale, tahti, rivit);
}

void poistaKertaus(Kappale& kappale, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti)) {
        poistaJaksonMerkit(kappale, *jakso);
    } else if (kappale.onTahti(tahti)) {
        kappale.tahdit[tahti].kertausAlkaa.reset();
        kappale.tahdit[tahti].maali.reset();
    }
}

void vaihdaKertauksenAlku(Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    if (alkaa(kappale.tahdit.at(tahti))) {
        kappale.tahdit[tahti].kertausAlkaa.reset();
        return;
    }
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    // Looks for the span that holds the bar, else the first listed one that starts later. With a
    // marked span 4 … 7 and tahti 2, the mark on 4 is cleared and 2 gets it.
    auto jakso = std::find_if(jaksot.cbegin(), jaksot.cend(),
                              [tahti](const Kertausjakso& j) { return j.sisältää(tahti); });
    if (jakso == jaksot.cend())
        jakso = std::find_if(jaksot.cbegin(), jaksot.cend(), [tahti](const Kertausjakso& j) { return j.alku > tahti; });
    if (jakso != jaksot.cend() && jakso->alkuMerkitty)
        kappale.tahdit[jakso->alku].kertausAlkaa.reset();
    kappale.tahdit[tahti].kertausAlkaa = true;
}

void vaihdaKertauksenLoppu(Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    if (kappale.tahdit.at(tahti).kertausLoppuu) {
        kappale.tahdit[tahti].kertausLoppuu.reset();
        return;
    }
    const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti);
    // The pass count moves along with the end: if a span of 3 passes ends at bar 7, toggling bar 5
    // clears 7 and writes 3 on 5.
    if (jakso && jakso->loppu != tahti) {
        kappale.tahdit[jakso->loppu].kertausLoppuu.reset();
        kappale.tahdit[tahti].kertausLoppuu = jakso->kerrat;
    } else {
        kappale.tahdit[tahti].kertausLoppuu = 2;
    }
}

void asetaKerrat(Kappale& kappale, int kerrat, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti))
        kappale.tahdit[jakso->loppu].kertausLoppuu = kertojaRajattu(kerrat);
}

void asetaMaali(Kappale& kappale, std::optional<int> maali, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    if (maali)
        maali = std::clamp(*maali, 1, kertojaEnintään);
    kappale.tahdit[tahti].maali = maali;
}

int puraJakso(Kappale& kappale, const Kertausjakso& jakso)
{
    const int alku = std::max(jakso.alku, 0);
    const int viimeinen = std::min(jakso.viimeinen, int(kappale.tahdit.size()) - 1);
    if (alku > viimeinen)
        return alku;
    const QList<Tahti> kohta = kappale.tahdit.sliced(alku, viimeinen - alku + 1);
    // The order is worked out while the slice still has its marks, and its indices count from the
    // slice's start. Two bars from alku 4 played twice give 0, 1, 0, 1, so four bars are written
    // and 8 is returned.
    const QList<int> järjestys = tahtienSoittojärjestys(kohta);
    QList<Tahti> tahdit = kappale.tahdit.first(alku);
    tahdit.reserve(kappale.tahdit.size() - kohta.size() + järjestys.size());
    for (int i : järjestys) {
        Tahti t = kohta.at(i);
        t.kertausAlkaa.reset();
        t.kertausLoppuu.reset();
        t.maali.reset();
        tahdit.append(std::move(t));
    }
    tahdit.append(kappale.tahdit.sliced(viimeinen + 1));
    kappale.tahdit = std::move(tahdit);
    return alku + int(järjestys.size());
}

std::optional<int> puraKertaus(Kappale& kappale, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti))
        return puraJakso(kappale, *jakso);
    return std::nullopt;
}

void puraKaikkiKertaukset(Kappale& kappale)
{
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    // Goes from the back, because writing out an earlier span first would shift the indices of the
    // later ones.
    for (auto j = jaksot.crbegin(); j != jaksot.crend(); ++j)
        puraJakso(kappale, *j);
}

void siirräKertausmerkit(Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    const bool alkuMerkki = alkaa(kappale.tahdit.at(tahti));
    const std::optional<int> kerrat = kappale.tahdit.at(tahti).kertausLoppuu;
    if (alkuMerkki) {
        // A bar with both marks is a whole repeat, and nothing is handed on; a start mark on the
        // last bar has no next bar to go to.
        if (!kerrat && tahti < kappale.tahdit.size() - 1)
            kappale.tahdit[tahti + 1].kertausAlkaa = true;
    } else if (tahti > 0 && kerrat && !kappale.tahdit.at(tahti - 1).kertausLoppuu) {
        kappale.tahdit[tahti - 1].kertausLoppuu = kerrat;
    }
}
