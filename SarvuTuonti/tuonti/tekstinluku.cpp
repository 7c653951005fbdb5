#include "SarvuTuonti/tuonti/tekstinluku.h"

#include "SarvuTuonti/tuonti/tesseractlukija.h"
#include "SarvuYdin/alusta/unicode.h"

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

QList<Sana> sanat(const QString& teksti, const std::optional<QRectF>& laatikko)
{
    QList<Sana> tulos;
    for (const QString& sana : Unicode::sanat(teksti))
        tulos.append({sana, laatikko});
    return tulos;
}

} // namespace Tekstinluku
