/*
 * Breaks rows into page ranges from their heights alone, then cuts a laid-out page down to one
 * such range. The heights given to jaa must follow the order of rivit, since osa reads the
 * resulting indices against that list.
 */
#include "SarvuYdin/asettelu/sivutus.h"

#include <algorithm>

namespace Sivutus {

QList<Rivialue> jaa(const QList<double>& rivienKorkeudet, double tila, double otsikko, double loppuosa)
{
    QList<Rivialue> sivut;
    int alku = 0;
    double käytetty = otsikko;
    const int rivejä = int(rivienKorkeudet.size());
    for (int i = 0; i < rivejä; ++i) {
        käytetty += rivienKorkeudet.at(i);
        // The first test keeps a row too tall for the page from closing an empty range. With
        // heights 300, 300, 300, tila 700 and otsikko 150, the second row would reach 750, so the
        // ranges are {0, 1} and {1, 3}.
        if (i > alku && käytetty > tila) {
            sivut.append({alku, i});
            alku = i;
            käytetty = rivienKorkeudet.at(i);
        }
    }
    sivut.append({alku, rivejä});
    if (loppuosa > 0 && käytetty + loppuosa > tila)
        sivut.append({rivejä, rivejä});
    return sivut;
}

} // namespace Sivutus

Sivuasettelu Sivuasettelu::osa(const Rivialue& alue) const
{
    Sivuasettelu sivu = *this;
    sivu.rivit.clear();
    const int ensimmäinen = std::max(alue.alku, 0);
    const int viimeinen = std::min<qsizetype>(alue.loppu, rivit.size());
    const double siirto = alue.alku >= 0 && alue.alku < rivit.size() ? rivit.at(alue.alku).y : 0.0;
    for (int i = ensimmäinen; i < viimeinen; ++i) {
        Riviasettelu rivi = rivit.at(i);
        // Bars carry their own page y, so the row and its bars must move up by the same amount.
        rivi.y -= siirto;
        for (Tahtiasettelu& t : rivi.tahdit)
            t.y -= siirto;
        sivu.rivit.append(std::move(rivi));
    }
    sivu.korkeus = 0;
    if (!sivu.rivit.isEmpty()) {
        const Riviasettelu& viimeinenRivi = sivu.rivit.last();
        sivu.korkeus = viimeinenRivi.y + (viimeinenRivi.tahdit.isEmpty() ? 0.0 : viimeinenRivi.tahdit.first().korkeus);
    }
    return sivu;
}
