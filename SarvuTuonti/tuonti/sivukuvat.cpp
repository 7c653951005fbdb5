#include "SarvuTuonti/tuonti/sivukuvat.h"

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <new>

namespace Nuottikuva {

namespace {

bool onPdf(const QString& mimeTyyppi)
{
    const QMimeType tyyppi = QMimeDatabase().mimeTypeForName(mimeTyyppi);
    return mimeTyyppi == u"application/pdf" || (tyyppi.isValid() && tyyppi.inherits(QStringLiteral("application/pdf")));
}

bool sallittuKoko(double leveys, double korkeus, qint64 enintään)
{
    return std::isfinite(leveys) && std::isfinite(korkeus) && leveys >= 1 && korkeus >= 1
           && leveys * korkeus <= double(enintään);
}

void pdfSivut(const QByteArray& tavut, const std::function<void(const QImage&)>& sivulle, const Sivurajat& rajat)
{
    QByteArray kopio = tavut;
    QBuffer puskuri(&kopio);
    if (!puskuri.open(QIODevice::ReadOnly))
        return;
    QPdfDocument asiakirja;
    asiakirja.load(&puskuri);
    if (asiakirja.status() != QPdfDocument::Status::Ready)
        return;
    qint64 jäljellä = rajat.pikseleitäYhteensä;
    const int sivuja = std::min(std::max(asiakirja.pageCount(), 1), rajat.sivuja);
    for (int sivu = 0; sivu < sivuja; ++sivu) {
        const QSizeF koko = asiakirja.pagePointSize(sivu);
        if (!koko.isValid())
            continue;
        const double mittakaava = sivunLeveys / std::max(1.0, koko.width());
        const double leveys = std::trunc(koko.width() * mittakaava);
        const double korkeus = std::trunc(koko.height() * mittakaava);
        if (!sallittuKoko(leveys, korkeus, std::min(rajat.pikseleitäSivulla, jäljellä)))
            continue;
        QImage valkoinen;
        {
            const QImage piirretty = asiakirja.render(sivu, QSize(int(leveys), int(korkeus)));
            if (piirretty.isNull())
                continue;
            valkoinen = QImage(piirretty.size(), QImage::Format_RGBA8888_Premultiplied);
            valkoinen.fill(Qt::white);
            QPainter(&valkoinen).drawImage(0, 0, piirretty);
        }
        jäljellä -= qint64(leveys) * qint64(korkeus);
        sivulle(valkoinen);
    }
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
        pdfSivut(tavut, sivulle, rajat);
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
