// The ball's targets and where the ball is between them.

#include "SarvuSoitin/soitin/pallorytmi.h"
#include "SarvuSoitin/soitin/paikantapahtuma.h"

#include <algorithm>

// Targets keep the order of aikajana.paikat, on which the binary search in pallo depends. A place
// that resolves to no event is skipped, so a target's index is not its index on the timeline.
Pallorytmi::Pallorytmi(const Aikajana& aikajana, const Kappale& kappale, Seurattava seurattava)
{
    for (const Aikajana::Paikka& p : aikajana.paikat) {
        const Tapahtuma* e = paikanTapahtuma(kappale, p);
        if (!e)
            continue;
        const bool kohde = seurattava == Seurattava::sävelet ? e->onSävel() : (e->tavu() && !e->tavu()->isEmpty());
        if (kohde)
            kohteet.append(p);
    }
}

std::optional<Pallorytmi::Pallo> Pallorytmi::pallo(double t) const
{
    const qsizetype määrä = kohteet.size();
    if (määrä == 0)
        return std::nullopt;
    // Finds the first target that starts after t. The 1e-9 s of slack makes a time just short of a
    // start, by rounding, count as reaching it. With starts 0, 1 and 2 and t = 1.2, lo ends at 2,
    // so the ball is at target 1.
    qsizetype lo = 0;
    qsizetype hi = määrä;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (t + 1e-9 >= kohteet[mid].alku)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int n = int(lo);
    // Before the first start the ball already rests on target 0.
    if (n == 0)
        return Pallo{0, 0, 0};
    if (n == määrä)
        return Pallo{n - 1, n - 1, 0};
    const double edellinen = kohteet[n - 1].alku;
    const double seuraava = kohteet[n].alku;
    const double väli = seuraava - edellinen;
    // The division by kesto below needs a gap above zero; the negated test also catches NaN.
    if (!(väli > 0))
        return Pallo{n - 1, n - 1, 0};
    // The jump takes the last min(hyppy, gap) before the next target.
    const double kesto = std::min(väli, hyppy);
    // For targets at 1.0 and 2.0 the ball leaves at 1.65 and is halfway at 1.825. At 1.0 and 1.2
    // the jump fills the whole gap of 0.2.
    const double lähtöhetki = seuraava - kesto;
    if (t > lähtöhetki)
        return Pallo{n - 1, n, std::min((t - lähtöhetki) / kesto, 1.0)};
    return Pallo{n - 1, n - 1, 0};
}

std::optional<int> Rivinseuranta::rivi(int tahti, const QList<QList<int>>& rivit)
{
    for (qsizetype i = 0; i < rivit.size(); ++i)
        if (rivit[i].contains(tahti))
            return int(i);
    return std::nullopt;
}
