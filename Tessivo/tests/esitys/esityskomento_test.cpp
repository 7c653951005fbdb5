// Opening presentations from the editor window: every use of the command
// opens a window of its own with the song, and the editor's playback stops.

#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "esitystesti.h"
#include "kieli.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

QList<EsitysNakyma*> esitykset()
{
    QList<EsitysNakyma*> löydetyt;
    for (QWidget* ikkuna : QApplication::topLevelWidgets())
        if (auto* esitys = qobject_cast<EsitysNakyma*>(ikkuna); esitys && esitys->isVisible())
            löydetyt.append(esitys);
    return löydetyt;
}

} // namespace

TEST(Esityskomento, JokainenKayttoAvaaOmanIkkunan)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    QAction* komento = ikkuna->findChild<QAction*>(QStringLiteral("esitys.avaa"));
    ASSERT_TRUE(komento);
    EXPECT_EQ(komento->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    EditoriToisto* toisto = ikkuna->findChild<EditoriToisto*>();
    ASSERT_TRUE(toisto);
    ikkuna->dokumentti().asetaKappale(esitystesti::laulu(4));
    toisto->aloitaToisto();
    ASSERT_TRUE(toisto->soi());

    komento->trigger();
    komento->trigger();
    const QList<EsitysNakyma*> avatut = esitykset();
    ASSERT_EQ(avatut.size(), 2);
    EXPECT_NE(avatut[0]->pyyntö().id, avatut[1]->pyyntö().id);
    EXPECT_EQ(avatut[0]->pyyntö().kappale, ikkuna->dokumentti().kappale());
    EXPECT_EQ(avatut[0]->pyyntö().alkutahti, toisto->toistonAlkutahti());
    EXPECT_FALSE(toisto->soi());
    for (EsitysNakyma* esitys : avatut)
        esitys->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(esitykset().isEmpty());
}
