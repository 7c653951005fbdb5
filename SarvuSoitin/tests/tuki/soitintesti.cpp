/*
 * Renders voices without a device and measures the result. A timeline becomes voices in a fresh
 * store, which is then pulled buffer by buffer into one vector of samples; the peak and
 * single-frequency measures read such a vector over a range whose end is cut to the vector's size.
 */
#include "soitintesti.h"

#include "SarvuSoitin/soitin/aanimuoto.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Soitintesti {

std::vector<float> renderöi(Äänet& äänet, int kehyksiä, double näytetaajuus, int puskuri)
{
    std::vector<float> näytteet(static_cast<size_t>(kehyksiä));
    // The last buffer is cut to what remains: 1000 frames at 512 become 512 and 488.
    for (int alku = 0; alku < kehyksiä; alku += puskuri)
        äänet.täytä(näytteet.data() + alku, std::min(puskuri, kehyksiä - alku), std::nullopt, näytetaajuus);
    return näytteet;
}

std::vector<float> renderöiAikajana(const Aikajana& aikajana, Toistoäänet valitut, double näytetaajuus,
                                    double jälkisoitto)
{
    Äänet äänet;
    äänet.ajoita(Äänimuoto::äänet(aikajana, valitut, 0));
    return renderöi(äänet, int(std::ceil((aikajana.kokonaiskesto + jälkisoitto) * näytetaajuus)), näytetaajuus);
}

double huippu(const std::vector<float>& näytteet, size_t alku, size_t loppu)
{
    double suurin = 0;
    for (size_t i = alku; i < std::min(loppu, näytteet.size()); ++i)
        suurin = std::max(suurin, std::abs(double(näytteet[i])));
    return suurin;
}

double taajuudenVoimakkuus(const std::vector<float>& näytteet, size_t alku, size_t loppu, double f,
                           double näytetaajuus)
{
    loppu = std::min(loppu, näytteet.size());
    // A single sample would make the window's divisor n - 1 zero.
    if (loppu <= alku + 1)
        return 0;
    const double n = double(loppu - alku);
    double re = 0, im = 0, ikkunat = 0;
    for (size_t i = alku; i < loppu; ++i) {
        const double x = double(i - alku);
        const double ikkuna = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * x / (n - 1));
        const double kulma = 2 * std::numbers::pi * f * x / näytetaajuus;
        re += näytteet[i] * ikkuna * std::cos(kulma);
        im += näytteet[i] * ikkuna * std::sin(kulma);
        ikkunat += ikkuna;
    }
    // A sine of amplitude a sums to about a/2 times the window's sum, and hypot makes its phase
    // irrelevant.
    return 2 * std::hypot(re, im) / ikkunat;
}

} // namespace Soitintesti
