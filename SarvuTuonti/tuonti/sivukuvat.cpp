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

namespace Nuottikuva {

namespace {

bool onPdf(const QString& mimeTyyppi)
{
    const QMimeType tyyppi = QMimeDatabase().mimeTypeForName(mimeTyyppi);
    return mimeTyyppi == u"application/pdf" || (tyyppi.isValid() && tyyppi.inherits(QStringLiteral("application/pdf")));
}

} // namespace

void käySivut(const QByteArray& tavut, const QString& mimeTyyppi,
              const std::function<void(const QImage&)>& sivulle, Sivurajat rajat)
{
    if (onPdf(mimeTyyppi)) {
        käyApuohjelmanSivut(tavut, Apulaji::pdf, sivulle, rajat);
        return;
    }
    // The decoder is chosen by the content, whatever the declared type.
    // Bytes that no decoder takes need no helper to give no image.
    QByteArray kopio = tavut;
    QBuffer puskuri(&kopio);
    const QByteArray muoto = puskuri.open(QIODevice::ReadOnly) ? QImageReader::imageFormat(&puskuri) : QByteArray();
    if (onPiirrosmuoto(muoto))
        throw piirrosvirhe(muoto);
    if (!muoto.isEmpty())
        käyApuohjelmanSivut(tavut, Apulaji::kuva, sivulle, rajat);
}

QList<QImage> kuvat(const QByteArray& tavut, const QString& mimeTyyppi, Sivurajat rajat)
{
    QList<QImage> tulos;
    käySivut(tavut, mimeTyyppi, [&](const QImage& sivu) { tulos.append(sivu); }, rajat);
    return tulos;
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

namespace {

// A drawing format named by its content type: as Qt's decoder names it
// where there is one, else by the type's usual file suffix (EPS, WMF).
QByteArray piirroksenMuoto(const QMimeType& tyyppi)
{
    const QList<QByteArray> muodot = QImageReader::imageFormatsForMimeType(tyyppi.name().toLatin1());
    if (!muodot.isEmpty())
        return muodot.constFirst();
    const QString pääte = tyyppi.preferredSuffix();
    return (pääte.isEmpty() ? tyyppi.name() : pääte).toLatin1();
}

} // namespace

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
    // A drawing that no decoder of Qt's takes (EPS, say) is named by what
    // its content is, before what it was declared.
    const QMimeDatabase tyypit;
    const QMimeType sisältö = tyypit.mimeTypeForData(tavut);
    if (onPiirrostyyppi(sisältö.name()))
        return piirroksenMuoto(sisältö);
    if (onPiirrostyyppi(mimeTyyppi))
        return piirroksenMuoto(tyypit.mimeTypeForName(mimeTyyppi));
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
