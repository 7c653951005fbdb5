#include "SarvuYdin/muokkaus/sijoituksenjatko.h"

#include "SarvuYdin/muokkaus/tahdit.h"

std::optional<Sijoituspaikka> jatkaSijoitusta(Kappale& kappale, int tahti, const Sointusijoitus& nykyinen,
                                              Sijoittelutapa tapa, Iskuruudukko ruudukko,
                                              const std::optional<Tahtiasettelu>& asettelu,
                                              const std::optional<Tahtiasettelu>& seuraavaAsettelu,
                                              const Leveys& mitoitus)
{
    const std::optional<Sijoituspaikka> seuraava =
        seuraavaSijoitus(kappale, tahti, nykyinen, tapa, ruudukko, asettelu, seuraavaAsettelu, mitoitus);
    if (!seuraava)
        return std::nullopt;
    const bool viimeinen = tahti == kappale.tahdit.size() - 1;
    if (!viimeinen || seuraava->tahti != tahti || seuraava->sijoitus != nykyinen)
        return seuraava;
    lisääTyhjäTahti(kappale);
    return Sijoituspaikka{int(kappale.tahdit.size()) - 1, {}};
}
