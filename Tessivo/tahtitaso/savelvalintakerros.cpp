/*
 * Computes the selected event's handle geometry from its slot, its lane and the scale, and turns
 * gestures on it into edits. Positions are layout points multiplied by the scale, while the disc
 * and the label's gaps are in screen points and keep their size at every zoom. A drag distance
 * becomes an allowed length in `vedetty()`, which `esikatselu()` can show and `asetaPituus()`
 * writes. The edits go to the song and state passed in; the slot here stays as it was, so it must
 * be set anew after one.
 */
#include "Tessivo/tahtitaso/savelvalintakerros.h"

#include "SarvuYdin/malli/nimitykset.h"
#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kahvanKoko = 16;     // screen points
constexpr double kahvanLisä = 12;     // the disc's hit shape reaches this far beyond it

} // namespace

QString pituudenNimi(const Pituus& pituus)
{
    if (!pituus.pisteellinen)
        return nimi(pituus.kesto);
    return tessivoteksti("Pisteellinen %1", nimi(pituus.kesto).toLower());
}

double Savelvalintakerros::pituus() const
{
    return leveysYksikköinä(paikka.tapahtuma.kesto(), paikka.tapahtuma.pisteellinen());
}

QRectF Savelvalintakerros::kehys() const
{
    const double m = mittakaava;
    return QRectF((paikka.x - 1) * m, (raitaY + 2) * m, std::max(0.0, paikka.leveys - 1) * m, 38 * m);
}

QRectF Savelvalintakerros::tartunta() const
{
    const double m = mittakaava;
    // The area reaches 2 layout points left of the slot and stops growing at 28 wide: a slot of 20
    // gives 21, one of 40 gives 28.
    return QRectF((paikka.x - 2) * m, raitaY * m, (std::min(paikka.leveys - 3, 24.0) + 4) * m, 42 * m);
}

QRectF Savelvalintakerros::kahva() const
{
    const double m = mittakaava;
    // The disc's centre lies 2 screen points left of the slot's right edge and halfway down the
    // 42-point lane.
    return QRectF((paikka.x + paikka.leveys) * m - 10, (raitaY + 21) * m - 8, kahvanKoko, kahvanKoko);
}

QRectF Savelvalintakerros::kahvanAlue() const
{
    return kahva().adjusted(-kahvanLisä, -kahvanLisä, kahvanLisä, kahvanLisä);
}

std::optional<Pituus> Savelvalintakerros::vedetty(double d) const
{
    const double w = paikka.leveys;
    const double l = pituus();
    // The negated comparisons also reject NaN, which `w <= 0` would let through.
    if (!(w > 0) || !(l > 0) || !std::isfinite(w) || !std::isfinite(d) || !(mittakaava > 0))
        return std::nullopt;
    // w / l is the width of one quarter note. For a quarter 40 wide at scale 1.5, a drag of 30
    // gives (20 + 40) / 40 = 1.5, a dotted quarter.
    const double uusi = (d / mittakaava + w) / (w / l);
    if (!std::isfinite(uusi))
        return std::nullopt;
    return Pituus::lähin(uusi);
}

QRectF Savelvalintakerros::esikatselu(const Pituus& p) const
{
    const double m = mittakaava;
    const double l = pituus();
    const double leveys = l > 0 ? paikka.leveys / l * p.leveys() - 1 : 0;
    return QRectF(paikka.x * m, (raitaY + 11.5) * m, std::max(0.0, leveys) * m, 19 * m);
}

QRectF Savelvalintakerros::nimilappu(QSizeF koko, const QRectF& näkyvä) const
{
    const double m = mittakaava;
    QRectF lappu(QPointF(paikka.x * m, raitaY * m - 18), koko);
    if (lappu.top() < näkyvä.top())
        lappu.moveTop((raitaY + 42) * m + 2);
    // The inner `max` keeps the upper limit from falling below the lower one, which `std::clamp`
    // does not allow; a label wider than the visible area then starts at its left edge.
    lappu.moveLeft(std::clamp(lappu.left(), näkyvä.left(), std::max(näkyvä.left(), näkyvä.right() - koko.width())));
    return lappu;
}

std::optional<Pituus> Savelvalintakerros::säädetty(int askel) const
{
    const QList<Pituus>& kaikki = Pituus::kaikki();
    const qsizetype i = kaikki.indexOf(Pituus{paikka.tapahtuma.kesto(), paikka.tapahtuma.pisteellinen()});
    if (i < 0)
        return std::nullopt;
    const qsizetype j = i + askel;
    if (j < 0 || j >= kaikki.size())
        return std::nullopt;
    return kaikki.at(j);
}

void Savelvalintakerros::asetaPituus(const Pituus& p, Kappale& kappale, Muokkaustila& tila) const
{
    const int i = paikka.indeksi;
    kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) { vaihdaKesto(k, tahti, i, p.kesto, p.pisteellinen); });
    tila.asetukset.kesto = p.kesto;
    tila.asetukset.pisteellinen = p.pisteellinen;
}

void Savelvalintakerros::säädäPituutta(int askel, Kappale& kappale, Muokkaustila& tila) const
{
    // At either end of the lengths there is no step to take, and the song is left untouched.
    if (const std::optional<Pituus> p = säädetty(askel)) {
        const int i = paikka.indeksi;
        kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) { vaihdaKesto(k, tahti, i, p->kesto, p->pisteellinen); });
    }
}

void Savelvalintakerros::napautettu(Muokkaustila& tila) const
{
    tila.valittu.reset();
    tila.kohdistin = Kohdistin{tahti, paikka.indeksi + 1};
}
