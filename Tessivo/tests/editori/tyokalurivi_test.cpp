// The editor's toolbar at the window's default width: every item stands on
// the toolbar itself, none behind the "»" button, in Finnish and in English
// (whose labels are often longer), with every optional item shown.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "kieli.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace editoritesti;

TEST(Tyokalurivi, KaikkiKohdatMahtuvatOletusleveyteen)
{
    // A song with a second track, a repeat and a remark shows the track menu,
    // "Poista kertaus" and the remarks button; level "kaikki" shows the rest.
    Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 h4 c5"});
    k.lisääRaita(QStringLiteral("Basso"));
    k.tahdit[0].kertausAlkaa = true;
    k.tahdit[1].kertausLoppuu = 2;
    k.epävarmuudet.append({.tahti = 1, .viesti = QStringLiteral("Tahti 1: liian pitkä")});
    for (const char* kieli : {"fi", "en"}) {
        SCOPED_TRACE(kieli);
        TyhjatAsetukset asetukset;
        Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
        Kielivalinta kielivalinta{QString::fromLatin1(kieli)};
        TessivoApp app;
        DokumenttiIkkuna* ikkuna = app.uusiKappale();
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->dokumentti().asetaKappale(k);
        ikkuna->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(ikkuna->width(), 1100);
        auto* rivi = ikkuna->findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
        ASSERT_NE(rivi, nullptr);
        int näkyviä = 0;
        QString mitat;
        for (QAction* toiminto : rivi->actions()) {
            QWidget* kohta = rivi->widgetForAction(toiminto);
            if (!toiminto->isVisible() || !kohta)
                continue;
            ++näkyviä;
            mitat += QStringLiteral("%1 [%2] %3 %4 px; ").arg(toiminto->objectName(), toiminto->text()).arg(toiminto->icon().isNull()).arg(kohta->sizeHint().width());
            EXPECT_TRUE(kohta->isVisible()) << "behind »: " << toiminto->text().toStdString();
        }
        EXPECT_GE(näkyviä, 12);
        auto* laajennus = rivi->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(laajennus, nullptr);
        EXPECT_FALSE(laajennus->isVisible()) << mitat.toStdString();
        ikkuna->suljeKysymättä();
    }
}
