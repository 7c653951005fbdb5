/*
 * Turns a page image into evenly lit grey pixels and cuts a row of it into pieces by where the ink
 * lies. kaistale gives the rows of the band, musteenSarakkeet the inked column ranges in it,
 * katkaise removes what stands over dark ground, and erotaYläindeksi splits off a raised end. The
 * crop functions then turn a range into a picture. Row and column ranges are half-open throughout:
 * the end is the first one outside.
 */
#include "SarvuTuonti/tuonti/kaistaleet.h"

#include "SarvuTuonti/tuonti/hamaravenytys.h"
#include "SarvuTuonti/tuonti/valontasaus.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kuvanluku {

namespace {

bool mustettaSarakkeessa(const Harmaasivu& sivu, int x, int ylä, int ala)
{
    for (int y = ylä; y < ala; ++y)
        if (sivu.tumma(x, y))
            return true;
    return false;
}

} // namespace

std::optional<Harmaasivu> harmaasävyt(const QImage& kuva)
{
    if (kuva.isNull() || kuva.width() <= 0 || kuva.height() <= 0)
        return std::nullopt;
    // Transparent parts count as white, as on paper; an opaque image is converted directly.
    QImage valkoisella = kuva;
    if (kuva.hasAlphaChannel()) {
        valkoisella = QImage(kuva.size(), QImage::Format_RGB32);
        valkoisella.fill(Qt::white);
        QPainter maalari(&valkoisella);
        maalari.drawImage(0, 0, kuva);
    }
    // The room's light evened out, so that one threshold tells ink from
    // paper in the shade as in the light; pieces are cut from the same grey.
    const QImage harmaa = Hämärävenytys::venytä(Valontasaus::tasaa(valkoisella.convertToFormat(QImage::Format_Grayscale8)));
    if (harmaa.isNull())
        return std::nullopt;
    Harmaasivu sivu{harmaa, harmaa.width(), harmaa.height(), {}};
    // Rows are packed without the padding a QImage may have at their ends, hence the copy row by
    // row.
    sivu.tavut.resize(size_t(sivu.leveys) * size_t(sivu.korkeus), 255);
    for (int y = 0; y < sivu.korkeus; ++y)
        std::memcpy(sivu.tavut.data() + size_t(y) * size_t(sivu.leveys), harmaa.constScanLine(y), size_t(sivu.leveys));
    return sivu;
}

Harmaasivu harmaasivu(int leveys, int korkeus, std::vector<unsigned char> tavut)
{
    // Negative sizes become 0, as they would turn huge in the conversion to size_t.
    leveys = std::max(0, leveys);
    korkeus = std::max(0, korkeus);
    tavut.resize(size_t(leveys) * size_t(korkeus), 255); // missing bytes are paper
    QImage kuva(leveys, korkeus, QImage::Format_Grayscale8);
    for (int y = 0; y < korkeus; ++y)
        std::memcpy(kuva.scanLine(y), tavut.data() + size_t(y) * size_t(leveys), size_t(leveys));
    return {kuva, leveys, korkeus, std::move(tavut)};
}

std::optional<Kaistale> kaistale(double keskiY, double korkeus, int sivunKorkeus)
{
    // keskiY counts upward but rows count downward, hence the 1 −. The band is 1.2 times the row's
    // height: centre 0.9 and height 0.02 on 1000 rows give about 88 to 112.
    const double ylä = (1.0 - keskiY - 0.6 * korkeus) * sivunKorkeus;
    const double ala = (1.0 - keskiY + 0.6 * korkeus) * sivunKorkeus;
    if (!std::isfinite(ylä) || !std::isfinite(ala))
        return std::nullopt;
    // Clamped before the conversion so that a wild box cannot overflow it.
    const int y0 = std::max(0, int(std::trunc(std::clamp(ylä, -1.0, double(sivunKorkeus)))));
    const int y1 = std::min(sivunKorkeus, int(std::trunc(std::clamp(ala, -1.0, double(sivunKorkeus)))));
    // A band of fewer than five rows is refused.
    if (y0 + 4 >= y1)
        return std::nullopt;
    return Kaistale{y0, y1};
}

int jakorivi(Kaistale k)
{
    // A band from 100 to 140 is divided at 100 + 55 · 40 / 100 = 122.
    return k.ylä + 55 * (k.ala - k.ylä) / 100;
}

