/*
 * Passes pictures to one reader shared by the whole process, and holds the steps that make a
 * picture readable: grey, shrunk, evened in light, or parted into black and white at a computed
 * threshold. The steps do not depend on the reader, and lue() applies none of them itself; the
 * caller prepares the picture.
 */
#include "SarvuTuonti/tuonti/tekstinluku.h"

#include "SarvuTuonti/tuonti/tesseractlukija.h"
#include "SarvuTuonti/tuonti/valontasaus.h"
#include "SarvuYdin/alusta/unicode.h"

#include <QPainter>

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace Tekstinluku {

namespace {

std::shared_ptr<Lukija>& nykyinen()
{
    // Made on the first call. The initialisation is guarded against several threads, a later
    // replacement is not.
    static std::shared_ptr<Lukija> lukija = std::make_shared<TesseractLukija>();
    return lukija;
}

} // namespace

// The value belongs to the calling thread, so a limit computed from it can be compared only on
// that same thread.
std::chrono::nanoseconds säikeenSuoritinaika()
{
    timespec aika{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &aika);
    return std::chrono::seconds(aika.tv_sec) + std::chrono::nanoseconds(aika.tv_nsec);
}

bool aikaLoppui(const Asetukset& asetukset)
{
    return asetukset.määräaika.hasExpired();
}

QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset)
{
    // Cancelling is checked first, so a reading both cancelled and late ends with Peruttu, which
    // is no Lukuvirhe.
    if (asetukset.keskeytys.peruttu())
        throw Peruttu();
    if (aikaLoppui(asetukset))
        throw Aikaraja();
    // This copy keeps the reader alive until the reading ends.
    const std::shared_ptr<Lukija> lukija = nykyinen();
    return lukija->lue(kuva, asetukset);
}

void asetaLukija(std::shared_ptr<Lukija> lukija)
{
    nykyinen() = lukija ? std::move(lukija) : std::make_shared<TesseractLukija>();
}

QImage luettavaHarmaa(const QImage& kuva)
{
    const QImage harmaa = kuva.convertToFormat(QImage::Format_Grayscale8);
    const qint64 pikseleitä = qint64(harmaa.width()) * harmaa.height();
    if (pikseleitä <= enintäänPikseleitä)
        return harmaa;
    // The square root, because both sides shrink: 4500 × 3000 is 13.5 million pixels, 2.25 times
    // the limit, so each side is divided by 1.5 to give 3000 × 2000. The factor is above 1 here,
    // so its whole part is at least 1.
    const double kerroin = std::sqrt(double(pikseleitä) / double(enintäänPikseleitä));
    // The whole part of the shrink by block means, the rest by Qt on the smaller image.
    const int jako = int(kerroin);
    const QImage karkea = jako >= 2 ? keskiarvoin(harmaa, jako) : harmaa;
    const double loput = kerroin / jako;
    const QSize koko(std::max(1, int(karkea.width() / loput)), std::max(1, int(karkea.height() / loput)));
    if (koko == karkea.size())
        return karkea;
    // Smooth scaling may return another format, hence the conversion back to grey.
    return karkea.scaled(koko, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

QImage tasattuSivu(const QImage& kuva)
{
    return Valontasaus::tasaa(luettavaHarmaa(kuva));
}

int kynnys(const QImage& harmaa, int riviväli)
{
    Sävymäärät määrät{};
    for (int y = 0; y < harmaa.height(); y += std::max(1, riviväli)) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            ++määrät[rivi[x]];
    }
    return kynnys(määrät);
}

int kynnys(const Sävymäärät& määrät, int ylin)
{
    ylin = std::clamp(ylin, 0, 255);
    qint64 kaikki = 0;
    double summa = 0;
    for (int i = 0; i <= ylin; ++i) {
        kaikki += määrät[size_t(i)];
        summa += double(i) * double(määrät[size_t(i)]);
    }
    double taustaSumma = 0, tausta = 0, paras = -1;
    // Stays when there are no two shades to part.
    int tulos = 128;
    // The threshold with the largest variance between the two classes.
    for (int i = 0; i <= ylin; ++i) {
        tausta += double(määrät[size_t(i)]);
        if (tausta == 0)
            continue;
        const double etuala = double(kaikki) - tausta;
        if (etuala == 0)
            break;
        taustaSumma += double(i) * double(määrät[size_t(i)]);
        const double ero = taustaSumma / tausta - (summa - taustaSumma) / etuala;
        // With 10 pixels of shade 50 and 30 of shade 200, i = 50 gives 10 · 30 · 150² = 6 750 000.
        // Every i up to 199 gives the same, and the strict comparison keeps the first, 50.
        const double varianssi = tausta * etuala * ero * ero;
        if (varianssi > paras) {
            paras = varianssi;
            tulos = i;
        }
    }
    return tulos;
}

// Expects one byte per pixel. The picture is taken by value and scanLine() detaches it, so the
// caller's own stays as it was.
QImage mustavalkoinen(QImage harmaa)
{
    const int raja = kynnys(harmaa);
    for (int y = 0; y < harmaa.height(); ++y) {
        uchar* rivi = harmaa.scanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            rivi[x] = rivi[x] <= raja ? 0 : 255;
    }
    return harmaa;
}

QImage mustavalkoinenReunoin(const QImage& kuva, int reunus)
{
    const QImage kaksiväri = mustavalkoinen(kuva.convertToFormat(QImage::Format_Grayscale8));
    QImage tulos(kaksiväri.width() + 2 * reunus, kaksiväri.height() + 2 * reunus, QImage::Format_Grayscale8);
    // Without this check a null picture would come out as a plain white frame.
    if (kaksiväri.isNull() || tulos.isNull())
        return {};
    tulos.fill(255);
    QPainter(&tulos).drawImage(reunus, reunus, kaksiväri);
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
