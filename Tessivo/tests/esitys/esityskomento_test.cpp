// Opening presentations from the editor window: every use of the command
// opens a window of its own with the song, and the editor's playback stops;
// the presentations end with their song window.

#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "esitystesti.h"
#include "kieli.h"

#include <QAction>
#include <QApplication>
#include <QTest>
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

// A presentation ends with its song: closing the song window (Ctrl+W) closes
// the presentations opened from it, and only those.
TEST(Esityskomento, EsitysSuljetaanKappaleenIkkunanKanssa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* suljettava = app.uusiKappale();
    DokumenttiIkkuna* jäävä = app.uusiKappale();
    suljettava->findChild<QAction*>(QStringLiteral("esitys.avaa"))->trigger();
    jäävä->findChild<QAction*>(QStringLiteral("esitys.avaa"))->trigger();
    ASSERT_EQ(esitykset().size(), 2);

    suljettava->show();
    suljettava->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(suljettava));
    QTest::keyClick(suljettava, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(vastaukset->sulkemiskysymykset.isEmpty()) << "an unchanged song closes without a question";
    const QList<EsitysNakyma*> jäljellä = esitykset();
    ASSERT_EQ(jäljellä.size(), 1);
    EXPECT_EQ(jäljellä.front()->kappaleikkuna(), jäävä);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.ikkunat(), QList<DokumenttiIkkuna*>{jäävä});

    // Also when the window goes without closing.
    delete jäävä;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(esitykset().isEmpty());
}

// A quit cancelled at the question about a changed song leaves every song
// window that is still open with its presentation, and no presentation
// without its window; quitting from a presentation does the same.
TEST(Esityskomento, PeruttuLopetusEiJataEsitystaIlmanKappaletta)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* muutettu = app.uusiKappale();
    DokumenttiIkkuna* toinen = app.uusiKappale();
    DokumenttiIkkuna* uusin = app.uusiKappale();
    Kappale kesken = muutettu->dokumentti().kappale();
    kesken.nimi = QStringLiteral("Kesken");
    muutettu->dokumentti().asetaKappale(kesken);
    for (DokumenttiIkkuna* ikkuna : {muutettu, toinen, uusin})
        ikkuna->findChild<QAction*>(QStringLiteral("esitys.avaa"))->trigger();
    ASSERT_EQ(esitykset().size(), 3);

    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::peru);
    EXPECT_FALSE(app.lopeta());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Kesken")});
    EXPECT_EQ(app.ikkunat(), QList<DokumenttiIkkuna*>{muutettu});
    EXPECT_TRUE(muutettu->isVisible());
    QList<EsitysNakyma*> jäljellä = esitykset();
    ASSERT_EQ(jäljellä.size(), 1);
    EXPECT_EQ(jäljellä.front()->kappaleikkuna(), muutettu);

    // The quit key of the presentation, the question answered: all goes.
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
    jäljellä.front()->findChild<QAction*>(QStringLiteral("esitys.lopetus"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_TRUE(esitykset().isEmpty());
}