QList<Sarakeväli> musteenSarakkeet(int ylä, int ala, const Harmaasivu& sivu)
{
    // Ink further apart than half the band's height starts a new range. The outer 3 % of the page
    // on both sides is not searched.
    const int rako = ala - ylä < 16 ? 8 : (ala - ylä) / 2;
    const int c0 = int(0.03 * sivu.leveys);
    const int c1 = int(0.97 * sivu.leveys);
    QList<Sarakeväli> välit;
    int x = c0;
    while (x < c1) {
        if (!mustettaSarakkeessa(sivu, x, ylä, ala)) {
            ++x;
            continue;
        }
        const int alku = x;
        int viimeinen = x;
        // In a band 40 high, ink up to 20 columns after the last inked one still joins the range.
        for (++x; x < c1 && x - viimeinen <= rako; ++x)
            if (mustettaSarakkeessa(sivu, x, ylä, ala))
                viimeinen = x;
        välit.append({alku, viimeinen + 1});
    }
    return välit;
}

QList<Sarakeväli> katkaise(Sarakeväli väli, int ala, const Harmaasivu& sivu)
{
    // Too close to the page's bottom for ten rows to be looked at below the band, so the range
    // stays whole.
    if (ala + 10 >= sivu.korkeus)
        return {väli};
    std::vector<bool> tummaAlla(size_t(std::max(0, väli.loppu - väli.alku)), false);
    int tummia = 0;
    for (int x = väli.alku; x < väli.loppu; ++x) {
        bool kaikki = true;
        for (int y = ala; y < ala + 10 && kaikki; ++y)
            kaikki = sivu.tumma(x, y);
        tummaAlla[size_t(x - väli.alku)] = kaikki;
        tummia += kaikki ? 1 : 0;
    }
    // A range with a third or more of its columns over dark ground is dropped: of 10 columns, 4
    // dark ones drop it (12 ≥ 10) and 3 do not (9 < 10).
    if (3 * tummia >= väli.loppu - väli.alku)
        return {};
    QList<Sarakeväli> palat;
    int x = väli.alku;
    while (x < väli.loppu) {
        if (tummaAlla[size_t(x - väli.alku)]) {
            ++x;
            continue;
        }
        const int alku = x;
        while (x < väli.loppu && !tummaAlla[size_t(x - väli.alku)])
            ++x;
        // Slivers under three columns wide between dark columns are dropped.
        if (x - alku >= 3)
            palat.append({alku, x});
    }
    return palat;
}

QList<Sarakeväli> erotaYläindeksi(Sarakeväli pala, int ylä, int ala, const Harmaasivu& sivu)
{
    const int jako = jakorivi({ylä, ala});
    // Becomes the rightmost column with ink in the lower part. It stays at the start when there is
    // none, and then the piece is not split.
    int d = pala.alku;
    for (int x = pala.loppu - 1; x >= pala.alku; --x) {
        if (mustettaSarakkeessa(sivu, x, jako, ala)) {
            d = x;
            break;
        }
    }
    int ylhäällä = 0;
    for (int x = d + 1; x < pala.loppu; ++x)
        ylhäällä += mustettaSarakkeessa(sivu, x, ylä, jako) ? 1 : 0;
    // At least three inked columns in the upper part must follow, so a speck is not taken for a
    // superscript.
    if (ylhäällä >= 3 && d > pala.alku)
        return {{pala.alku, d + 1}, {d + 1, pala.loppu}};
    return {pala};
}

QRect palanRajaus(Sarakeväli pala, Kaistale k)
{
    // Two columns of margin on both sides; this may reach past the page, and rajaa clips it.
    return QRect(pala.alku - 2, k.ylä, pala.loppu - pala.alku + 4, k.ala - k.ylä);
}

QRect yläindeksinRajaus(Sarakeväli pala, Kaistale k)
{
    return QRect(pala.alku - 2, k.ylä, pala.loppu - pala.alku + 4, jakorivi(k) - k.ylä);
}

QImage rajaa(const Harmaasivu& sivu, const QRect& rajaus)
{
    const QRect rajattu = rajaus.intersected(sivu.kuva.rect());
    if (rajattu.isEmpty())
        return {};
    return sivu.kuva.copy(rajattu);
}

} // namespace Kuvanluku
