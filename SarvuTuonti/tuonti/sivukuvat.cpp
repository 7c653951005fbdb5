#include "SarvuTuonti/tuonti/sivukuvat.h"

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>
#include <new>

namespace Nuottikuva {

namespace {

bool onPdf(const QString& mimeTyyppi)
{
    const QMimeType tyyppi = QMimeDatabase().mimeTypeForName(mimeTyyppi);
    return mimeTyyppi == u"application/pdf" || (tyyppi.isValid() && tyyppi.inherits(QStringLiteral("application/pdf")));
}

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

void valokuva(const QByteArray& tavut, const std::function<void(const QImage&)>& sivulle, const Sivurajat& rajat)
{
    QByteArray kopio = tavut;
    QBuffer puskuri(&kopio);
    if (!puskuri.open(QIODevice::ReadOnly))
        return;
    const qint64 enintään = std::min(rajat.pikseleitäSivulla, rajat.pikseleitäYhteensä);
    QImageReader lukija(&puskuri);
    // A phone's portrait photo is stored sideways with a tag that turns it.
    lukija.setAutoTransform(true);
    const QSize koko = lukija.size();
    if (koko.isValid() && !sallittuKoko(koko.width(), koko.height(), enintään))
        return;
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
        return;
    if (!jpeg && jako > 1) {
        try {
            kuva = Tekstinluku::keskiarvoin(kuva, jako);
        } catch (const std::bad_alloc&) {
            return;
        }
    }
    sivulle(kuva);
}

} // namespace

void käySivut(const QByteArray& tavut, const QString& mimeTyyppi,
              const std::function<void(const QImage&)>& sivulle, Sivurajat rajat)
{
    if (onPdf(mimeTyyppi))
        käyPdfSivut(tavut, sivulle, rajat);
    else
        valokuva(tavut, sivulle, rajat);
}

QList<QImage> kuvat(const QByteArray& tavut, const QString& mimeTyyppi, Sivurajat rajat)
{
    QList<QImage> tulos;
    käySivut(tavut, mimeTyyppi, [&](const QImage& sivu) { tulos.append(sivu); }, rajat);
    return tulos;
}

QString otsakenimi(const QString& nimi)
{
    QString tulos;
    for (const QChar c : nimi) {
        // Control characters would end or split the header line.
        if (c.unicode() < 128 && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            tulos += c;
    }
    return tulos.left(120);
}

} // namespace Nuottikuva
