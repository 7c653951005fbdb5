#include "SarvuTuonti/tuonti/sivukuvat.h"

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"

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
    // The decoder is chosen by the content, whatever the declared type.
    if (onPiirrosmuoto(lukija.format()))
        throw piirrosvirhe(lukija.format());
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

bool onPiirrosmuoto(const QByteArray& muoto)
{
    // Qt's own SVG plugin, and the vector formats of other image plugins.
    static const QList<QByteArray> piirrokset = {"svg", "svgz", "eps", "epsf", "epsi", "ps", "pdf", "wmf", "emf"};
    return piirrokset.contains(muoto.toLower());
}

bool onPiirrostyyppi(const QString& mimeTyyppi)
{
    const QMimeType tyyppi = QMimeDatabase().mimeTypeForName(mimeTyyppi);
    if (tyyppi.isValid() && (tyyppi.inherits(QStringLiteral("image/svg+xml"))
                             || tyyppi.inherits(QStringLiteral("image/svg+xml-compressed"))
                             || tyyppi.inherits(QStringLiteral("application/postscript"))))
        return true;
    const QList<QByteArray> muodot = QImageReader::imageFormatsForMimeType(mimeTyyppi.toLatin1());
    return std::any_of(muodot.cbegin(), muodot.cend(), onPiirrosmuoto);
}

std::optional<QByteArray> piirrosmuoto(const QByteArray& tavut, const QString& mimeTyyppi)
{
    if (onPdf(mimeTyyppi))
        return std::nullopt;
    QByteArray kopio = tavut;
    QBuffer puskuri(&kopio);
    if (puskuri.open(QIODevice::ReadOnly)) {
        const QByteArray muoto = QImageReader::imageFormat(&puskuri);
        if (onPiirrosmuoto(muoto))
            return muoto;
        if (!muoto.isEmpty())
            return std::nullopt;
    }
    if (onPiirrostyyppi(mimeTyyppi)) {
        const QList<QByteArray> muodot = QImageReader::imageFormatsForMimeType(mimeTyyppi.toLatin1());
        return muodot.isEmpty() ? QByteArray("svg") : muodot.constFirst();
    }
    return std::nullopt;
}

Syötevirhe piirrosvirhe(const QByteArray& muoto)
{
    return Syötevirhe(tuontiteksti("Kuva on piirros (%1), eikä sitä voi tunnistaa.", QString::fromLatin1(muoto).toUpper()),
                      tuontiteksti("Valitse valokuva, skannattu kuva tai PDF-tiedosto."));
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
