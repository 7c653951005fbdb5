#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/perusta/asetustenkirjoitus.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "odotus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AsetustenKirjoitus : public ::testing::Test {
protected:
    std::shared_ptr<Valevuorovaikutus> vale = std::make_shared<Valevuorovaikutus>();
    QTemporaryDir kansio;
    QObject vastaanottaja;

    void SetUp() override { Vuorovaikutus::asetaNykyinen(vale); }
    void TearDown() override { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }

    void kirjoita(const QString& polku, const QByteArray& tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
    }
};

} // namespace

// A settings file with a note line in it is told as a file that could not be
// read whole, with its path and where the user's file is kept, never as a
// full disk; its values are kept, in use and in a fresh file.
TEST_F(AsetustenKirjoitus, LukukelvotonTiedostoKerrotaanSellaisena)
{
    const QString polku = kansio.filePath(QStringLiteral("Tessivo.conf"));
    const QByteArray alkuperäinen = "# muistiinpano\n[General]\ntempo=132\n";
    kirjoita(polku, alkuperäinen);
    QSettingsAsetusvarasto varasto(polku);
    kerroAsetustenKirjoitusvirheistä(varasto, &vastaanottaja);
    ASSERT_TRUE(Odotus::kunnes([&] { return !vale->ilmoitukset.isEmpty(); }));
    ASSERT_TRUE(varasto.lukuvirhe());
    const QString talteen = varasto.lukuvirhe()->talteen;
    const Ilmoitus ilmoitus = vale->ilmoitukset.at(0);
    EXPECT_EQ(ilmoitus.viesti, QStringLiteral("Asetustiedostoa ei voitu lukea kokonaan."));
    EXPECT_EQ(ilmoitus.ohje, QStringLiteral("Tessivo käyttää niitä asetuksia, jotka tiedostosta voitiin lukea, ja tallensi ne uuteen tiedostoon. Alkuperäinen tiedosto on tallessa nimellä %1.")
                                 .arg(talteen));
    EXPECT_EQ(ilmoitus.tiedosto, polku);
    QFile kopio(talteen);
    ASSERT_TRUE(kopio.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopio.readAll(), alkuperäinen);

    // A change made afterwards lasts, and nothing more is told.
    varasto.aseta(QStringLiteral("tuloste.opaste"), true);
    EXPECT_TRUE(varasto.synkronoi());
    QCoreApplication::processEvents();
    EXPECT_EQ(vale->ilmoitukset.size(), 1);
    QSettingsAsetusvarasto luettu(polku);
    EXPECT_FALSE(luettu.lukuvirhe());
    EXPECT_EQ(luettu.arvo(QStringLiteral("tempo")).toInt(), 132);
    EXPECT_EQ(luettu.arvo(QStringLiteral("tuloste.opaste")).toString(), QStringLiteral("true"));
}

// Settings that cannot be written are told once a run, with the true cause.
TEST_F(AsetustenKirjoitus, KirjoitusvirheKerrotaanKerran)
{
    // A file stands where the settings' folder should be.
    const QString este = kansio.filePath(QStringLiteral("este"));
    kirjoita(este, "x");
    QSettingsAsetusvarasto varasto(este + QStringLiteral("/Tessivo.conf"));
    kerroAsetustenKirjoitusvirheistä(varasto, &vastaanottaja);
    for (int kerta = 0; kerta < 2; ++kerta) {
        varasto.aseta(QStringLiteral("tempo"), 90 + kerta);
        EXPECT_FALSE(varasto.synkronoi());
    }
    ASSERT_TRUE(Odotus::kunnes([&] { return !vale->ilmoitukset.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(vale->ilmoitukset.size(), 1);
    EXPECT_EQ(vale->ilmoitukset.at(0).viesti, QStringLiteral("Asetuksia ei voitu tallentaa."));
    EXPECT_TRUE(vale->ilmoitukset.at(0).ohje->startsWith(QStringLiteral("Kansiota %1 ei ole.").arg(este)))
        << vale->ilmoitukset.at(0).ohje->toStdString();
    EXPECT_EQ(varasto.arvo(QStringLiteral("tempo")).toInt(), 91);
}
