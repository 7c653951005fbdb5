#include "SarvuTuonti/tuonti/tekstinluku.h"

#include "SarvuTuonti/tuonti/tesseractlukija.h"
#include "SarvuYdin/alusta/unicode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Tekstinluku {

namespace {

std::shared_ptr<Lukija>& nykyinen()
{
    static std::shared_ptr<Lukija> lukija = std::make_shared<TesseractLukija>();
    return lukija;
}

} // namespace

QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset)
{
    if (asetukset.keskeytys.peruttu())
        throw Peruttu();
    if (asetukset.määräaika.hasExpired())
        throw Aikaraja();
    const std::shared_ptr<Lukija> lukija = nykyinen();
    return lukija->lue(kuva, asetukset);
}

void asetaLukija(std::shared_ptr<Lukija> lukija)
{
    nykyinen() = lukija ? std::move(lukija) : std::make_shared<TesseractLukija>();
}

int kynnys(const QImage& harmaa, int riviväli)
{
    std::array<qint64, 256> määrät{};
    qint64 kaikki = 0;
    for (int y = 0; y < harmaa.height(); y += std::max(1, riviväli)) {
        kaikki += harmaa.width();
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            ++määrät[rivi[x]];
    }
    double summa = 0;
    for (int i = 0; i < 256; ++i)
        summa += double(i) * double(määrät[i]);
    double taustaSumma = 0, tausta = 0, paras = -1;
    int tulos = 128;
    // The threshold with the largest variance between the two classes.
    for (int i = 0; i < 256; ++i) {
        tausta += double(määrät[i]);
        if (tausta == 0)
            continue;
        const double etuala = double(kaikki) - tausta;
        if (etuala == 0)
            break;
        taustaSumma += double(i) * double(määrät[i]);
        const double ero = taustaSumma / tausta - (summa - taustaSumma) / etuala;
        const double varianssi = tausta * etuala * ero * ero;
        if (varianssi > paras) {
            paras = varianssi;
            tulos = i;
        }
    }
    return tulos;
}

QList<Sana> sanat(const QString& teksti, const std::optional<QRectF>& laatikko)
{
    QList<Sana> tulos;
    for (const QString& sana : Unicode::sanat(teksti))
        tulos.append({sana, laatikko});
    return tulos;
}

} // namespace Tekstinluku
