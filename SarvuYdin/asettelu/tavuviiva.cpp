#include "SarvuYdin/asettelu/tavuviiva.h"

#include "SarvuYdin/asettelu/tavutus.h"

#include <algorithm>

namespace Tavuviiva {

namespace {

// The row `rivi` of a slot's syllable as it is drawn: centred in the slot,
// its last row without the apostrophe that a hyphen replaces.
struct Rivinreunat {
    double vasen = 0;
    double oikea = 0;
};

std::optional<Rivinreunat> rivinReunat(const Tahtiasettelu::Paikka& p, qsizetype rivi, const Leveys& mitoitus)
{
    if (rivi < 0 || rivi >= p.tavurivit.size())
        return std::nullopt;
    const bool viimeinen = rivi == p.tavurivit.size() - 1;
    const QString teksti =
        viimeinen ? Tavutus::viivanEdellä(p.tavurivit.at(rivi), p.tapahtuma.tavuJatkuu()) : p.tavurivit.at(rivi);
    const double puoli = mitoitus.koolla(p.tavuKoko).tekstinLeveys(teksti) / 2;
    const double keski = p.x + p.leveys / 2;
    return Rivinreunat{keski - puoli, keski + puoli};
}

} // namespace

std::optional<double> x(const Tahtiasettelu& tahti, int paikka, const Leveys& mitoitus)
{
    if (paikka < 0 || paikka >= tahti.paikat.size())
        return std::nullopt;
    const Tahtiasettelu::Paikka& p = tahti.paikat.at(paikka);
    if (!p.tapahtuma.tavuJatkuu() || p.tavurivit.isEmpty())
        return std::nullopt;
    const qsizetype rivi = p.tavurivit.size() - 1;
    const std::optional<Rivinreunat> oma = rivinReunat(p, rivi, mitoitus);
    // The gap ends at the next syllable's text on the same row, or at the bar line.
    double loppu = tahti.leveys;
    for (qsizetype i = paikka + 1; i < tahti.paikat.size(); ++i) {
        const Tahtiasettelu::Paikka& seuraava = tahti.paikat.at(i);
        if (seuraava.tavurivit.isEmpty())
            continue;
        if (const std::optional<Rivinreunat> r = rivinReunat(seuraava, rivi, mitoitus))
            loppu = r->vasen;
        break;
    }
    // Measured widths carry the glyphs' own side bearings: texts that meet
    // there do not touch.
    const double alku = oma->oikea;
    const double puoli = mitoitus.tekstinLeveys(merkki) / 2;
    const double paikallaan = p.x + p.leveys;
    if (paikallaan - puoli >= alku && paikallaan + puoli <= loppu)
        return paikallaan;
    if (loppu - alku < 2 * puoli)
        return std::nullopt;
    // Moved, it stands in the middle of the gap, as between two words.
    return (alku + loppu) / 2;
}

} // namespace Tavuviiva
