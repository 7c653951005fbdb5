/*
 * Turns a melody place of the timeline into a point on the laid-out page. Both public points go
 * through kohdassa(), which lets etsi() choose what the ball aims at and then works out the height
 * for that kind of target. sijainti() joins two landing points with an arc. Nothing is kept
 * between calls, so each call searches the layout again.
 */
#include "SarvuPiirto/piirto/pallopiste.h"

#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuYdin/asettelu/mitat.h"

#include <algorithm>

namespace Pallopiste {

namespace {

constexpr double säde = halkaisija / 2;

// A target found on the page: a note figure's centre x, a syllable piece, or
// the bare slot; positions within the bar.
struct Kohde {
    const Tahtiasettelu* tahti = nullptr;
    enum class Laji { kuvio, pala, paikka } laji = Laji::paikka;
    double x = 0;          // the middle of the target
    const Tekstipala* pala = nullptr;
};

// Tries the targets in order: the note figure, unless syllables are followed or the bar has no
// melody lane; then the event's text piece; then the middle of its slot. A rest therefore never
// gives a figure. The result points into the layout, which must outlive it.
std::optional<Kohde> etsi(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla)
{
    const Tahtiasettelu* tahti = nullptr;
    for (const Riviasettelu& r : asettelu.rivit) {
        for (const Tahtiasettelu& t : r.tahdit)
            if (t.indeksi == kohde.tahti) {
                tahti = &t;
                break;
            }
        if (tahti)
            break;
    }
    if (!tahti || kohde.indeksi < 0 || kohde.indeksi >= tahti->paikat.size())
        return std::nullopt;
    const Tahtiasettelu::Paikka& p = tahti->paikat.at(kohde.indeksi);
    Kohde k;
    k.tahti = tahti;
    if (const Sävel* sävel = p.tapahtuma.sävel(); sävel && !tavuilla && tahti->sävelraitaY) {
        k.laji = Kohde::Laji::kuvio;
        // Only the x is read from the geometry, so the lane's height is passed as 0; kohdassa()
        // adds the real one.
        k.x = Sävelgeometria(*sävel, p.x, p.leveys, 0).keskipiste.x();
        return k;
    }
    for (const Tekstipala& pala : tahti->tekstipalat)
        if (pala.tapahtuma == kohde.indeksi) {
            k.laji = Kohde::Laji::pala;
            k.pala = &pala;
            k.x = pala.x + pala.leveys / 2;
            return k;
        }
    k.x = p.x + p.leveys / 2;
    return k;
}

// Where the ball lands on the target (resting just above it) or the target's
// own centre, on the page.
std::optional<QPointF> kohdassa(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla,
                                bool keskelle)
{
    const std::optional<Kohde> k = etsi(kohde, asettelu, tavuilla);
    if (!k)
        return std::nullopt;
    const Tahtiasettelu& t = *k->tahti;
    double y = 0;
    switch (k->laji) {
    case Kohde::Laji::kuvio:
        // The ball's radius is 6.6, so its centre stops 8.6 above the lane and its lower edge 2
        // above it.
        y = keskelle ? *t.sävelraitaY + Mitat::sävelraita / 2 : *t.sävelraitaY - 2 - säde;
        break;
    case Kohde::Laji::pala:
        // The piece's row moves the target down by whole lyric rows; the ball's centre rests 7.6
        // above the top of that row.
        y = t.tavuraitaY + (k->pala->rivi + (keskelle ? 0.5 : 0)) * Mitat::tavuraita - (keskelle ? 0 : 1 + säde);
        break;
    case Kohde::Laji::paikka:
        y = t.tavuraitaY + (keskelle ? Mitat::tavuraita / 2 : -1 - säde);
        break;
    }
    // The target's x and y count from the bar, so the bar's own place on the page is added last.
    return QPointF(t.x + k->x, t.y + y);
}

} // namespace

double kaarenKorkeusTavuilla(bool tavuilla)
{
    return tavuilla ? 17.6 : kaarenKorkeus;
}

std::optional<QPointF> piste(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla)
{
    return kohdassa(kohde, asettelu, tavuilla, false);
}

std::optional<QPointF> keskipiste(const Aikajana::Paikka& kohde, const Sivuasettelu& asettelu, bool tavuilla)
{
    return kohdassa(kohde, asettelu, tavuilla, true);
}

std::optional<QPointF> sijainti(const Aikajana::Paikka& lähtö, const Aikajana::Paikka& kohde, double vaihe,
                                const Sivuasettelu& asettelu, bool tavuilla)
{
    const std::optional<QPointF> a = piste(lähtö, asettelu, tavuilla);
    const std::optional<QPointF> b = piste(kohde, asettelu, tavuilla);
    if (!a || !b)
        return std::nullopt;
    // NaN falls to 0 as well.
    const double t = vaihe > 0 ? std::min(vaihe, 1.0) : 0.0;
    const double A = kaarenKorkeusTavuilla(tavuilla);
    // The lift is 4·A·t·(1 − t), subtracted because y grows downwards. With A = 33.6 it is 25.2 at
    // t = 0.25, 33.6 at 0.5 and 0 at both ends.
    return QPointF(a->x() + (b->x() - a->x()) * t, a->y() + (b->y() - a->y()) * t - (1 - t) * (4 * A * t));
}

} // namespace Pallopiste
