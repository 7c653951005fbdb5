// Line-break mode: the current lines and a tile's drag.
#include "Tessivo/tahtitaso/rivijako.h"

#include "SarvuYdin/muokkaus/rivinvaihdot.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Works out the song's current lines and turns a tile's drag or tap into line-break changes.
// liikkui() converts the pointer's distance into a target line count and takes single steps
// towards it, recomputing the lines with nykyisetRivit() before each step. päättyi() treats a
// press that never became a drag as a tap, and then clears the gesture's state for the next press.
constexpr double raahausraja = 6; // points before a press becomes a drag

QList<bool> rivinvaihdot(const Kappale& kappale)
{
    QList<bool> vaihdot;
    vaihdot.reserve(kappale.tahdit.size());
    for (const Tahti& t : kappale.tahdit)
        vaihdot.append(t.rivinvaihto.value_or(false));
    return vaihdot;
}

} // namespace

bool päättääRivin(const Kappale& kappale, int tahti)
{
    return tahti >= 0 && tahti < kappale.tahdit.size() && kappale.tahdit.at(tahti).rivinvaihto.value_or(false);
}

// The song's own breaks override the layout entirely. Without them, a layout of {0,1,2},{3,4} maps
// bars 0 to 2 to 2 and bars 3 and 4 to 4, so the line ends where a bar maps to itself.
QList<QList<int>> nykyisetRivit(const Kappale& kappale, const QList<QList<int>>& rivijako)
{
    const bool omat = onOmaRivijako(kappale);
    QHash<int, int> rivinViimeinen; // bar → last bar of its line in the layout
    if (!omat)
        for (const QList<int>& rivi : rivijako)
            for (int tahti : rivi)
                if (!rivinViimeinen.contains(tahti))
                    rivinViimeinen.insert(tahti, rivi.back());
    QList<QList<int>> rivit{{}};
    const int tahteja = int(kappale.tahdit.size());
    for (int i = 0; i < tahteja; ++i) {
        rivit.back().append(i);
        const bool päättyy = omat ? päättääRivin(kappale, i) : rivinViimeinen.value(i, -1) == i;
        // A break on the last bar opens no further line.
        if (päättyy && i != tahteja - 1)
            rivit.append(QList<int>());
    }
    // An empty song leaves the initial empty line behind; this removes it.
    rivit.removeAll(QList<int>{});
    return rivit;
}

void Rivijakoraahaus::liikkui(Kappale& kappale, QPointF siirtymä, const QList<QList<int>>& rivijako,
                              const Kirjoitus& kirjoita)
{
    const double dx = siirtymä.x(), dy = siirtymä.y();
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Once a drag has begun, coming back within the limit does not turn it into a tap.
    if (!raahataan && std::hypot(dx, dy) <= raahausraja)
        return;
    // Set before the height check, so a drag without a usable line height still does not end as a
    // tap.
    raahataan = true;
    if (!(rivinKorkeus > 0) || !std::isfinite(rivinKorkeus))
        return;
    // No drag crosses more lines than the song has bars.
    const double rajattu = std::clamp(std::round(dy / rivinKorkeus), -double(kappale.tahdit.size()),
                                      double(kappale.tahdit.size()));
    const int kohde = int(rajattu);
    while (siirretty != kohde) {
        const int suunta = siirretty < kohde ? 1 : -1;
        // The breaks are compared before and after, since a step at the song's edge may change
        // nothing and must not be counted or written.
        const QList<bool> ennen = rivinvaihdot(kappale);
        siirräRiville(kappale, tahti, suunta, nykyisetRivit(kappale, rivijako));
        if (rivinvaihdot(kappale) == ennen)
            return; // nothing moved; the next movement tries again
        if (kirjoita)
            kirjoita(kappale);
        // Counted after the step took effect, so moving the pointer back undoes the difference
        // line by line.
        siirretty += suunta;
    }
}

void Rivijakoraahaus::päättyi(Kappale& kappale, const Kirjoitus& kirjoita)
{
    if (!raahataan) {
        const QList<bool> ennen = rivinvaihdot(kappale);
        vaihdaRivinvaihto(kappale, tahti);
        if (kirjoita && rivinvaihdot(kappale) != ennen)
            kirjoita(kappale);
    }
    raahataan = false;
    siirretty = 0;
}
