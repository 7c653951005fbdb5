#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/sovellus/kappalesivu.h"
#include "Tessivo/sovellus/lukusivu.h"
#include "Tessivo/sovellus/tiedostot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
Kappale kappale(const char* nimi)
{
    return Sarvutiedosto::lue(lueTiedosto(testikappale(nimi))).kappale;
}

// How many pixels of the image have the colour.
int pikseleitä(const QImage& kuva, QColor väri)
{
    int n = 0;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            n += QColor(kuva.pixel(x, y)).rgb() == väri.rgb();
    return n;
}
} // namespace

TEST(Lukusivu, SovitetaanLeveyteen)
{
    // 88 points of margins; 680 is drawn at 1, wider areas enlarge up to 2.
    EXPECT_EQ(Lukusivu::mittakaava(288), 1.0);
    EXPECT_EQ(Lukusivu::mittakaava(768), 1.0);
    EXPECT_DOUBLE_EQ(Lukusivu::mittakaava(1108), 1.5);
    EXPECT_EQ(Lukusivu::mittakaava(3000), 2.0);
}

TEST(Lukusivu, KorkeusSeuraaKappalettaJaAsetuksia)
{
    TyhjatAsetukset asetukset;
    Lukusivu sivu;
    sivu.asetaKappale(kappale("jaakko-kulta"));
    const int neljä = sivu.korkeusLeveydelle(900);
    sivu.asetaKappale(kappale("tuiki-tuiki-tahtonen"));
    EXPECT_GT(sivu.korkeusLeveydelle(900), neljä);

    // Three bars a line make two lines of the four bars.
    sivu.asetaKappale(kappale("jaakko-kulta"));
    const int neljälläRivillä = sivu.korkeusLeveydelle(900);
    Asetus::aseta(QStringLiteral("asettelu.tahtejaRivilla"), 3);
    EXPECT_GT(sivu.korkeusLeveydelle(900), neljälläRivillä);
}

TEST(Lukusivu, SavelienVaritPiirretaan)
{
    TyhjatAsetukset asetukset;
    Kappalesivu alue;
    alue.resize(900, 700);
    alue.naytaKappale(kappale("jaakko-kulta"));
    const QImage kuva = alue.grab().toImage();
    // Jaakko kulta begins f g a f: blue, black and yellow figures.
    EXPECT_GT(pikseleitä(kuva, QColor(0x009FE3)), 200);
    EXPECT_GT(pikseleitä(kuva, QColor(0xFFED00)), 200);

    // A chord sheet has no note figures.
    alue.naytaKappale(kappale("iltalaulu"));
    EXPECT_EQ(pikseleitä(alue.grab().toImage(), QColor(0x009FE3)), 0);
}

TEST(Lukusivu, PiirtoasetuksenMuutosPiirtaaUudelleen)
{
    TyhjatAsetukset asetukset;
    Kappalesivu alue;
    alue.resize(900, 700);
    alue.naytaKappale(kappale("jaakko-kulta"));
    const int ennen = alue.sivu()->minimumHeight();
    Asetus::aseta(QStringLiteral("asettelu.tahtejaRivilla"), 3);
    EXPECT_GT(alue.sivu()->minimumHeight(), ennen);
}
