// The two ways to a length with a note selected, in the song window: a length
// key sets the length of the next notes only; the note palette's length
// buttons set it and the selected note's length too, the length already
// shown included.
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tests/tuki/joutilaisuus.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/kestovalitsin.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace muokkaustesti;

TEST(Pituusvalinta, NappainMuuttaaSyotonPituudenPalettiMyosValitunSavelen)
{
    TessivoApp app;
    SarvuDokumentti arvo;
    arvo.tiedosto.kappale = kappale({"c4 d4 e4 f4"});
    auto* ikkuna = new DokumenttiIkkuna(app, new Dokumentti(arvo));
    ikkuna->show();
    ikkuna->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
    odotaJoutilaisuutta();
    EditoriOhjain& ohjain = *ikkuna->ohjain();
    Muokkaustila tila = ohjain.tila();
    tila.valittu = Sävelvalinta{0, 1};
    ohjain.asetaTila(tila);
    auto* kestot = ikkuna->findChild<Kestovalitsin*>();
    ASSERT_TRUE(kestot && kestot->isVisible());
    const auto tahti = [&] { return kuvaus(ikkuna->dokumentti().kappale()).front(); };
    const int vaiheita = ikkuna->dokumentti().historia().count();

    struct Rivi {
        const char* nimi;
        std::function<void()> toimi;
        Kesto syöttö;
        std::string tahti;
    };
    const QList<Rivi> rivit{
        {"näppäin 2", [&] { QTest::keyClick(ikkuna->windowHandle(), '2'); }, Kesto::puoli, "c4 d4 e4 f4"},
        {"paletin kahdeksasosa", [&] { QTest::mouseClick(kestot->nappi(Kesto::kahdeksasosa), Qt::LeftButton); },
         Kesto::kahdeksasosa, "c4 d8 r8 e4 f4"},
        {"näppäin 1", [&] { QTest::keyClick(ikkuna->windowHandle(), '1'); }, Kesto::koko, "c4 d8 r8 e4 f4"},
        {"paletin jo näkyvä koko", [&] { QTest::mouseClick(kestot->nappi(Kesto::koko), Qt::LeftButton); },
         Kesto::koko, "c4 d1 e4 f4"},
        {"paletin neljäsosa", [&] { QTest::mouseClick(kestot->nappi(Kesto::neljäsosa), Qt::LeftButton); },
         Kesto::neljäsosa, "c4 d4 e4 f4"},
    };
    for (const Rivi& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        rivi.toimi();
        odotaJoutilaisuutta();
        EXPECT_EQ(ohjain.tila().asetukset.kesto, rivi.syöttö);
        EXPECT_EQ(tahti(), rivi.tahti);
        EXPECT_EQ(ohjain.tila().valittu, (Sävelvalinta{0, 1}));
    }
    // Three palette changes of the note, each one undo step: the button of
    // the length a key had chosen acts too.
    EXPECT_EQ(ikkuna->dokumentti().historia().count(), vaiheita + 3);
    ikkuna->suljeKysymättä();
}
