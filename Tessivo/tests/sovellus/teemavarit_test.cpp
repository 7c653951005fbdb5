/*
 * Checks that the theme colours follow the lightness of the palette, and that a song page repaints
 * itself in them. The first test calls the colour functions with a light and a dark palette and
 * compares the results with fixed values. The second draws a page into an image under each palette
 * and compares single pixels with what the same functions return.
 */
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/sovellus/kappalesivu.h"
#include "Tessivo/sovellus/teemavarit.h"
#include "Tessivo/sovellus/tiedostot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QPalette paletti(QColor ikkuna, QColor teksti)
{
    QPalette p;
    p.setColor(QPalette::Window, ikkuna);
    p.setColor(QPalette::WindowText, teksti);
    return p;
}

const QPalette vaalea = paletti(QColor(0xEF, 0xEF, 0xEF), Qt::black);
const QPalette tumma = paletti(QColor(0x2D, 0x2D, 0x2D), QColor(0xEE, 0xEE, 0xEE));

} // namespace

TEST(Teemavarit, VaaleaJaTummaPaletti)
{
    using namespace Teemavarit;
    // The expected values carry no alpha byte. QColor::fromRgb ignores alpha and gives an opaque
    // colour, so 0xF6EFE2 equals an opaque result.
    struct Tapaus {
        QColor (*väri)(const QPalette&);
        QRgb vaalea, tumma;
    };
    const QList<Tapaus> tapaukset{
        {taustaYlä, 0xF6EFE2, 0x2B251F}, {taustaAla, 0xE6DAC4, 0x1C1814}, {paneeli, 0xF5EDDF, 0x2A241E},
        {paperi, 0xFDFAF3, 0xF4EEE2},    {korostus, 0x1565C0, 0x1565C0},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(t.väri(vaalea), QColor::fromRgb(t.vaalea));
        EXPECT_EQ(t.väri(tumma), QColor::fromRgb(t.tumma));
        EXPECT_EQ(t.väri(tumma).alpha(), 255);
    }
    EXPECT_FALSE(onTumma(vaalea));
    EXPECT_TRUE(onTumma(tumma));
    // Neither lighter nor darker than its text counts as light.
    EXPECT_FALSE(onTumma(paletti(Qt::gray, Qt::gray)));
}

TEST(Teemavarit, SivuPiirtyyUudelleenKunPalettiVaihtuu)
{
    TyhjatAsetukset asetukset;
    Kappalesivu sivu;
    sivu.resize(900, 600);
    sivu.naytaKappale(Sarvutiedosto::lue(lueTiedosto(testikappale("iltalaulu"))).kappale);
    sivu.setPalette(vaalea);
    const QImage ennen = sivu.grab().toImage();
    // The top edge is the background gradient; the page's paper below it stays light.
    EXPECT_EQ(QColor(ennen.pixel(2, 2)).rgb(), Teemavarit::taustaYlä(vaalea).rgb());
    EXPECT_EQ(QColor(ennen.pixel(40, 40)).rgb(), Teemavarit::paperi(vaalea).rgb());

    // Nothing but the palette changes between the two images, so a page that kept its earlier
    // colours would fail here.
    sivu.setPalette(tumma);
    const QImage jälkeen = sivu.grab().toImage();
    EXPECT_EQ(QColor(jälkeen.pixel(2, 2)).rgb(), Teemavarit::taustaYlä(tumma).rgb());
    EXPECT_EQ(QColor(jälkeen.pixel(40, 40)).rgb(), Teemavarit::paperi(tumma).rgb());
}
