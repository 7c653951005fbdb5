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

// Cuts a row of a slot's syllable to a width. Where not even the ellipsis
// fits, a smaller one still marks that the note has a syllable.
void lyhennä(Tahtiasettelu::Paikka& p, qsizetype rivi, double leveys, const Leveys& mitoitus)
{
    constexpr double pieninMerkki = 5;
    const QString teksti = piirrettyRivi(p, rivi);
    QString tulos = Tekstirivitys::lyhennetty(teksti, std::max(leveys, 0.0), mitoitus.koolla(p.tavuKoko));
    if (tulos.isEmpty() && !teksti.isEmpty()) {
        const double ellipsi = mitoitus.koolla(p.tavuKoko).tekstinLeveys(Tekstirivitys::ellipsi);
        const double koko = ellipsi > 0 ? std::floor(10 * p.tavuKoko * leveys / ellipsi) / 10 : 0;
        if (koko >= pieninMerkki && koko < p.tavuKoko) {
            p.tavuKoko = koko;
            tulos = Tekstirivitys::ellipsi;
        }
    }
    p.tavurivit[rivi] = tulos;
}

} // namespace

double koko(const Tahtiasettelu& tahti, int paikka, double sivunKoko)
{
    if (paikka < 0 || paikka >= tahti.paikat.size())
        return sivunKoko;
    double pienin = std::min(sivunKoko, tahti.paikat.at(paikka).tavuKoko);
    for (int i = paikka + 1; i < tahti.paikat.size(); ++i)
        if (!tahti.paikat.at(i).tavurivit.isEmpty()) {
            pienin = std::min(pienin, tahti.paikat.at(i).tavuKoko);
            break;
        }
    return pienin;
}

std::optional<double> x(const Tahtiasettelu& tahti, int paikka, const Leveys& mitoitus)
{
    const std::optional<Väli> v = väli(tahti, paikka, mitoitus);
    if (!v)
        return std::nullopt;
    // Measured widths carry the glyphs' own side bearings: texts that meet
    // there do not touch.
    const Tahtiasettelu::Paikka& p = tahti.paikat.at(paikka);
    const double puoli = mitoitus.koolla(koko(tahti, paikka, mitoitus.tavuKoko)).tekstinLeveys(merkki) / 2;
    const double paikallaan = p.x + p.leveys;
    if (paikallaan - puoli >= v->alku && paikallaan + puoli <= v->loppu)
        return paikallaan;
    if (v->loppu - v->alku < 2 * puoli)
        return std::nullopt;
    // Moved, it stands in the middle of the gap, as between two words; before
    // the bar line, beside its syllable rather than out in the empty bar.
    if (v->seuraava >= 0)
        return (v->alku + v->loppu) / 2;
    return std::clamp(paikallaan, v->alku + puoli, v->loppu - puoli);
}

