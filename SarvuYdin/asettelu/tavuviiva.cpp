#include "SarvuYdin/asettelu/tavuviiva.h"

#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"

#include <QVarLengthArray>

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
    return mitoitus.tekstinLeveys(piirrettyRivi(p, rivi), p.tavuKoko);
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

// Cuts a row of a slot's syllable, now `nykyinen` wide, to a width. Where not
// even the ellipsis fits, a smaller one still marks that the note has a
// syllable. The new text's width at the measurer's own size (its mitta), or
// none when the text already fits.
std::optional<double> lyhennä(Tahtiasettelu::Paikka& p, qsizetype rivi, double leveys, double nykyinen,
                              const Leveys& mitoitus)
{
    constexpr double pieninMerkki = 5;
    if (nykyinen <= leveys)
        return std::nullopt;
    const QString teksti = piirrettyRivi(p, rivi);
    Tekstirivitys::Lyhennys tulos =
        Tekstirivitys::lyhennettyAlku(teksti, std::max(leveys, 0.0), mitoitus.koolla(p.tavuKoko));
    double mitta = tulos.leveys * Mitat::tavuKoko / p.tavuKoko;
    if (tulos.teksti.isEmpty() && !teksti.isEmpty()) {
        const double ellipsi = mitoitus.mittari->leveys(Tekstirivitys::ellipsi, Tekstityyli::tavu);
        const double koko = ellipsi > 0 ? std::floor(10 * Mitat::tavuKoko * leveys / ellipsi) / 10 : 0;
        if (koko >= pieninMerkki && koko < p.tavuKoko) {
            p.tavuKoko = koko;
            tulos.teksti = Tekstirivitys::ellipsi;
            mitta = ellipsi;
        }
    }
    p.tavurivit[rivi] = tulos.teksti;
    return mitta;
}

// Between two words at least this much stays free, as between two
// syllables that fit their notes; a bar's frame keeps 1 clear on each side.
constexpr double sanaväli = 2;
constexpr double reuna = 1;

qsizetype tekstirivejä(const Tahtiasettelu& tahti)
{
    qsizetype rivejä = 0;
    for (const Tahtiasettelu::Paikka& p : tahti.paikat)
        rivejä = std::max(rivejä, p.tavurivit.size());
    return rivejä;
}

// The texts on one row of a bar, left to right, each with its width as drawn.
// A text is measured once; set smaller, its width follows its size, and cut
// (lyhennetty()), it has the width the cut found.
class Rivi {
public:
    Rivi(const Tahtiasettelu& tahti, qsizetype rivi, const Leveys& mitoitus, const Rivimitat& tunnetut = {})
        : m_tahti(tahti), m_rivi(rivi), m_mitoitus(mitoitus)
    {
        for (int i = 0; i < tahti.paikat.size(); ++i)
            if (rivi < tahti.paikat.at(i).tavurivit.size())
                m_tekstit.append({i, mitta(i, tunnetut)});
    }

    qsizetype size() const { return m_tekstit.size(); }
    int paikka(qsizetype k) const { return m_tekstit[k].paikka; }
    double leveys(qsizetype k) const
    {
        return Leveys::koossa(m_tekstit[k].mitta, m_tahti.paikat.at(paikka(k)).tavuKoko);
    }
    double vasen(qsizetype k) const { return keskiX(m_tahti.paikat.at(paikka(k))) - leveys(k) / 2; }
    double oikea(qsizetype k) const { return keskiX(m_tahti.paikat.at(paikka(k))) + leveys(k) / 2; }
    // Where the room after text k ends: the next text, or the bar line.
    double loppu(qsizetype k) const { return k + 1 < size() ? vasen(k + 1) : m_tahti.leveys; }
    // What text k needs free after it: the hyphen where its word goes on past
    // its last row, else a word's gap before another text, or the frame's.
    double tarve(qsizetype k) const
    {
        const Tahtiasettelu::Paikka& p = m_tahti.paikat.at(paikka(k));
        if (p.tapahtuma.tavuJatkuu() && m_rivi == p.tavurivit.size() - 1)
            return m_mitoitus.tekstinLeveys(merkki, koko(m_tahti, paikka(k), m_mitoitus.tavuKoko));
        return k + 1 < size() ? sanaväli : reuna;
    }
    // Text k was cut: its width at the measurer's own size is now `mitta`.
    void lyhennetty(qsizetype k, std::optional<double> mitta)
    {
        if (mitta)
            m_tekstit[k].mitta = *mitta;
    }

private:
    // The measurer's width of a slot's text on the row, before its size: the
    // one known for the row, unless the row is drawn as another text (its
    // last, without an apostrophe).
    double mitta(int paikka, const Rivimitat& tunnetut) const
    {
        const Tahtiasettelu::Paikka& p = m_tahti.paikat.at(paikka);
        const QString teksti = piirrettyRivi(p, m_rivi);
        if (paikka < tunnetut.size() && m_rivi < tunnetut.at(paikka).size()
            && teksti.size() == p.tavurivit.at(m_rivi).size())
            return tunnetut.at(paikka).at(m_rivi);
        return m_mitoitus.mittari->leveys(teksti, Tekstityyli::tavu);
    }

