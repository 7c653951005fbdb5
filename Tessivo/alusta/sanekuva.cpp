/*
 * Builds one picture from the raw frames of a scan. kuva() has tarkista() accept the sizes of each
 * frame, takes the width from the first frame and the height from the shortest, and copies samples
 * through näyte(), which brings every depth to one byte. A lone grey frame becomes a grey picture;
 * anything else is merged into a colour one, channel by channel.
 */
#include "Tessivo/alusta/sanekuva.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"


#include <algorithm>
#include <array>
#include <cstring>

namespace Sanekuva {

Syötevirhe tuntematonMuoto()
{
    return Syötevirhe(tessivoteksti("Skannerin kuvamuotoa ei voitu lukea."),
                      tessivoteksti("Kokeile toista skanneria tai skannaa sivu skannerin omalla ohjelmalla."));
}

namespace {

int näytteitäPikselissä(const Sanekehys& k)
{
    return k.laji == Sanekehys::Laji::rgb ? 3 : 1;
}

// Sample `i` of a line, as 0 to 255. One-bit samples come most significant
// bit first, and in a grey frame 1 is black (line art), in a colour frame
// full intensity; 16-bit samples are in the machine's byte order.
inline uchar näyte(const uchar* rivi, int syvyys, int i, bool harmaa)
{
    switch (syvyys) {
    case 1:
        // Sample 10 is in byte 1, shifted down by 5. Comparing with harmaa turns the scale: a set
        // bit gives 0 in grey and 255 in colour.
        return ((rivi[i / 8] >> (7 - i % 8)) & 1) != harmaa ? 255 : 0;
    case 8:
        return rivi[i];
    default: {
        quint16 arvo;
        // A line can start at an odd address, so the bytes are copied, not read through a quint16
        // pointer.
        std::memcpy(&arvo, rivi + 2 * i, 2);
        return uchar(arvo >> 8);
    }
    }
}

void tarkista(const Sanekehys& k)
{
    if ((k.syvyys != 1 && k.syvyys != 8 && k.syvyys != 16) || k.pikseleitäRivillä <= 0 || k.tavujaRivillä <= 0)
        throw tuntematonMuoto();
    // Rounded up to whole bytes: 10 one-bit grey pixels need (10 + 7) / 8 = 2. Longer lines pass
    // as padded; with shorter ones näyte() would read past the line.
    const qint64 tarvitaan = (qint64(k.pikseleitäRivillä) * näytteitäPikselissä(k) * k.syvyys + 7) / 8;
    if (tarvitaan > k.tavujaRivillä)
        throw tuntematonMuoto();
}

int rivejä(const Sanekehys& k)
{
    return int(k.tavut.size() / k.tavujaRivillä);
}

} // namespace

QImage kuva(const QList<Sanekehys>& kehykset)
{
    if (kehykset.isEmpty())
        throw tuntematonMuoto();
    // Must come before rivejä(), which divides by tavujaRivillä.
    for (const Sanekehys& k : kehykset)
        tarkista(k);
    const Sanekehys& ensimmäinen = kehykset.first();
    const int leveys = ensimmäinen.pikseleitäRivillä;
    int korkeus = rivejä(ensimmäinen);
    // Frames of 100, 100 and 98 lines give 98, so no frame is read past its last whole line.
    for (const Sanekehys& k : kehykset)
        korkeus = std::min(korkeus, rivejä(k));
    if (korkeus <= 0)
        throw Syötevirhe(tessivoteksti("Skanneri ei lähettänyt kuvaa."),
                         tessivoteksti("Tarkista, että skanneri on päällä ja kytketty, ja yritä uudelleen."));

    if (kehykset.size() == 1 && ensimmäinen.laji == Sanekehys::Laji::harmaa) {
        QImage harmaa(leveys, korkeus, QImage::Format_Grayscale8);
        for (int y = 0; y < korkeus; ++y) {
            const auto* lähde = reinterpret_cast<const uchar*>(ensimmäinen.tavut.constData()) + qint64(y) * ensimmäinen.tavujaRivillä;
            uchar* kohde = harmaa.scanLine(y);
            for (int x = 0; x < leveys; ++x)
                kohde[x] = näyte(lähde, ensimmäinen.syvyys, x, true);
        }
        return harmaa;
    }

    // Colour: one frame of three samples a pixel, or a frame per channel
    // (a channel that did not come stays dark).
    QImage väri(leveys, korkeus, QImage::Format_RGB888);
    väri.fill(Qt::black);
    for (const Sanekehys& k : kehykset) {
        // tarkista() compared the frame with its own width only; a narrower one would be read past
        // its lines below.
        if (k.pikseleitäRivillä != leveys)
            throw tuntematonMuoto();
        std::array<int, 3> kanavat{};
        int määrä = 1;
        switch (k.laji) {
        case Sanekehys::Laji::rgb: kanavat = {0, 1, 2}; määrä = 3; break;
        case Sanekehys::Laji::punainen: kanavat = {0}; break;
        case Sanekehys::Laji::vihreä: kanavat = {1}; break;
        case Sanekehys::Laji::sininen: kanavat = {2}; break;
        case Sanekehys::Laji::harmaa: kanavat = {0, 1, 2}; määrä = 3; break;
        }
        const bool harmaa = k.laji == Sanekehys::Laji::harmaa;
        for (int y = 0; y < korkeus; ++y) {
            const auto* lähde = reinterpret_cast<const uchar*>(k.tavut.constData()) + qint64(y) * k.tavujaRivillä;
            uchar* kohde = väri.scanLine(y);
            // At x = 2, c = 1 an rgb frame moves sample 7 to byte 7. A grey frame repeats sample 2
            // in bytes 6 to 8, and a green one writes it to byte 7 only.
            for (int x = 0; x < leveys; ++x)
                for (int c = 0; c < määrä; ++c)
                    kohde[3 * x + kanavat[c]] = näyte(lähde, k.syvyys, harmaa ? x : (määrä == 3 ? 3 * x + c : x), harmaa);
        }
    }
    return väri;
}

} // namespace Sanekuva
