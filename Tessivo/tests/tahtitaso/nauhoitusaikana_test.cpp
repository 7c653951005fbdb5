// While a MIDI take runs in an editor window its overlay stands in place of
// the palettes, and the transpose commands find no action.

#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/palettialue.h"
#include "Tessivo/tahtitaso/transponointi.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(NauhoitusAikana, PaletitJaTransponointiVaistyvat)
{
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    ikkuna->show();
    QCoreApplication::processEvents(); // the area finds the window's recorder
    auto* paletit = ikkuna->findChild<Palettialue*>();
    auto* transponointi = ikkuna->findChild<Transponointi*>();
    auto* nauhoitus = ikkuna->findChild<EditoriNauhoitus*>();
    ASSERT_TRUE(paletit && transponointi && nauhoitus);
    EXPECT_FALSE(paletit->isHidden());
    EXPECT_TRUE(transponointi->toiminto());

    nauhoitus->aloitaNauhoitus({.tempo = 120, .esisyöttö = false, .metronomi = false});
    ASSERT_TRUE(nauhoitus->nauhoittaa());
    EXPECT_TRUE(paletit->isHidden());
    EXPECT_FALSE(transponointi->toiminto());
    const Kappale ennen = ikkuna->dokumentti().kappale();
    ikkuna->findChild<QAction*>(QStringLiteral("transponoi.ylos"))->trigger();
    EXPECT_EQ(ikkuna->dokumentti().kappale(), ennen);

    nauhoitus->lopetaNauhoitus();
    EXPECT_FALSE(paletit->isHidden());
    EXPECT_TRUE(transponointi->toiminto());
    ikkuna->suljeKysymättä();
}

// The shortcuts act with the Edit menu closed: their enabled state follows a
// recording as it starts and ends, not only when the menu opens (a menu
// opened during a take used to leave them disabled afterwards).
TEST(NauhoitusAikana, TransponoinninTilaSeuraaIlmanValikkoa)
{
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    ikkuna->show();
    QCoreApplication::processEvents();
    auto* nauhoitus = ikkuna->findChild<EditoriNauhoitus*>();
    QAction* ylös = ikkuna->findChild<QAction*>(QStringLiteral("transponoi.ylos"));
    QAction* alas = ikkuna->findChild<QAction*>(QStringLiteral("transponoi.alas"));
    ASSERT_TRUE(nauhoitus && ylös && alas);
    auto* valikko = qobject_cast<QMenu*>(ylös->parent());
    ASSERT_TRUE(valikko);
    EXPECT_TRUE(ylös->isEnabled());

    nauhoitus->aloitaNauhoitus({.tempo = 120, .esisyöttö = false, .metronomi = false});
    EXPECT_FALSE(ylös->isEnabled());
    EXPECT_FALSE(alas->isEnabled());
    Q_EMIT valikko->aboutToShow(); // the menu looked at during the take
    nauhoitus->lopetaNauhoitus();
    EXPECT_TRUE(ylös->isEnabled());
    EXPECT_TRUE(alas->isEnabled());
    ikkuna->suljeKysymättä();
}
