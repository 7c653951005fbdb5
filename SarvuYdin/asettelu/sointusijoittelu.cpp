/*
 * Turns clicks and finished entries into chord places. A click is resolved by the placement mode:
 * against the beat grid from sointupaikat, against the syllable starts of the laid-out lyric
 * pieces, or as a share of the bar's width. Moving on after an entry walks the same grid or
 * syllables, and in syllable mode the first place of the next bar comes from the click logic run
 * at its left edge. The song is only read; the caller gets a place back.
 */
#include "SarvuYdin/asettelu/sointusijoittelu.h"

#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "SarvuYdin/asettelu/sointupaikat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

Sointusijoitus tavulleAnkkurilla(const Kappale& kappale, int tahti, const Tavuankkuri& ankkuri)
{
    return {tavuankkurinIsku(kappale, tahti, ankkuri), ankkuri, std::nullopt};
}

// Without lyric pieces: the onset of the melody event drawn nearest to x.
double lähimmänTapahtumanAlku(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu, double x)
{
    if (!kappale.onTahti(tahti))
        return 0;
    std::optional<double> paras;
    double parasEtäisyys = 0;
    double alku = 0;
    for (const Tapahtuma& t : kappale.tahdit.at(tahti).tapahtumat) {
        const double etäisyys = std::fabs(asettelu.xIskulla(alku) - x);
        // The margin lets the earlier event win when two onsets are practically equally near. A
        // bar without events ends up at beat 0.
        if (!paras || etäisyys < parasEtäisyys - 1e-9) {
            paras = alku;
            parasEtäisyys = etäisyys;
        }
        alku += t.leveys();
    }
    return paras.value_or(0.0);
}

Sointusijoitus tavulle(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu, double x,
                       std::optional<double> y, const Leveys& mitoitus)
{
    const QList<Tekstirivitys::Tavunalku> alut = Tekstirivitys::tavujenAlut(asettelu.tekstipalat, mitoitus);
    if (alut.isEmpty())
        return {lähimmänTapahtumanAlku(kappale, tahti, asettelu, x), std::nullopt, std::nullopt};

    int rivi = 0;
    // A y outside the lyric band, or none at all, counts as the first row. The quotient is capped
    // before the cast because converting a double beyond the int range is undefined.
    if (y && *y >= asettelu.tavuraitaY && *y < asettelu.tavuraitaY + asettelu.tavuraitaKorkeus)
        rivi = int(std::min(std::floor((*y - asettelu.tavuraitaY) / Mitat::tavuraita),
                            double(std::numeric_limits<int>::max())));
    QList<Tekstirivitys::Tavunalku> ehdokkaat;
    for (const Tekstirivitys::Tavunalku& a : alut)
        if (a.rivi == rivi)
            ehdokkaat.append(a);
    // A row without syllable starts falls back to the syllables of all rows, so a click still
    // finds a place.
    if (ehdokkaat.isEmpty())
        ehdokkaat = alut;

    const Tekstirivitys::Tavunalku* paras = &ehdokkaat.first();
    // The pointer refers into ehdokkaat, so that list must not change from here on. At equal
    // distances the earlier candidate stays.
    for (const Tekstirivitys::Tavunalku& a : ehdokkaat)
        if (std::fabs(a.x - x) < std::fabs(paras->x - x))
            paras = &a;
    return tavulleAnkkurilla(kappale, tahti, paras->ankkuri);
}

} // namespace

std::optional<Sointusijoitus> sijoitusIlmanValintaa(Sijoittelutapa tapa)
{
    if (tapa == Sijoittelutapa::vapaasti)
        return std::nullopt;
    return Sointusijoitus{};
}

Sointusijoitus sijoitus(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu, double x,
                        std::optional<double> y, Sijoittelutapa tapa, Iskuruudukko ruudukko, double laatikko,
                        const Leveys& mitoitus)
{
    switch (tapa) {
    case Sijoittelutapa::iskulle: {
        const double isku = asettelu.isku(x);
        const QList<double> ruudukonIskut = sointupaikat(kappale, tahti, ruudukko);
        if (ruudukonIskut.isEmpty())
            return {};
        // A click up to a quarter step before a grid point takes that point.
        const double armo = askel(ruudukko) / 4;
        // The grid ascends, so the last point that passes the test wins, and a click before all of
        // them takes the first. With a step of 1 the grace is 0.25: beat 1.8 gives 2, beat 1.7
        // gives 1.
        double valittu = ruudukonIskut.first();
        for (const double g : ruudukonIskut)
            if (g <= isku + armo)
                valittu = g;
        return {valittu, std::nullopt, std::nullopt};
    }
    case Sijoittelutapa::vapaasti: {
        // A bar of no width would otherwise divide by zero below.
        const double w = std::max(asettelu.leveys, 0.000001);
        // The upper limit keeps the whole box inside the bar: with w 200 and laatikko 40 it is
        // 0.8, so x 190 gives 0.8 instead of 0.95. A box wider than the bar gives 0.
        const double osuus = std::min(std::max(1 - laatikko / w, 0.0), std::max(x / w, 0.0));
        return {asettelu.arvioituIsku(x, kappale.odotettuKesto(tahti)), std::nullopt, osuus};
    }
    case Sijoittelutapa::tavulle:
        return tavulle(kappale, tahti, asettelu, x, y, mitoitus);
    }
    return {};
}

