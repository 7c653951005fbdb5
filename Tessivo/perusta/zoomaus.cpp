/*
 * Works out the page's scale from the stored zoom, a running pinch and the width of the area, and
 * ties points of the page to bars. The changes return a new Zoomaus and leave the old one as it
 * was. The steps, the wheel and the end of a pinch start from mittakaava, so a change made while
 * the page fits the width goes on from the size shown. sivukohta and sivukohdanPiste undo each
 * other: the first is asked on the old layout, the second on the new one.
 */
#include "Tessivo/perusta/zoomaus.h"

#include "SarvuYdin/asettelu/mitat.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Zoomaus::sivunLeveys(double alueenLeveys)
{
    const double w = alueenLeveys - reunat;
    // The margins take 88: an area of 888 gives 800, while one of 250 would give 162 and gets 200.
    return std::isfinite(w) && w >= 200 ? w : 200;
}

double Zoomaus::sovitus(double alueenLeveys)
{
    const double suhde = (alueenLeveys - reunat) / Mitat::sivuLeveys;
    // With a layout 680 wide, an area of 1108 gives 1020 / 680 = 1.5.
    return std::isfinite(suhde) && suhde > 1 ? std::min(2.0, suhde) : 1.0;
}

std::optional<double> Zoomaus::rajattu(double mittakaava)
{
    if (!std::isfinite(mittakaava))
        return std::nullopt;
    // NaN must be gone by now, since clamp would let it through.
    return std::clamp(mittakaava, pienin, suurin);
}

double Zoomaus::mittakaava(double alueenLeveys) const
{
    // Only the four changes below store a zoom, always within the limits; a
    // value from elsewhere that is not a finite number fits the width.
    if (tallennettu != 0 && std::isfinite(tallennettu))
        return tallennettu;
    return sovitus(alueenLeveys);
}

double Zoomaus::sivunMittakaava(double alueenLeveys) const
{
    // Should the product overflow, the zoom without the pinch is used.
    return rajattu(mittakaava(alueenLeveys) * nipistys).value_or(mittakaava(alueenLeveys));
}

Zoomaus Zoomaus::suurennettu(double alueenLeveys) const
{
    // From 1.5 a step leads to 1.8, and from 4.5 to the limit 5 instead of 5.4. The pinch factor
    // goes back to 1.
    return {.tallennettu = rajattu(mittakaava(alueenLeveys) * askel).value_or(0), .nipistys = 1};
}

Zoomaus Zoomaus::pienennetty(double alueenLeveys) const
{
    return {.tallennettu = rajattu(mittakaava(alueenLeveys) / askel).value_or(0), .nipistys = 1};
}

Zoomaus Zoomaus::sovitettu() const
{
    return {.tallennettu = 0, .nipistys = 1};
}

Zoomaus Zoomaus::nipistäen(double suurennos) const
{
    // The factor replaces the previous one instead of multiplying it, so it must be measured from
    // the start of the pinch.
    return {.tallennettu = tallennettu, .nipistys = std::isfinite(suurennos) && suurennos > 0 ? suurennos : 1};
}

Zoomaus Zoomaus::nipistetty(double suurennos, double alueenLeveys) const
{
    if (!std::isfinite(suurennos) || suurennos <= 0)
        return {.tallennettu = tallennettu, .nipistys = 1};
    return {.tallennettu = rajattu(mittakaava(alueenLeveys) * suurennos).value_or(0), .nipistys = 1};
}

Zoomaus Zoomaus::rullattu(double kahdeksasosaAsteet, double alueenLeveys) const
{
    if (!std::isfinite(kahdeksasosaAsteet) || kahdeksasosaAsteet == 0)
        return *this;
    // The power makes partial turns add up: 60 gives about 1.095, and two of those make one step
    // of 1.2. A negative turn shrinks.
    return nipistetty(std::pow(askel, kahdeksasosaAsteet / 120.0), alueenLeveys);
}

namespace {

// How far the point lies from the rectangle (0 inside it).
double etäisyys(const Tahtiasettelu& t, QPointF p)
{
    // Of a bar from 10 to 110, a point at 130 lies 20 away; the 0.0 wins when the point is between
    // the edges.
    const double dx = std::max({t.x - p.x(), 0.0, p.x() - (t.x + t.leveys)});
    const double dy = std::max({t.y - p.y(), 0.0, p.y() - (t.y + t.korkeus)});
    return std::hypot(dx, dy);
}

} // namespace

std::optional<Sivukohta> sivukohta(const Sivuasettelu& asettelu, QPointF piste)
{
    const Tahtiasettelu* lähin = nullptr;
    double paras = std::numeric_limits<double>::infinity();
    for (const Riviasettelu& rivi : asettelu.rivit)
        for (const Tahtiasettelu& t : rivi.tahdit)
            if (const double e = etäisyys(t, piste); e < paras) {
                // On equal distances the earlier bar stays, as the comparison is strict.
                paras = e;
                lähin = &t;
            }
    if (!lähin)
        return std::nullopt;
    // A bar without width or height is measured against 1, which avoids dividing by zero.
    const double w = lähin->leveys > 0 ? lähin->leveys : 1;
    const double h = lähin->korkeus > 0 ? lähin->korkeus : 1;
    return Sivukohta{.tahti = lähin->indeksi, .x = (piste.x() - lähin->x) / w, .y = (piste.y() - lähin->y) / h};
}

std::optional<QPointF> sivukohdanPiste(const Sivuasettelu& asettelu, const Sivukohta& kohta)
{
    // Turns the fractions back: 0.25 in a bar at 40 that is 200 wide gives 90.
    for (const Riviasettelu& rivi : asettelu.rivit)
        for (const Tahtiasettelu& t : rivi.tahdit)
            if (t.indeksi == kohta.tahti)
                return QPointF(t.x + kohta.x * t.leveys, t.y + kohta.y * t.korkeus);
    return std::nullopt;
}
