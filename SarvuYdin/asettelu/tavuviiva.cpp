#include "SarvuYdin/asettelu/tavuviiva.h"

#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"

#include <algorithm>
#include <cmath>

namespace Tavuviiva {

namespace {

// The row `rivi` of a slot's syllable as it is drawn: centred in the slot,
// its last row without the apostrophe that a hyphen replaces.
QString piirrettyRivi(const Tahtiasettelu::Paikka& p, qsizetype rivi)
{
    const bool viimeinen = rivi == p.tavurivit.size() - 1;
    return viimeinen ? Tavutus::viivanEdellä(p.tavurivit.at(rivi), p.tapahtuma.tavuJatkuu()) : p.tavurivit.at(rivi);
}

double keskiX(const Tahtiasettelu::Paikka& p)
{
    return p.x + p.leveys / 2;
}

double rivinLeveys(const Tahtiasettelu::Paikka& p, qsizetype rivi, const Leveys& mitoitus)
{
    return mitoitus.koolla(p.tavuKoko).tekstinLeveys(piirrettyRivi(p, rivi));
}

// The gap the hyphen after a slot's syllable stands in: from the right edge of
// the syllable's last row to the left edge of the next syllable's text on the
// same row (`seuraava`, the slot holding it), or to the bar line.
struct Väli {
    double alku = 0;
    double loppu = 0;
    qsizetype rivi = 0;
    int seuraava = -1;
};

std::optional<Väli> väli(const Tahtiasettelu& tahti, int paikka, const Leveys& mitoitus)
{
    if (paikka < 0 || paikka >= tahti.paikat.size())
        return std::nullopt;
    const Tahtiasettelu::Paikka& p = tahti.paikat.at(paikka);
    if (!p.tapahtuma.tavuJatkuu() || p.tavurivit.isEmpty())
        return std::nullopt;
    Väli v;
    v.rivi = p.tavurivit.size() - 1;
    v.alku = keskiX(p) + rivinLeveys(p, v.rivi, mitoitus) / 2;
    v.loppu = tahti.leveys;
    for (int i = paikka + 1; i < tahti.paikat.size(); ++i) {
        const Tahtiasettelu::Paikka& seuraava = tahti.paikat.at(i);
        if (seuraava.tavurivit.isEmpty())
            continue;
        if (v.rivi < seuraava.tavurivit.size()) {
            v.loppu = keskiX(seuraava) - rivinLeveys(seuraava, v.rivi, mitoitus) / 2;
            v.seuraava = i;
        }
        break;
    }
    return v;
}

// Sets a slot's syllable at a smaller size: its size times `osuus`, in tenths
// rounded down, never below the smallest size nor above its own.
void pienennä(Tahtiasettelu::Paikka& p, double osuus)
{
    const double koko = std::floor(10 * p.tavuKoko * osuus) / 10;
    if (std::isfinite(koko))
        p.tavuKoko = std::clamp(koko, std::min(p.tavuKoko, Leveys::pieninTavuKoko), p.tavuKoko);
}

// Cuts a row of a slot's syllable to a width.
void lyhennä(Tahtiasettelu::Paikka& p, qsizetype rivi, double leveys, const Leveys& mitoitus)
{
    p.tavurivit[rivi] = Tekstirivitys::lyhennetty(piirrettyRivi(p, rivi), std::max(leveys, 0.0),
                                                   mitoitus.koolla(p.tavuKoko));
}

} // namespace

std::optional<double> x(const Tahtiasettelu& tahti, int paikka, const Leveys& mitoitus)
{
    const std::optional<Väli> v = väli(tahti, paikka, mitoitus);
    if (!v)
        return std::nullopt;
    // Measured widths carry the glyphs' own side bearings: texts that meet
    // there do not touch.
    const Tahtiasettelu::Paikka& p = tahti.paikat.at(paikka);
    const double puoli = mitoitus.tekstinLeveys(merkki) / 2;
    const double paikallaan = p.x + p.leveys;
    if (paikallaan - puoli >= v->alku && paikallaan + puoli <= v->loppu)
        return paikallaan;
    if (v->loppu - v->alku < 2 * puoli)
        return std::nullopt;
    // Moved, it stands in the middle of the gap, as between two words.
    return (v->alku + v->loppu) / 2;
}

void teeTilaa(Tahtiasettelu& tahti, const Leveys& mitoitus)
{
    const double viiva = mitoitus.tekstinLeveys(merkki);
    // Cut texts end this much inside their limit, so that the gap surely holds.
    constexpr double vara = 1e-6;
    for (int i = 0; i < tahti.paikat.size(); ++i) {
        std::optional<Väli> v = väli(tahti, i, mitoitus);
        if (!v || v->loppu - v->alku >= viiva)
            continue;
        Tahtiasettelu::Paikka& oma = tahti.paikat[i];
        Tahtiasettelu::Paikka* seuraava = v->seuraava >= 0 ? &tahti.paikat[v->seuraava] : nullptr;
        // Smaller first: each text shrinks about its centre, so the gap grows by
        // half of what the two widths lose together.
        const double leveydet = 2 * (v->alku - keskiX(oma)) + (seuraava ? 2 * (keskiX(*seuraava) - v->loppu) : 0);
        if (leveydet > 0) {
            const double osuus = 1 - 2 * (viiva - (v->loppu - v->alku)) / leveydet;
            pienennä(oma, osuus);
            if (seuraava)
                pienennä(*seuraava, osuus);
            v = väli(tahti, i, mitoitus);
            if (!v || v->loppu - v->alku >= viiva)
                continue;
        }
        // Then cut: a text wider than its own slot less the hyphen keeps only
        // that much; when only one of them is, it keeps what the other leaves.
        const double omaLeveys = 2 * (v->alku - keskiX(oma));
        const double omaRaja = seuraava ? oma.leveys - viiva : 2 * (tahti.leveys - viiva - keskiX(oma));
        const double seuraavanLeveys = seuraava ? 2 * (keskiX(*seuraava) - v->loppu) : 0;
        const double seuraavanRaja = seuraava ? seuraava->leveys - viiva : 0;
        const bool omaYli = omaLeveys > omaRaja;
        const bool seuraavaYli = seuraava && seuraavanLeveys > seuraavanRaja;
        if (!seuraava || (omaYli && seuraavaYli)) {
            lyhennä(oma, v->rivi, omaRaja - vara, mitoitus);
            if (seuraava)
                lyhennä(*seuraava, v->rivi, seuraavanRaja - vara, mitoitus);
        } else if (omaYli) {
            lyhennä(oma, v->rivi, 2 * (v->loppu - viiva - keskiX(oma)) - vara, mitoitus);
        } else {
            lyhennä(*seuraava, v->rivi, 2 * (keskiX(*seuraava) - viiva - v->alku) - vara, mitoitus);
        }
    }
}

} // namespace Tavuviiva
