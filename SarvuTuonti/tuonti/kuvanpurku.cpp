#include "SarvuTuonti/tuonti/kuvanpurku.h"

#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <new>
#include <vector>

// Two functions declared with the readers live here, because the helper,
// which links only this file and the answer's (pdfsivut.cpp), needs them
// too: the shrink by block means and the list of drawing formats.

namespace Tekstinluku {

QImage keskiarvoin(const QImage& kuva, int jako)
{
    jako = std::clamp(jako, 1, std::max(1, std::min(kuva.width(), kuva.height())));
    const bool harmaa = kuva.format() == QImage::Format_Grayscale8;
    const QImage lähde = harmaa ? kuva
                                : kuva.convertToFormat(kuva.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                              : QImage::Format_RGB32);
    const int kanavia = harmaa ? 1 : 4;
    const int leveys = std::max(1, lähde.width() / jako), korkeus = std::max(1, lähde.height() / jako);
    QImage tulos(leveys, korkeus, lähde.format());
    if (tulos.isNull() || lähde.isNull())
        throw std::bad_alloc();
    const int ala = jako * jako;
    // Sums per byte of a row of blocks: each channel of a 32-bit pixel is
    // averaged on its own, the byte order being the same in and out.
    std::vector<int> summat(size_t(leveys) * size_t(kanavia));
    for (int y = 0; y < korkeus; ++y) {
        std::fill(summat.begin(), summat.end(), 0);
        for (int r = 0; r < jako && y * jako + r < lähde.height(); ++r) {
            const uchar* rivi = lähde.constScanLine(y * jako + r);
            for (int x = 0; x < leveys; ++x)
                for (int k = 0; k < jako; ++k)
                    for (int c = 0; c < kanavia; ++c)
                        summat[size_t(x * kanavia + c)] += rivi[(x * jako + k) * kanavia + c];
        }
        uchar* kohde = tulos.scanLine(y);
        for (size_t i = 0; i < summat.size(); ++i)
            kohde[i] = uchar((summat[i] + ala / 2) / ala);
    }
    return tulos;
}

} // namespace Tekstinluku

namespace Nuottikuva {

namespace {

// A half, a quarter or an eighth: the largest that still keeps at least
// `luettava` pixels of a picture of `koko`.
int jakoLuettaessa(QSize koko, qint64 luettava)
{
    const qint64 pikseleitä = qint64(koko.width()) * koko.height();
    int jako = 1;
    while (jako < 8 && pikseleitä / (4 * qint64(jako) * jako) >= luettava)
        jako *= 2;
    return jako;
}

} // namespace

QImage puraKuva(const QByteArray& tavut, const Sivurajat& rajat)
{
    QByteArray kopio = tavut;
    QBuffer puskuri(&kopio);
    if (!puskuri.open(QIODevice::ReadOnly))
        return {};
    const qint64 enintään = std::min(rajat.pikseleitäSivulla, rajat.pikseleitäYhteensä);
    QImageReader lukija(&puskuri);
    // The decoder is chosen by the content, whatever the declared type; the
    // reader has refused a drawing before it came here.
    if (onPiirrosmuoto(lukija.format()))
        return {};
    // A phone's portrait photo is stored sideways with a tag that turns it.
    lukija.setAutoTransform(true);
    const QSize koko = lukija.size();
    if (koko.isValid() && !sallittuKoko(koko.width(), koko.height(), enintään))
        return {};
    lukija.setAllocationLimit(int(enintään * 4 / (1024 * 1024)) + 1);
    // A JPEG decoder halves the picture as it decodes, for a fraction of the
    // work. Other formats are decoded whole and then shrunk by block means,
    // before anything else reads the picture.
    const int jako = rajat.pikseleitäLuettaessa && koko.isValid() ? jakoLuettaessa(koko, *rajat.pikseleitäLuettaessa) : 1;
    const bool jpeg = lukija.format() == "jpeg";
    if (jpeg && jako > 1)
        lukija.setScaledSize(koko / jako);
    QImage kuva = lukija.read();
    if (kuva.isNull() || !sallittuKoko(kuva.width(), kuva.height(), enintään))
        return {};
    if (!jpeg && jako > 1) {
        try {
            kuva = Tekstinluku::keskiarvoin(kuva, jako);
        } catch (const std::bad_alloc&) {
            return {};
        }
    }
    return kuva;
}

bool onPiirrosmuoto(const QByteArray& muoto)
{
    // Qt's own SVG plugin, and the vector formats of other image plugins.
    static const QList<QByteArray> piirrokset = {"svg", "svgz", "eps", "epsf", "epsi", "ps", "pdf", "wmf", "emf"};
    return piirrokset.contains(muoto.toLower());
}

} // namespace Nuottikuva