std::optional<Sointusijoitus> seuraavaTavu(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu,
                                           const Tavuankkuri& jälkeen, const Leveys& mitoitus)
{
    const std::optional<Tekstirivitys::Kohta> kohta = Tekstirivitys::x(asettelu.tekstipalat, jälkeen, mitoitus);
    if (!kohta)
        return std::nullopt;
    std::optional<Tekstirivitys::Tavunalku> paras;
    for (const Tekstirivitys::Tavunalku& a : Tekstirivitys::tavujenAlut(asettelu.tekstipalat, mitoitus)) {
        // A lower row comes later whatever its x; on the same row the margin keeps the anchor's
        // own syllable from being found again.
        const bool perässä = (a.rivi == kohta->rivi && a.x > kohta->x + 1e-9) || a.rivi > kohta->rivi;
        // Picks the smallest by row and then by x, so the result does not depend on the order in
        // which the starts are listed.
        if (perässä && (!paras || a.rivi < paras->rivi || (a.rivi == paras->rivi && a.x < paras->x)))
            paras = a;
    }
    if (!paras)
        return std::nullopt;
    return tavulleAnkkurilla(kappale, tahti, paras->ankkuri);
}

std::optional<Sijoituspaikka> seuraavaSijoitus(const Kappale& kappale, int tahti, const Sointusijoitus& nykyinen,
                                               Sijoittelutapa tapa, Iskuruudukko ruudukko,
                                               const std::optional<Tahtiasettelu>& asettelu,
                                               const std::optional<Tahtiasettelu>& seuraavaAsettelu,
                                               const Leveys& mitoitus)
{
    if (!kappale.onTahti(tahti) || tapa == Sijoittelutapa::vapaasti)
        return std::nullopt;
    const bool seuraavaOn = kappale.onTahti(tahti + 1);

    if (tapa == Sijoittelutapa::iskulle) {
        const QList<double> ruudukonIskut = sointupaikat(kappale, tahti, ruudukko);
        // The number of points at or before the current beat is the index of the next one. At
        // least one point is skipped, so a beat before the whole grid moves on to the second
        // point, or to the next bar if there is only one.
        const qsizetype ohitetut = std::max<qsizetype>(
            std::count_if(ruudukonIskut.cbegin(), ruudukonIskut.cend(),
                          [&](double g) { return g <= nykyinen.isku + kestoToleranssi; }),
            1);
        if (ohitetut < ruudukonIskut.size())
            return Sijoituspaikka{tahti, {ruudukonIskut.at(ohitetut), std::nullopt, std::nullopt}};
        if (seuraavaOn)
            return Sijoituspaikka{tahti + 1, {}};
        return Sijoituspaikka{tahti, nykyinen};
    }

    // Syllables are followed only while the anchor can still be found in the layout; otherwise the
    // next event onset after the current beat is used. An anchor on the bar's last syllable does
    // not try the events but goes on to the next bar.
    if (nykyinen.tavuankkuri && asettelu
        && Tekstirivitys::x(asettelu->tekstipalat, *nykyinen.tavuankkuri, mitoitus)) {
        if (const auto seuraava = seuraavaTavu(kappale, tahti, *asettelu, *nykyinen.tavuankkuri, mitoitus))
            return Sijoituspaikka{tahti, *seuraava};
    } else {
        double alku = 0;
        for (const Tapahtuma& t : kappale.tahdit.at(tahti).tapahtumat) {
            if (alku > nykyinen.isku + kestoToleranssi)
                return Sijoituspaikka{tahti, {alku, std::nullopt, std::nullopt}};
            alku += t.leveys();
        }
    }

    if (!seuraavaOn)
        return Sijoituspaikka{tahti, nykyinen};
    // Without a layout there are no syllables to look up, so the place is the default one at the
    // bar's start.
    if (!seuraavaAsettelu)
        return Sijoituspaikka{tahti + 1, {}};
    // With x 0 and no y this takes the syllable nearest the left edge on the first lyric row, or
    // an event onset when the bar has no lyrics.
    return Sijoituspaikka{tahti + 1, sijoitus(kappale, tahti + 1, *seuraavaAsettelu, 0, std::nullopt,
                                              Sijoittelutapa::tavulle, ruudukko, 0, mitoitus)};
}
