/*
 * Works out which bars the commands act on, and moves the loose end of a bar range. The selected
 * range wins; otherwise the single bar of the current place counts as a range of one. Growing a
 * range starts from that same answer, then drops the other selections.
 */
#include "Tessivo/editori/tahtivalinta.h"

#include <algorithm>

std::optional<Tahtiväli> valitutTahdet(const Muokkaustila& tila, int tahteja)
{
    if (tila.tahtialue && tila.tahtialue->ankkuri < tahteja) {
        // With 6 bars, an anchor of 2 and an end of 9 give bars 2 to 5.
        const int pää = std::min(tila.tahtialue->pää, tahteja - 1);
        return Tahtiväli{std::min(tila.tahtialue->ankkuri, pää), std::max(tila.tahtialue->ankkuri, pää)};
    }
    const std::optional<int> tahti = tila.kohdetahti();
    if (!tahti || *tahti < 0 || *tahti >= tahteja)
        return std::nullopt;
    return Tahtiväli{*tahti, *tahti};
}

void tyhjennäMuutValinnat(Muokkaustila& tila)
{
    tila.valinta.reset();
    tila.valittu.reset();
    tila.sanatMuokattavana.reset();
    tila.kohdistin.reset();
}

void laajennaTahtivalintaa(Muokkaustila& tila, int askel, int tahteja)
{
    int ankkuri = 0;
    int pää = 0;
    if (tila.tahtialue) {
        ankkuri = tila.tahtialue->ankkuri;
        pää = tila.tahtialue->pää;
    } else if (const std::optional<Tahtiväli> väli = valitutTahdet(tila, tahteja)) {
        ankkuri = väli->alku;
        pää = väli->loppu;
    } else {
        return;
    }
    // Only now, since valitutTahdet above still reads these selections.
    tyhjennäMuutValinnat(tila);
    tila.tahtialue = Tahtialue(ankkuri, std::min(std::max(pää + askel, 0), std::max(tahteja - 1, 0)));
}
