// What the song window does once its import menu has replaced the song: the
// editor starts afresh on the page already laid out for the new song, and the
// remarks list opens when the song has remarks.

#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/jakaminen/huomautuspainike.h"
#include "Tessivo/jakaminen/tuontivalikko.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace editoritesti;

TEST(Ikkunantuonti, EditoriAlkaaAlustaUudenSivunAsettelullaJaHuomautuksetAukeavat)
{
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* tuonti = ikkuna->findChild<Tuontivalikko*>(QStringLiteral("editori.tuo"));
    auto* huomautukset = ikkuna->findChild<HuomautusPainike*>();
    ASSERT_NE(tuonti, nullptr);
    ASSERT_NE(huomautukset, nullptr);
    EditoriOhjain& ohjain = *ikkuna->ohjain();

    // A song with notes, a selection and the note palette: what an import
    // replaces.
    ikkuna->dokumentti().asetaKappale(kappale({"c4 d4", "e4"}));
    ohjain.näytetty();
    Muokkaustila tila = ohjain.tila();
    tila.valittu = Sävelvalinta{0, 0};
    ohjain.asetaTila(tila);

    // Replacing it is confirmed.
    vastaukset->vastaukset.enqueue(true);
    const Kappale tuotu = kappale({"f4 g4", "a4 h4", "c5"});
    tuonti->tuoKappale(tuotu);
    ASSERT_EQ(ikkuna->dokumentti().kappale().tahdit.size(), 3);
    EXPECT_FALSE(ohjain.tila().valittu.has_value());
    EXPECT_EQ(ohjain.tila().kohdistin, loppu(ikkuna->dokumentti().kappale()))
        << "the cursor stands at the new song's end";
    // The page was laid out for the new song before the state started afresh:
    // keys and clicks find its bars at once.
    EXPECT_EQ(ikkuna->sivu()->nuottisivu().asettelu().tahdit().size(), 3);
    EXPECT_EQ(ohjain.tila().tahtiasettelut.size(), 3);
    EXPECT_FALSE(huomautukset->onAuki());

    // A song with remarks opens the remarks list once the tool bar shows its button.
    Kappale huomautuksin = kappale({"c4"});
    huomautuksin.epävarmuudet = {Epävarmuus{1, QStringLiteral("Tahti on liian pitkä."), Epävarmuus::Lähde::ai}};
    vastaukset->vastaukset.enqueue(true);
    tuonti->tuoKappale(huomautuksin);
    EXPECT_TRUE(QTest::qWaitFor([&] { return huomautukset->onAuki(); }, 60000));
    huomautukset->sulje();
    ikkuna->suljeKysymättä();
}
