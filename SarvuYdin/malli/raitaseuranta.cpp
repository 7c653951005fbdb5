#include "SarvuYdin/malli/raitaseuranta.h"

std::optional<Raidansisältö> raidanSisältö(const Kappale& kappale, int raita)
{
    std::optional<Raitatieto> tieto = kappale.raitatieto(raita);
    if (!tieto)
        return std::nullopt;
    Raidansisältö sisältö{std::move(*tieto), {}};
    sisältö.tapahtumat.reserve(kappale.tahdit.size());
    for (const Tahti& tahti : kappale.tahdit)
        sisältö.tapahtumat.append(tahti.tapahtumatRaidalla(raita));
    return sisältö;
}

std::optional<int> raitaSisällöltä(const Kappale& kappale, const Raidansisältö& sisältö, int toive)
{
    std::optional<int> löydetty;
    for (int raita = 0; raita < kappale.raitoja(); ++raita) {
        // The entry first: it tells most tracks apart without their events.
        if (!(kappale.raitatieto(raita) == sisältö.tieto) || !(raidanSisältö(kappale, raita) == sisältö))
            continue;
        if (raita == toive)
            return raita;
        if (!löydetty)
            löydetty = raita;
    }
    return löydetty;
}

std::optional<int> seuraaRaitaa(const Kappale& ennen, const Kappale& jälkeen, int raita)
{
    const std::optional<Raidansisältö> sisältö = raidanSisältö(ennen, raita);
    if (!sisältö)
        return std::nullopt;
    // The melody never moves and never goes.
    if (raita == 0)
        return 0;
    if (const std::optional<int> sama = raitaSisällöltä(jälkeen, *sisältö, raita))
        return sama;
    // The track itself changed: one edit changes one thing, so with as many
    // tracks as before it kept its place.
    if (ennen.raitoja() == jälkeen.raitoja())
        return raita;
    std::optional<int> samaTieto;
    for (int toinen = 0; toinen < jälkeen.raitoja(); ++toinen) {
        if (!(jälkeen.raitatieto(toinen) == sisältö->tieto))
            continue;
        if (samaTieto)
            return std::nullopt; // two could be it: neither is named
        samaTieto = toinen;
    }
    return samaTieto;
}
