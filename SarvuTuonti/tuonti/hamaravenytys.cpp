#include "SarvuTuonti/tuonti/hamaravenytys.h"

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Hämärävenytys {

namespace {

// Paper whose brighter part is at most this bright is dim; brighter paper
// was lit well, or the evening-out has made it white.
constexpr int hämäräPaperi = 204;
// The brighter part of the paper: all but this share of its pixels.
constexpr double paperinYläosa = 0.02;
// The white point lies this far up the paper's shades: all but this share
// of its grain turns white.
constexpr double rakeenAlaosa = 0.05;
// Paper whose shades spread less than this from the white point to its
// brighter part has no grain to speak of (a scan, a rendered page): the
// engine reads its print as it is.
constexpr int vähintäänRaetta = 6;

// Every second row tells the shades as well as all of them.
constexpr int riviväli = 2;

using Määrät = std::array<qint64, 256>;

// The shade below which `osuus` of the counted pixels lie.
int osuudella(const Määrät& määrät, qint64 kaikki, double osuus)
{
    qint64 kertynyt = 0;
    for (int sävy = 0; sävy < 256; ++sävy) {
        kertynyt += määrät[size_t(sävy)];
        if (double(kertynyt) >= osuus * double(kaikki))
            return sävy;
    }
    return 255;
}

} // namespace

QImage venytä(const QImage& harmaa)
{
    if (harmaa.isNull() || harmaa.format() != QImage::Format_Grayscale8)
        return harmaa;
    // The threshold parts print from paper; the paper is what lies above it.
    const int raja = Tekstinluku::kynnys(harmaa, riviväli);
    Määrät paperi{};
    qint64 paperia = 0;
    for (int y = 0; y < harmaa.height(); y += riviväli) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x) {
            if (rivi[x] > raja) {
                ++paperi[rivi[x]];
                ++paperia;
            }
        }
    }
    if (paperia == 0)
        return harmaa;
    const int kirkas = osuudella(paperi, paperia, 1.0 - paperinYläosa);
    const int valkoinen = osuudella(paperi, paperia, rakeenAlaosa);
    if (kirkas > hämäräPaperi || kirkas - valkoinen < vähintäänRaetta)
        return harmaa;
    // From the white point up is white, and as far below the threshold and
    // darker is black (the print, and a dark desk as one dark field); the
    // shades between are stretched evenly, so a stroke's rim keeps its grey.
    const double puolileveys = std::max(2.0, double(valkoinen - raja));
    const double musta = raja - puolileveys;
    std::array<uchar, 256> sävyt{};
    for (int sävy = 0; sävy < 256; ++sävy)
        sävyt[size_t(sävy)] = uchar(std::clamp(std::lround((sävy - musta) * 255.0 / (2.0 * puolileveys)), 0L, 255L));
    QImage tulos(harmaa.size(), QImage::Format_Grayscale8);
    if (tulos.isNull())
        return harmaa;
    for (int y = 0; y < harmaa.height(); ++y) {
        const uchar* lähde = harmaa.constScanLine(y);
        uchar* kohde = tulos.scanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            kohde[x] = sävyt[lähde[x]];
    }
    return tulos;
}

} // namespace Hämärävenytys
