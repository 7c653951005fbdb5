/*
 * Finds the largest scale at which the bars fit the window both ways, then lays out the song for
 * it. `mittakaava` makes a trial layout only to measure bars; `asettelu` divides the inner width
 * by the scale, so the scaled page fills it again. Both need the same size and bar settings to
 * agree.
 */
#include "SarvuPiirto/piirto/karaokemitoitus.h"

#include "SarvuPiirto/piirto/pallopiste.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"

#include <algorithm>
#include <cmath>

namespace Karaokemitoitus {

double sisäleveys(QSizeF koko)
{
    // A window 40 wide would give −24; the floor of 1 keeps the width positive.
    return std::max(koko.width() - 2 * sivumarginaali, 1.0);
}

double mittakaava(QSizeF koko, const Kappale& kappale, Näkymä näkymä, std::optional<int> tahtejaRivilla,
                  bool tasaisetRivit)
{
    const double w = sisäleveys(koko);
    // Stands in as the bar height when the trial layout has no bars.
    const double ilmanAsettelua = Mitat::tahtiKorkeus(näkymä, 0, 1);
    double h = ilmanAsettelua, sw = 0;
    if (tahtejaRivilla && *tahtejaRivilla >= 2 && tasaisetRivit) {
        const Sivuasettelu a(kappale, Mitat::sivuLeveys, näkymä, leveysFontilla(),
                             {.tahtejaRivilla = tahtejaRivilla, .tasaisetRivit = true});
        if (!a.rivit.isEmpty() && !a.rivit.first().tahdit.isEmpty())
            h = a.rivit.first().tahdit.first().korkeus;
        sw = w / Mitat::sivuLeveys;
    } else {
        // The page is made enormous so that its edge stays out of the way while bar widths are
        // measured.
        const Sivuasettelu a(kappale, 1'000'000, näkymä, leveysFontilla(),
                             {.tahtejaRivilla = tahtejaRivilla, .tasaisetRivit = false});
        const QList<Tahtiasettelu> tahdit = a.tahdit();
        if (tahdit.isEmpty()) {
            // An empty song is scaled as if its widest bar took a quarter of the reference page.
            sw = w / (Mitat::sivuLeveys / 4);
        } else {
            double leveimmän = 0;
            for (const Tahtiasettelu& t : tahdit)
                leveimmän = std::max(leveimmän, t.leveys);
            sw = leveimmän > 1 ? w / leveimmän : w;
        }
    }
    const double tarve = 3 * (h + Mitat::riviväli) + Pallopiste::kaarenKorkeus;
    const double sh = std::max(koko.height(), 0.0) * 0.85 / tarve;
    const double s = std::min(sw, sh);
    // Checked before the clamp, which would let a NaN through.
    if (!std::isfinite(s))
        return pienin;
    return std::clamp(s, pienin, suurin);
}

Sivuasettelu asettelu(QSizeF koko, const Kappale& kappale, Näkymä näkymä, double mittakaava,
                      std::optional<int> tahtejaRivilla, bool tasaisetRivit)
{
    // A window 1064 wide has an inner width of 1000; at scale 2 the page is laid out 500 wide. An
    // unusable scale counts as 1.
    const double s = std::isfinite(mittakaava) && mittakaava > 0 ? mittakaava : 1;
    return Sivuasettelu(kappale, sisäleveys(koko) / s, näkymä, leveysFontilla(),
                        {.tahtejaRivilla = tahtejaRivilla, .tasaisetRivit = tasaisetRivit});
}

} // namespace Karaokemitoitus
