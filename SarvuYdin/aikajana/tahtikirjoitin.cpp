/*
 * Writes a voice of timed notes as bars of notes and rests in the allowed lengths. tahdiksi()
 * walks the notes in the order given, writes each gap as a rest and each note after it, and the
 * writer keeps its position in the open bar between calls. An open bar joins the result only when
 * closed, so viimeistele() has to run before the bars are read.
 */
#include "SarvuYdin/aikajana/tahtikirjoitin.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double toleranssi = 1e-6;

} // namespace

void Rytmikvantisointi::lisääHuomautus(QList<Epävarmuus>& huomautukset, const char* lähde)
{
    const QString teksti = ydinteksti(lähde);
    for (const Epävarmuus& h : huomautukset)
        if (h.viesti == teksti)
            return;
    huomautukset.append(Epävarmuus{std::nullopt, teksti, Epävarmuus::Lähde::validointi});
}

void Rytmikvantisointi::lisääHuomautukset(QList<Epävarmuus>& huomautukset, const QList<Epävarmuus>& uudet)
{
    for (const Epävarmuus& h : uudet)
        if (!huomautukset.contains(h))
            huomautukset.append(h);
}

Tahtikirjoitin::Tahtikirjoitin(const Tahtilaji& tahtilaji, const QList<Pituus>& kestot)
    : m_tahdinPituus(tahtilaji.kesto()), m_pituudet(kestot)
{
    // Longest first lets pituus() return the first length that fits, and leaves the grid step
    // last.
    std::stable_sort(m_pituudet.begin(), m_pituudet.end(),
                     [](const Pituus& a, const Pituus& b) { return a.leveys() > b.leveys(); });
    if (!m_pituudet.isEmpty())
        m_ruutu = m_pituudet.last().leveys();
}

Pituus Tahtikirjoitin::pituus(double span) const
{
    for (const Pituus& p : m_pituudet)
        if (p.leveys() <= span + toleranssi)
            return p;
    // Reached when even the shortest length is too long: with 1 and 0.5 allowed, a span of 0.3
    // gives 0.5. The list must not be empty.
    return m_pituudet.last();
}

void Tahtikirjoitin::suljeTahti()
{
    Tahti tahti;
    tahti.tapahtumat = m_nykyiset;
    m_tahdit.append(tahti);
    m_nykyiset.clear();
    m_kohta = 0;
}

void Tahtikirjoitin::kirjoita(const std::optional<Korkeus>& korkeus, double x)
{
    using namespace Rytmikvantisointi;
    if (m_pituudet.isEmpty())
        return;
    if (!std::isfinite(x)) {
        lisääHuomautus(m_huomautukset, Huomautus::eiLuku);
        return;
    }
    if (x > enimmäiskesto) {
        lisääHuomautus(m_huomautukset, Huomautus::liianPitkä);
        x = enimmäiskesto;
    }
    const double r = m_ruutu - toleranssi;
    // From beat 3 of a 4-quarter bar, with 2, 1 and 0.5 allowed, a length of 2.5 writes 1, closes
    // the bar, then writes 1 and 0.5.
    while (x >= r) {
        if (m_tapahtumia >= enimmäistapahtumat) {
            lisääHuomautus(m_huomautukset, Huomautus::liikaa);
            return;
        }
        double span;
        if (m_tahdinPituus - m_kohta < r && (!m_nykyiset.isEmpty() || !m_tahdit.isEmpty())) {
            suljeTahti();
            span = std::min(m_tahdinPituus, x);
        } else {
            span = std::min(m_tahdinPituus - m_kohta, x);
        }
        const Pituus p = pituus(span);
        if (korkeus)
            m_nykyiset.append(Sävel{korkeus->sävelnimi, korkeus->oktaavi, korkeus->etumerkki, p.kesto,
                                    p.pisteellinen, std::nullopt, false});
        else
            m_nykyiset.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
        ++m_tapahtumia;
        m_kohta += p.leveys();
        // Closing a full bar at once leaves nothing open at a bar line, so viimeistele() adds no
        // bar of rests there.
        if (m_tahdinPituus - m_kohta < r)
            suljeTahti();
        x -= p.leveys();
    }
}

void Tahtikirjoitin::viimeistele()
{
    if (m_nykyiset.isEmpty())
        return;
    const double r = m_ruutu - toleranssi;
    while (m_tahdinPituus - m_kohta >= r && m_tapahtumia < enimmäistapahtumat) {
        const Pituus p = pituus(m_tahdinPituus - m_kohta);
        m_nykyiset.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
        ++m_tapahtumia;
        m_kohta += p.leveys();
    }
    suljeTahti();
}

Rytmikvantisointi::Kirjoitetut Rytmikvantisointi::tahdiksi(const QList<Ajoitettu>& sävelet, double alku,
                                                            const Tahtilaji& tahtilaji, const QList<Pituus>& kestot,
                                                            bool jaa)
{
    Kirjoitetut tulos;
    if (kestot.isEmpty())
        return tulos;
    Tahtikirjoitin kirjoitin(tahtilaji, kestot);
    double t = alku;
    for (const Ajoitettu& sävel : sävelet) {
        // Skipped before the running time is touched, since a NaN there would spoil every later
        // gap.
        if (!std::isfinite(sävel.alku) || !std::isfinite(sävel.kesto)) {
            lisääHuomautus(tulos.huomautukset, Huomautus::eiLuku);
            continue;
        }
        // An overlapping note gives a negative gap and is written straight after the one before.
        if (sävel.alku - t >= kirjoitin.ruutu() - toleranssi)
            kirjoitin.kirjoita(std::nullopt, sävel.alku - t);
        double f = sävel.kesto;
        if (!jaa) {
            const double yhtenä = kirjoitin.pituus(f).leveys();
            // A length of 0.7 written as 0.5 is off by 0.2, more than 0.105, and marks the result
            // inexact; 0.55 written as 0.5 does not.
            if (std::fabs(yhtenä - f) > 0.15 * f)
                tulos.epätarkka = true;
            f = yhtenä;
        }
        kirjoitin.kirjoita(sävel.korkeus, f);
        t = sävel.alku + f;
    }
    kirjoitin.viimeistele();
    tulos.tahdit = kirjoitin.tahdit();
    lisääHuomautukset(tulos.huomautukset, kirjoitin.huomautukset());
    return tulos;
}
