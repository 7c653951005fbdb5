/*
 * Chooses the notice for a page layout and words it in Finnish. The bar-count notice is tried
 * first and needs both a known obstacle and fewer bars on a line than were asked for; only then
 * come the overflowing lines.
 */
#include "Tessivo/editori/sivuilmoitus.h"

#include "Tessivo/alusta/tessivoteksti.h"

QString tahtimääräilmoitus(const Tahtimäärä& määrä, const Kappale& kappale)
{
    const int a = määrä.tahtejaRivilla;
    const int p = määrä.pyydetty;
    // Empty when the obstacle has no bar number, which selects the pick-up wording. With 3 bars, 4
    // asked for and obstacle number 7, the text names bar 7.
    const std::optional<int> n = määrä.esteenä ? kappale.tahdinNumero(*määrä.esteenä) : std::nullopt;
    // One bar needs its own sentences, because Finnish says "1 tahti" but "3 tahtia".
    if (a == 1)
        return n ? tessivoteksti("Rivillä on 1 tahti, koska tahdin %1 nuotit eivät mahdu %2 tahdin riville.", *n, p)
                 : tessivoteksti("Rivillä on 1 tahti, koska kohotahdin nuotit eivät mahdu %1 tahdin riville.", p);
    return n ? tessivoteksti("Rivillä on %1 tahtia, koska tahdin %2 nuotit eivät mahdu %3 tahdin riville.", a, *n, p)
             : tessivoteksti("Rivillä on %1 tahtia, koska kohotahdin nuotit eivät mahdu %2 tahdin riville.", a, p);
}

std::optional<Sivuilmoitus> sivuilmoitus(const Sivuasettelu& asettelu, const Kappale& kappale)
{
    if (const std::optional<Tahtimäärä>& t = asettelu.tahtimäärä; t && t->esteenä && t->tahtejaRivilla < t->pyydetty)
        return Sivuilmoitus{.laji = Sivuilmoitus::Laji::tieto, .teksti = tahtimääräilmoitus(*t, kappale)};
    if (!asettelu.ylileveätRivit.isEmpty())
        return Sivuilmoitus{.laji = Sivuilmoitus::Laji::varoitus,
                            .teksti = tessivoteksti(
                                "Merkitty rivi ei mahdu leveyteen, joten se katkeaa. Siirrä siitä tahti seuraavalle riville.")};
    return std::nullopt;
}