void teeTilaa(Tahtiasettelu& tahti, const Leveys& mitoitus)
{
    // Between two words at least this much stays free, as between two
    // syllables that fit their notes; a bar's frame keeps 1 clear on each side.
    constexpr double sanaväli = 2;
    constexpr double reuna = 1;
    // Cut texts end this much inside their limit, so that the gap surely holds.
    constexpr double vara = 1e-6;
    qsizetype rivejä = 0;
    for (const Tahtiasettelu::Paikka& p : tahti.paikat)
        rivejä = std::max(rivejä, p.tavurivit.size());
    for (qsizetype rivi = 0; rivi < rivejä; ++rivi) {
        // The slots with a text on this row, left to right.
        QList<int> rivillä;
        for (int i = 0; i < tahti.paikat.size(); ++i)
            if (rivi < tahti.paikat.at(i).tavurivit.size())
                rivillä.append(i);
        for (qsizetype k = 0; k < rivillä.size(); ++k) {
            Tahtiasettelu::Paikka& oma = tahti.paikat[rivillä.at(k)];
            const auto vasen = [&](const Tahtiasettelu::Paikka& p) {
                return keskiX(p) - rivinLeveys(p, rivi, mitoitus) / 2;
            };
            const auto oikea = [&](const Tahtiasettelu::Paikka& p) {
                return keskiX(p) + rivinLeveys(p, rivi, mitoitus) / 2;
            };
            if (k == 0 && vasen(oma) < reuna)
                lyhennä(oma, rivi, 2 * (keskiX(oma) - reuna) - vara, mitoitus);
            Tahtiasettelu::Paikka* seuraava = k + 1 < rivillä.size() ? &tahti.paikat[rivillä.at(k + 1)] : nullptr;
            // A continuing syllable's last row needs the hyphen's gap, others a word's.
            const bool tavuviiva = oma.tapahtuma.tavuJatkuu() && rivi == oma.tavurivit.size() - 1;
            const auto tarveNyt = [&] {
                if (tavuviiva)
                    return mitoitus.koolla(koko(tahti, rivillä.at(k), mitoitus.tavuKoko)).tekstinLeveys(merkki);
                return seuraava ? sanaväli : reuna;
            };
            double tarve = tarveNyt();
            const auto loppu = [&] { return seuraava ? vasen(*seuraava) : tahti.leveys; };
            if (loppu() - oikea(oma) >= tarve)
                continue;
            // Smaller first: each text shrinks about its centre, so the gap grows by
            // half of what the two widths lose together. One that is already at
            // the smallest size leaves the rest to the other.
            for (int kierros = 0; kierros < 8 && loppu() - oikea(oma) < tarve; ++kierros) {
                const double koot = oma.tavuKoko + (seuraava ? seuraava->tavuKoko : 0);
                const double leveydet =
                    2 * (oikea(oma) - keskiX(oma)) + (seuraava ? 2 * (keskiX(*seuraava) - loppu()) : 0);
                if (!(leveydet > 0))
                    break;
                pienennä(oma, 1 - 2 * (tarve - (loppu() - oikea(oma))) / leveydet);
                if (seuraava)
                    pienennä(*seuraava, 1 - 2 * (tarve - (loppu() - oikea(oma))) / leveydet);
                tarve = tarveNyt(); // a hyphen between smaller syllables is smaller too
                if (oma.tavuKoko + (seuraava ? seuraava->tavuKoko : 0) == koot)
                    break;
            }
            if (loppu() - oikea(oma) >= tarve)
                continue;
            // Then cut. By the bar line the text keeps what the gap leaves.
            // Between two texts the one reaching further past the middle between
            // their slots gives way first, keeping what the other leaves; only
            // when that is not enough the other gives way too.
            if (!seuraava) {
                lyhennä(oma, rivi, 2 * (tahti.leveys - tarve - keskiX(oma)) - vara, mitoitus);
                continue;
            }
            const double keskellä = (oma.x + oma.leveys + seuraava->x) / 2;
            const bool omaEnsin = oikea(oma) - keskellä >= keskellä - loppu();
            Tahtiasettelu::Paikka& ensin = omaEnsin ? oma : *seuraava;
            Tahtiasettelu::Paikka& sitten = omaEnsin ? *seuraava : oma;
            const auto jättää = [&](const Tahtiasettelu::Paikka& p) {
                // The width a text centred in slot p keeps beside the other one.
                return &p == &oma ? 2 * (loppu() - tarve - keskiX(oma)) : 2 * (keskiX(*seuraava) - tarve - oikea(oma));
            };
            // It keeps at least its own slot less the gap, so that both can show.
            double raja = jättää(ensin);
            if (raja < mitoitus.koolla(ensin.tavuKoko).tekstinLeveys(Tekstirivitys::ellipsi))
                raja = std::max(raja, ensin.leveys - tarve);
            lyhennä(ensin, rivi, raja - vara, mitoitus);
            if (loppu() - oikea(oma) < tarve)
                lyhennä(sitten, rivi, jättää(sitten) - vara, mitoitus);
        }
    }
}

} // namespace Tavuviiva