    struct Teksti {
        int paikka = 0;
        double mitta = 0;
    };
    const Tahtiasettelu& m_tahti;
    qsizetype m_rivi;
    const Leveys& m_mitoitus;
    QVarLengthArray<Teksti, 16> m_tekstit;
};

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
    const double puoli = mitoitus.tekstinLeveys(merkki, koko(tahti, paikka, mitoitus.tavuKoko)) / 2;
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

bool mahtuvat(const Tahtiasettelu& tahti, const Leveys& mitoitus)
{
    const qsizetype rivejä = tekstirivejä(tahti);
    for (qsizetype rivi = 0; rivi < rivejä; ++rivi) {
        const Rivi tekstit(tahti, rivi, mitoitus);
        for (qsizetype k = 0; k < tekstit.size(); ++k) {
            if (k == 0 && tekstit.vasen(0) < reuna)
                return false;
            if (tekstit.loppu(k) - tekstit.oikea(k) < tekstit.tarve(k))
                return false;
        }
    }
    return true;
}

void teeTilaa(Tahtiasettelu& tahti, const Leveys& mitoitus, const Rivimitat& mitat)
{
    // Cut texts end this much inside their limit, so that the gap surely holds.
    constexpr double vara = 1e-6;
    const qsizetype rivejä = tekstirivejä(tahti);
    for (qsizetype rivi = 0; rivi < rivejä; ++rivi) {
        Rivi tekstit(tahti, rivi, mitoitus, mitat);
        for (qsizetype k = 0; k < tekstit.size(); ++k) {
            Tahtiasettelu::Paikka& oma = tahti.paikat[tekstit.paikka(k)];
            if (k == 0 && tekstit.vasen(0) < reuna)
                tekstit.lyhennetty(0, lyhennä(oma, rivi, 2 * (keskiX(oma) - reuna) - vara, tekstit.leveys(0), mitoitus));
            const bool seuraavaOn = k + 1 < tekstit.size();
            Tahtiasettelu::Paikka* seuraava = seuraavaOn ? &tahti.paikat[tekstit.paikka(k + 1)] : nullptr;
            const auto väli = [&] { return tekstit.loppu(k) - tekstit.oikea(k); };
            double tarve = tekstit.tarve(k);
            if (väli() >= tarve)
                continue;
            // Smaller first: each text shrinks about its centre, so the gap grows by
            // half of what the two widths lose together. One that is already at
            // the smallest size leaves the rest to the other.
            for (int kierros = 0; kierros < 8 && väli() < tarve; ++kierros) {
                const double koot = oma.tavuKoko + (seuraava ? seuraava->tavuKoko : 0);
                const double leveydet = tekstit.leveys(k) + (seuraava ? tekstit.leveys(k + 1) : 0);
                if (!(leveydet > 0))
                    break;
                const double osuus = 1 - 2 * (tarve - väli()) / leveydet;
                pienennä(oma, osuus);
                if (seuraava)
                    pienennä(*seuraava, osuus);
                tarve = tekstit.tarve(k); // a hyphen between smaller syllables is smaller too
                if (oma.tavuKoko + (seuraava ? seuraava->tavuKoko : 0) == koot)
                    break;
            }
            if (väli() >= tarve)
                continue;
            // Then cut. By the bar line the text keeps what the gap leaves.
            // Between two texts the one reaching further past the middle between
            // their slots gives way first, keeping what the other leaves; only
            // when that is not enough the other gives way too.
            if (!seuraava) {
                tekstit.lyhennetty(
                    k, lyhennä(oma, rivi, 2 * (tahti.leveys - tarve - keskiX(oma)) - vara, tekstit.leveys(k), mitoitus));
                continue;
            }
            const double keskellä = (oma.x + oma.leveys + seuraava->x) / 2;
            const bool omaEnsin = tekstit.oikea(k) - keskellä >= keskellä - tekstit.loppu(k);
            const qsizetype ensin = omaEnsin ? k : k + 1;
            const qsizetype sitten = omaEnsin ? k + 1 : k;
            const auto jättää = [&](qsizetype j) {
                // The width a text centred in its slot keeps beside the other one.
                return j == k ? 2 * (tekstit.loppu(k) - tarve - keskiX(oma))
                              : 2 * (keskiX(*seuraava) - tarve - tekstit.oikea(k));
            };
            Tahtiasettelu::Paikka& ensimmäinen = tahti.paikat[tekstit.paikka(ensin)];
            // It keeps at least its own slot less the gap, so that both can show.
            double raja = jättää(ensin);
            if (raja < mitoitus.tekstinLeveys(Tekstirivitys::ellipsi, ensimmäinen.tavuKoko))
                raja = std::max(raja, ensimmäinen.leveys - tarve);
            tekstit.lyhennetty(ensin, lyhennä(ensimmäinen, rivi, raja - vara, tekstit.leveys(ensin), mitoitus));
            if (väli() < tarve)
                tekstit.lyhennetty(sitten, lyhennä(tahti.paikat[tekstit.paikka(sitten)], rivi, jättää(sitten) - vara,
                                                   tekstit.leveys(sitten), mitoitus));
        }
    }
}

} // namespace Tavuviiva
