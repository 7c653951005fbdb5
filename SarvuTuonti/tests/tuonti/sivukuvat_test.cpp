#include "SarvuTuonti/tuonti/sivukuvat.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "pdftesti.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray kuvatiedosto(const QImage& kuva, const char* muoto,
                        QImageIOHandler::Transformations kääntö = QImageIOHandler::TransformationNone)
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QImageWriter kirjoitin(&puskuri, muoto);
    kirjoitin.setTransformation(kääntö);
    EXPECT_TRUE(kirjoitin.write(kuva)) << kirjoitin.errorString().toStdString();
    return tavut;
}

TEST(Sivukuvat, PdfSivutKuviksi)
{
    const QString pdfTyyppi = QStringLiteral("application/pdf");
    struct Tapaus {
        const char* nimi;
        int sivuja;
        QSizeF koko;
        int kuvia;
        QSize kuvanKoko;
    } tapaukset[] = {
        {"eleven pages give ten", 11, {600, 60}, 10, {2000, 200}},
        {"three pages", 3, {300, 30}, 3, {2000, 200}},
        {"A4", 1, {595, 842}, 1, {2000, 2830}},
        {"letter", 1, {612, 792}, 1, {2000, 2588}},
        {"absurdly tall page skipped", 1, {1, 14400}, 0, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QList<QImage> kuvat = Nuottikuva::kuvat(Pdftesti::sivuin(t.sivuja, t.koko), pdfTyyppi);
        ASSERT_EQ(kuvat.size(), t.kuvia);
        for (const QImage& kuva : kuvat) {
            EXPECT_EQ(kuva.size(), t.kuvanKoko);
            EXPECT_EQ(kuva.format(), QImage::Format_RGBA8888_Premultiplied);
            // The paper is opaque white.
            EXPECT_EQ(kuva.pixel(kuva.width() - 1, kuva.height() - 1), qRgb(255, 255, 255));
        }
    }
    EXPECT_TRUE(Nuottikuva::kuvat("%PDF-1.4 ei oikeasti", pdfTyyppi).isEmpty());
}

TEST(Sivukuvat, Valokuvat)
{
    QImage vaaka(40, 20, QImage::Format_ARGB32);
    vaaka.fill(Qt::transparent);
    // A portrait photo stored sideways with its orientation tag is turned upright.
    const QList<QImage> käännetty =
        Nuottikuva::kuvat(kuvatiedosto(vaaka.convertToFormat(QImage::Format_RGB32), "jpeg",
                                       QImageIOHandler::TransformationRotate90),
                          QStringLiteral("image/jpeg"));
    ASSERT_EQ(käännetty.size(), 1);
    EXPECT_EQ(käännetty[0].size(), QSize(20, 40));
    // Transparency stays.
    const QList<QImage> png = Nuottikuva::kuvat(kuvatiedosto(vaaka, "png"), QStringLiteral("image/png"));
    ASSERT_EQ(png.size(), 1);
    EXPECT_EQ(qAlpha(png[0].pixel(0, 0)), 0);
    EXPECT_TRUE(Nuottikuva::kuvat("ei kuva", QStringLiteral("image/jpeg")).isEmpty());
    EXPECT_TRUE(Nuottikuva::kuvat(QByteArray(), QStringLiteral("image/png")).isEmpty());
}

TEST(Sivukuvat, PdfinSivutEnintaanKuvabudjetinVerranSivuKerrallaan)
{
    const QString pdfTyyppi = QStringLiteral("application/pdf");
    // Ten tall pages, each within the page limit (2000 × 10 000 pixels):
    // together 200 million pixels, far above what all pages may take.
    const QByteArray pitkät = Pdftesti::sivuin(10, {100, 500});
    std::vector<QSize> koot;
    Nuottikuva::käySivut(pitkät, pdfTyyppi, [&](const QImage& sivu) { koot.push_back(sivu.size()); });
    ASSERT_EQ(koot.size(), size_t(Nuottikuva::enintäänPikseleitäYhteensä / (2000 * 10000)));
    for (const QSize& koko : koot)
        EXPECT_EQ(koko, QSize(2000, 10000));

    struct Tapaus {
        const char* nimi;
        Nuottikuva::Sivurajat rajat;
        int sivuja;
    } tapaukset[] = {
        // Pages of 600 × 60 points: 2000 × 200 = 400 000 pixels each.
        {"within every limit", {.sivuja = 10, .pikseleitäSivulla = 400'000, .pikseleitäYhteensä = 4'000'000}, 10},
        {"the total ends after three", {.sivuja = 10, .pikseleitäSivulla = 400'000, .pikseleitäYhteensä = 1'500'000}, 3},
        {"a page above the page limit", {.sivuja = 10, .pikseleitäSivulla = 399'999, .pikseleitäYhteensä = 4'000'000}, 0},
        {"the page count", {.sivuja = 4, .pikseleitäSivulla = 400'000, .pikseleitäYhteensä = 4'000'000}, 4},
    };
    const QByteArray matalat = Pdftesti::sivuin(10, {600, 60});
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        int sivuja = 0;
        Nuottikuva::käySivut(matalat, pdfTyyppi, [&](const QImage&) { ++sivuja; }, t.rajat);
        EXPECT_EQ(sivuja, t.sivuja);
        EXPECT_EQ(Nuottikuva::kuvat(matalat, pdfTyyppi, t.rajat).size(), t.sivuja);
    }

    // A photo counts against the same limits.
    QImage kuva(40, 20, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    EXPECT_EQ(Nuottikuva::kuvat(kuvatiedosto(kuva, "png"), QStringLiteral("image/png"),
                                {.pikseleitäSivulla = 800, .pikseleitäYhteensä = 799})
                  .size(),
              0);
}

// A reader that shrinks a page anyway has a large photo read at a half, a
// quarter or an eighth, never below the size it reads, upright and in its
// proportions: a JPEG by its decoder, a PNG shrunk at once after decoding,
// its colours and transparency kept. A smaller photo and a PDF page stay as
// they are.
TEST(Sivukuvat, SuuriValokuvaLuetaanPienempana)
{
    QImage vaaka(4000, 2000, QImage::Format_RGB32);
    vaaka.fill(Qt::white);
    const Nuottikuva::Sivurajat rajat{.pikseleitäLuettaessa = 2'000'000};
    const QList<QImage> käännetty = Nuottikuva::kuvat(
        kuvatiedosto(vaaka, "jpeg", QImageIOHandler::TransformationRotate90), QStringLiteral("image/jpeg"), rajat);
    ASSERT_EQ(käännetty.size(), 1);
    EXPECT_EQ(käännetty[0].size(), QSize(1000, 2000));
    struct {
        const char* muoto;
        qint64 pikseleitä;
        QSize koko;
    } tapaukset[] = {
        {"jpeg", 2'000'001, QSize(4000, 2000)},
        {"jpeg", 500'000, QSize(1000, 500)},
        {"jpeg", 1, QSize(500, 250)},
        {"png", 2'000'001, QSize(4000, 2000)},
        {"png", 2'000'000, QSize(2000, 1000)},
        {"png", 1, QSize(500, 250)},
        {"bmp", 500'000, QSize(1000, 500)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.muoto + std::to_string(t.pikseleitä));
        const QList<QImage> kuvat = Nuottikuva::kuvat(kuvatiedosto(vaaka, t.muoto), QStringLiteral("image/") + t.muoto,
                                                      {.pikseleitäLuettaessa = t.pikseleitä});
        ASSERT_EQ(kuvat.size(), 1);
        EXPECT_EQ(kuvat[0].size(), t.koko);
    }
    // Each block keeps the mean of its colours and of its cover: a picture
    // of red and half-transparent blue columns one pixel wide turns purple
    // and three-quarters opaque.
    QImage raidat(4000, 2000, QImage::Format_ARGB32);
    for (int y = 0; y < raidat.height(); ++y)
        for (int x = 0; x < raidat.width(); ++x)
            raidat.setPixel(x, y, x % 2 ? qRgba(0, 0, 255, 128) : qRgba(255, 0, 0, 255));
    const QList<QImage> sekoitettu =
        Nuottikuva::kuvat(kuvatiedosto(raidat, "png"), QStringLiteral("image/png"), rajat);
    ASSERT_EQ(sekoitettu.size(), 1);
    ASSERT_EQ(sekoitettu[0].size(), QSize(2000, 1000));
    const QColor väri = sekoitettu[0].pixelColor(700, 300);
    EXPECT_NEAR(väri.alpha(), 192, 2);
    EXPECT_NEAR(väri.red(), 170, 3);  // 255 of the 192 that cover it
    EXPECT_NEAR(väri.blue(), 85, 3);
    EXPECT_EQ(väri.green(), 0);
    const QList<QImage> sivu = Nuottikuva::kuvat(Pdftesti::sivuin(1, {595, 842}), QStringLiteral("application/pdf"), rajat);
    ASSERT_EQ(sivu.size(), 1);
    EXPECT_EQ(sivu[0].width(), Nuottikuva::sivunLeveys);
}

// A drawing is refused with its kind named as it is found: by its content
// first, then by its declared type.
TEST(Sivukuvat, PiirroksenLajiNimetaan)
{
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\nnewpath 0 0 moveto 100 100 lineto stroke\n";
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='5' height='5'/></svg>";
    struct Tapaus {
        const char* nimi;
        QByteArray tavut;
        const char* tyyppi;
        const char* laji; // none for a picture that is not a drawing
    } tapaukset[] = {
        {"EPS, declared so", eps, "image/x-eps", "EPS"},
        {"EPS, declared as nothing", eps, "application/octet-stream", "EPS"},
        {"EPS, declared as a PNG", eps, "image/png", "EPS"},
        {"SVG", svg, "image/svg+xml", "SVG"},
        {"SVG, declared as a JPEG", svg, "image/jpeg", "SVG"},
        {"PNG, declared as an SVG", kuvatiedosto(QImage(4, 4, QImage::Format_RGB32), "png"), "image/svg+xml", nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<QByteArray> muoto = Nuottikuva::piirrosmuoto(t.tavut, QString::fromLatin1(t.tyyppi));
        ASSERT_EQ(muoto.has_value(), t.laji != nullptr);
        if (!muoto)
            continue;
        EXPECT_EQ(Nuottikuva::piirrosvirhe(*muoto).viesti(),
                  QStringLiteral("Kuva on piirros (%1), eikä sitä voi tunnistaa.").arg(QLatin1String(t.laji)));
    }
}

TEST(Sivukuvat, Otsakenimi)
{
    EXPECT_EQ(Nuottikuva::otsakenimi(QStringLiteral("nuottiä_1.jpg")), QStringLiteral("nuotti_1.jpg"));
    EXPECT_EQ(Nuottikuva::otsakenimi(QString(130, u'a')), QString(120, u'a'));
    EXPECT_EQ(Nuottikuva::otsakenimi(QStringLiteral("äöå")), QString());
    EXPECT_EQ(Nuottikuva::otsakenimi(QStringLiteral("a\r\nX-Avain: b.jpg")), QStringLiteral("aX-Avain: b.jpg"));
}

} // namespace
