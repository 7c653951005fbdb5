#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/aanisoinnut/soinnutaanesta.h"
#include "Tessivo/sovellus/dokumentti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QAction>
#include <QMenu>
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
    void TearDown() override { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }
};

TEST_F(SoinnutAanesta_, TyhjaKappaleKorvataanKysymatta)
{
    EXPECT_TRUE(SoinnutAanesta::korvaa(&ikkuna, *dokumentti, tunnistettu));
    EXPECT_TRUE(dialogit->kysymykset.isEmpty());
    EXPECT_EQ(dokumentti->kappale().nimi, QStringLiteral("Tunnistettu"));
    dokumentti->historia().undo();
    EXPECT_TRUE(dokumentti->kappale().nimi.isEmpty()) << "one undoable step";
}

TEST_F(SoinnutAanesta_, KappaleJossaOnSisaltoaKorvataanVainLuvalla)
{
    Kappale oma = dokumentti->kappale();
    oma.nimi = QStringLiteral("Oma laulu");
    dokumentti->asetaKappale(oma);

    EXPECT_FALSE(SoinnutAanesta::korvaa(&ikkuna, *dokumentti, tunnistettu));
    EXPECT_EQ(dialogit->kysymykset.size(), 1);
    EXPECT_EQ(dokumentti->kappale().nimi, QStringLiteral("Oma laulu"));

    dialogit->vastaukset.enqueue(true);
    EXPECT_TRUE(SoinnutAanesta::korvaa(&ikkuna, *dokumentti, tunnistettu));
    EXPECT_EQ(dokumentti->kappale().nimi, QStringLiteral("Tunnistettu"));
}

TEST_F(SoinnutAanesta_, KomentoNakyyKaikillaOminaisuuksillaJaAvaaArkin)
{
    QMenu valikko;
    QAction* komento = SoinnutAanesta::lisääKomento(&valikko, &ikkuna, *dokumentti);
    EXPECT_EQ(komento->objectName(), QStringLiteral("tiedosto.soinnutAanesta"));
    EXPECT_FALSE(komento->isVisible()) << "the basic level hides it";
    Asetus::aseta(ominaisuustasonAvain, raakaArvo(Ominaisuustaso::kaikki));
    Q_EMIT valikko.aboutToShow();
    Asetus::poista(ominaisuustasonAvain);
    EXPECT_TRUE(komento->isVisible());
    komento->trigger();
    auto* arkki = ikkuna.findChild<AaniArkki*>();
    ASSERT_NE(arkki, nullptr);
    EXPECT_TRUE(arkki->isVisible());
    EXPECT_EQ(arkki->vaihe(), AaniArkki::Vaihe::valinta);
    arkki->peruuta();
}

} // namespace
