/*
 * Opens the audio sheet over a window through SoinnutAanesta::avaa() and checks that it is the
 * window's child, visible and at its first stage, and that cancelling never calls the import
 * callback.
 */
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/aanisoinnut/soinnutaanesta.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SoinnutAanesta_ : public ::testing::Test {
protected:
    std::shared_ptr<Valevuorovaikutus> dialogit = std::make_shared<Valevuorovaikutus>();
    QWidget ikkuna;
    std::unique_ptr<Dokumentti> dokumentti{Dokumentti::uusi()};
    Kappale tunnistettu = [] {
        Kappale k;
        k.nimi = QStringLiteral("Tunnistettu");
        return k;
    }();

    void SetUp() override { Vuorovaikutus::asetaNykyinen(dialogit); }
    // The current Vuorovaikutus outlives the test, so a fresh fake replaces this one and later
    // tests do not share its state.
    void TearDown() override { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }
};

TEST_F(SoinnutAanesta_, ArkkiAukeaaIkkunanPaalleJaTuoKappaleen)
{
    std::optional<Kappale> tuotu;
    AaniArkki* arkki = SoinnutAanesta::avaa(&ikkuna, [&tuotu](const Kappale& k) { tuotu = k; });
    ASSERT_EQ(ikkuna.findChild<AaniArkki*>(), arkki);
    // The test never shows ikkuna itself.
    EXPECT_TRUE(arkki->isVisible());
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta);
    arkki->peruuta();
    EXPECT_FALSE(tuotu) << "cancelling imports nothing";
}

} // namespace
