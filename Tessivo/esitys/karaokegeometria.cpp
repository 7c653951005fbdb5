// The geometry of the karaoke rows, the ball and the cue.

#include "Tessivo/esitys/karaokegeometria.h"

#include "SarvuPiirto/piirto/pallopiste.h"
#include "SarvuSoitin/soitin/pallorytmi.h"
#include "SarvuYdin/asettelu/mitat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Karaokegeometria {

// Without a bar, or with a bar that no row holds, the first row is current.
int nykyinenRivi(const Sivuasettelu& asettelu, std::optional<int> tahti)
{
    if (!tahti)
        return 0;
    return Rivinseuranta::rivi(*tahti, asettelu.rivijako()).value_or(0);
}

// The first bar's height stands for every row; a layout without bars falls back on the computed
// measure.
double rivinKorkeus(const Sivuasettelu& asettelu)
{
    if (!asettelu.rivit.isEmpty() && !asettelu.rivit.first().tahdit.isEmpty())
        return asettelu.rivit.first().tahdit.first().korkeus;
    return Mitat::tahtiKorkeus(asettelu.näkymä, 0, 1);
}

double pystysiirto(const Sivuasettelu& asettelu, double mittakaava, QSizeF koko, int rivi)
{
    if (rivi < 0 || rivi >= asettelu.rivit.size())
        return 0;
    // Puts the row's middle at half the height. With height 600, scale 2, row height 100 and y 150
    // the shift is 300 - (100 + 300) = -100, so the row spans 200 to 400.
    return koko.height() * 0.5 - (rivinKorkeus(asettelu) * mittakaava * 0.5 + asettelu.rivit.at(rivi).y * mittakaava);
}

double vaakasiirto(const Sivuasettelu& asettelu, double mittakaava)
{
    double leveimmänReuna = 0;
    for (const Riviasettelu& rivi : asettelu.rivit)
        if (!rivi.tahdit.isEmpty())
            leveimmänReuna = std::max(leveimmänReuna, rivi.tahdit.last().x + rivi.tahdit.last().leveys);
    // Centres the widest row: a page of 800, a row edge at 700 and scale 1.5 give 75. A negative
    // or non-finite result becomes 0.
    const double siirto = (asettelu.leveys - leveimmänReuna) * mittakaava * 0.5;
    return std::isfinite(siirto) && siirto > 0 ? siirto : 0;
}

double reunus(const Sivuasettelu& asettelu, double mittakaava, QSizeF koko)
{
    // Half the width the scaled page leaves over: 1400 - 800 * 1.5 gives 100.
    const double reuna = (koko.width() - asettelu.leveys * mittakaava) * 0.5;
    return std::isfinite(reuna) && reuna > 0 ? reuna : 0;
}

QList<Näkyvärivi> näkyvätRivit(const Sivuasettelu& asettelu, int nykyinen)
{
    QList<Näkyvärivi> rivit;
    // Row 3 of ten lists rows 1 to 5 with 0, 0.35, 1, 0.35 and 0; at either end the list is
    // shorter, and without rows it is empty.
    const int viimeinen = std::min(nykyinen + 2, int(asettelu.rivit.size()) - 1);
    for (int r = std::max(0, nykyinen - 2); r <= viimeinen; ++r) {
        const int ero = std::abs(r - nykyinen);
        rivit.append({r, ero == 0 ? 1.0 : ero == 1 ? 0.35 : 0.0});
    }
    return rivit;
}

std::optional<int> napautettuTahti(const Riviasettelu& rivi, double x, double mittakaava)
{
    if (rivi.tahdit.isEmpty())
        return std::nullopt;
    const double sivunX = x / mittakaava;
    // Searches from the right for the first bar starting at or before the point, so a gap belongs
    // to the bar on its left. Bars at 0, 100 and 200 with x 300 and scale 2 give the one at 100.
    for (auto t = rivi.tahdit.crbegin(); t != rivi.tahdit.crend(); ++t)
        if (t->x <= sivunX)
            return t->indeksi;
    // The point lies left of every bar.
    return rivi.tahdit.first().indeksi;
}

std::optional<QPointF> pallonKeskipiste(const QList<Aikajana::Paikka>& kohteet, int lähtö, int kohde, double vaihe,
                                        const Sivuasettelu& asettelu, bool tavuilla)
{
    // An index such as -1 or one past the list means there is no ball to draw.
    if (lähtö < 0 || kohde < 0 || lähtö >= kohteet.size() || kohde >= kohteet.size())
        return std::nullopt;
    return Pallopiste::sijainti(kohteet.at(lähtö), kohteet.at(kohde), vaihe, asettelu, tavuilla);
}

std::optional<QPointF> vihjeenKeskipiste(const QList<Aikajana::Paikka>& kohteet, int lähtö,
                                         const Sivuasettelu& asettelu, bool tavuilla)
{
    if (lähtö < 0 || lähtö >= kohteet.size())
        return std::nullopt;
    return Pallopiste::keskipiste(kohteet.at(lähtö), asettelu, tavuilla);
}

} // namespace Karaokegeometria
