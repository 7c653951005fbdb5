// Words typed into an open lyrics field stay in the bar they were typed
// under, whatever the command that changes the bars next: adding, inserting,
// removing, cutting, pasting or duplicating bars, a line break, a transposition.
// Each row does what a teacher does in the window: a note of bar 1 clicked
// twice (the note cursor), a click under bar 3, its words typed over without
// Return, then the command from its key, the toolbar or the bar's menu. One
// Undo then takes back the command and leaves the words; a second takes
// back the words.

#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/muokkaus/tahtileike.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tests/tuki/tahtikohdat.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using namespace muokkaustesti;

namespace {

const Tekstit alkuperäinen{"c4:la d4:la e4 f4", "g4 a4 h4 c4", "c4:lu d4:lu e4 f4", "e4:li d4:li c4 c4"};
const QString kirjoitetut = QStringLiteral("yk-si kak-si");
const std::string kolmasSanoin = "c4:yk- d4:si e4:kak- f4:si";
const Tekstit sanoineen{alkuperäinen[0], alkuperäinen[1], kolmasSanoin, alkuperäinen[3]};

struct KentanTahtikomennot : testing::Test {
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna;
    Tahtitaso* taso = nullptr;

    void avaa()
    {
        // The words stay as typed: one syllable under each note.
        Asetus::aseta(Sanojenkieli::tavutusAvain, false);
        ikkuna = app.uusiKappale();
        ASSERT_TRUE(ikkuna);
        ASSERT_TRUE(dokumentti().asetaKappale(kappale(alkuperäinen)));
        dokumentti().historia().clear();
        ikkuna->show();
        ikkuna->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
        taso = ikkuna->findChild<Tahtitaso*>();
        ASSERT_TRUE(taso);
        ASSERT_TRUE(Odotus::kunnes([&] { return taso->kerros(3) != nullptr; }));
    }
    void sulje()
    {
        if (ikkuna)
            ikkuna->suljeKysymättä();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Dokumentti& dokumentti() { return ikkuna->dokumentti(); }
    Sanakentta* kenttä() { return ikkuna->findChild<Sanakentta*>(); }

    QPoint sävelessä(int tahti, int indeksi) { return tahtikohdat::tapahtumassa(*taso, tahti, indeksi); }

    // The teacher's steps before the command: the note cursor after the
    // first note of bar 1, then the words of bar 3 typed over.
    void kirjoitaKolmanteen()
    {
        QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, sävelessä(0, 0));
        QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, sävelessä(0, 0));
        ASSERT_EQ(ikkuna->ohjain()->tila().kohdistin, (Kohdistin{0, 1}));
        QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tahtikohdat::tavuissa(*taso, 2));
        QCoreApplication::processEvents();
        Sanakentta* k = kenttä();
        ASSERT_TRUE(k && k->tahti() == 2 && k->hasFocus());
        ASSERT_EQ(k->toPlainText(), QStringLiteral("lu lu"));
        k->selectAll();
        QTest::keyClicks(k, kirjoitetut);
        ASSERT_TRUE(dokumentti().onKeskeneräistä());
    }

    // Picks the item named `kohta` (its text or object name) of the menu
    // that the next step opens and runs in its own loop.
    QPointer<QTimer> valitseAvautuvasta(const QString& kohta)
    {
        auto* odottaja = new QTimer(ikkuna);
        odottaja->setInterval(0);
        QObject::connect(odottaja, &QTimer::timeout, odottaja, [odottaja, kohta] {
            auto* valikko = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!valikko)
                return;
            odottaja->stop();
            for (QAction* a : valikko->actions())
                if (a->text() == kohta || a->objectName() == kohta) {
                    QTest::mouseClick(valikko, Qt::LeftButton, Qt::NoModifier, valikko->actionGeometry(a).center());
                    return;
                }
            ADD_FAILURE() << "ei kohtaa " << kohta.toStdString();
            valikko->close();
        });
        odottaja->start();
        return odottaja;
    }
    // A right click on a note of a bar: its menu, and the item chosen.
    void tahdinValikosta(int tahti, const QString& kohta)
    {
        const QPointer<QTimer> odottaja = valitseAvautuvasta(kohta);
        const QPoint piste = sävelessä(tahti, 2);
        QContextMenuEvent tapahtuma(QContextMenuEvent::Mouse, piste, taso->mapToGlobal(piste));
        QApplication::sendEvent(taso, &tapahtuma);
        EXPECT_FALSE(odottaja && odottaja->isActive()) << "the menu never opened";
        delete odottaja;
    }
    // The toolbar's bar menu, and one of its items.
    void tahdeista(const char* kohta)
    {
        auto* painike = ikkuna->findChild<QToolButton*>(QStringLiteral("editori.tahdit"));
        ASSERT_TRUE(painike);
        const QPointer<QTimer> odottaja = valitseAvautuvasta(QString::fromLatin1(kohta));
        QTest::mouseClick(painike, Qt::LeftButton);
        EXPECT_FALSE(odottaja && odottaja->isActive()) << "the menu never opened";
        delete odottaja;
    }
    void kumoa()
    {
        QAction* kumoa = ikkuna->findChild<QAction*>(QStringLiteral("muokkaa.kumoa"));
        ASSERT_TRUE(kumoa && kumoa->isEnabled());
        kumoa->trigger();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(KentanTahtikomennot, SanatJaavatTahtiinJossaNeKirjoitettiin)
{
    const struct {
        const char* nimi;
        std::function<void(KentanTahtikomennot&)> toimi;
        Tekstit jälkeen;
        bool kenttäAuki; // the field stays open on its bar, which kept its place
    } rivit[] = {
        {"Ctrl+T",
         [](KentanTahtikomennot& t) { QTest::keyClick(t.ikkuna->windowHandle(), Qt::Key_T, Qt::ControlModifier); },
         {alkuperäinen[0], "", alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"the toolbar's Add Bar",
         [](KentanTahtikomennot& t) {
             QToolBar* rivi = t.ikkuna->findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
             QAction* lisää = t.ikkuna->findChild<QAction*>(QStringLiteral("editori.lisaaTahti"));
             ASSERT_TRUE(rivi && lisää && rivi->widgetForAction(lisää));
             QTest::mouseClick(rivi->widgetForAction(lisää), Qt::LeftButton);
         },
         {alkuperäinen[0], "", alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"the bar's menu: Add a bar after bar 1",
         [](KentanTahtikomennot& t) { t.tahdinValikosta(0, QStringLiteral("Lisää tahti perään")); },
         {alkuperäinen[0], "", alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"the bar's menu: Add a bar after bar 4",
         [](KentanTahtikomennot& t) { t.tahdinValikosta(3, QStringLiteral("Lisää tahti perään")); },
         {alkuperäinen[0], alkuperäinen[1], kolmasSanoin, alkuperäinen[3], ""}, true},
        {"the bar's menu: Delete bar 2",
         [](KentanTahtikomennot& t) { t.tahdinValikosta(1, QStringLiteral("Poista tahti")); },
         {alkuperäinen[0], kolmasSanoin, alkuperäinen[3]}, false},
        {"Bars ▸ Cut (bar 1, the cursor's)",
         [](KentanTahtikomennot& t) { t.tahdeista("editori.tahdit.leikkaa"); },
         {alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"Bars ▸ Paste (after bar 1)",
         [](KentanTahtikomennot& t) { t.tahdeista("editori.tahdit.liita"); },
         {alkuperäinen[0], alkuperäinen[3], alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"Bars ▸ Duplicate (bar 1)",
         [](KentanTahtikomennot& t) { t.tahdeista("editori.tahdit.monista"); },
         {alkuperäinen[0], alkuperäinen[0], alkuperäinen[1], kolmasSanoin, alkuperäinen[3]}, false},
        {"the bar's menu: Delete bar 3, the field's",
         [](KentanTahtikomennot& t) { t.tahdinValikosta(2, QStringLiteral("Poista tahti")); },
         {alkuperäinen[0], alkuperäinen[1], alkuperäinen[3]}, false},
        {"the bar's menu: the line ends at bar 1",
         [](KentanTahtikomennot& t) { t.tahdinValikosta(0, QStringLiteral("Rivi päättyy tähän")); },
         sanoineen, true},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        avaa();
        // A bar on the clipboard for Paste: bar 4 as it is.
        auto* tiedot = new QMimeData;
        tiedot->setData(Tahtileike::tyyppi(), kopioi(dokumentti().kappale(), Tahtiväli{3, 3}).json());
        QApplication::clipboard()->setMimeData(tiedot);
        kirjoitaKolmanteen();

        rivi.toimi(*this);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(kuvaus(dokumentti().kappale()), rivi.jälkeen);
        EXPECT_FALSE(dokumentti().onKeskeneräistä());
        EXPECT_EQ(dokumentti().historia().count(), 2) << "the words' step, then the command's";
        if (rivi.kenttäAuki) {
            ASSERT_TRUE(kenttä());
            EXPECT_EQ(kenttä()->toPlainText(), kirjoitetut);
            EXPECT_EQ(sanat(dokumentti().kappale(), kenttä()->tahti()), kirjoitetut);
        } else {
            EXPECT_EQ(kenttä(), nullptr) << "no field is left on another bar";
        }

        // One Undo: the song as it was, with the words.
        kumoa();
        EXPECT_EQ(kuvaus(dokumentti().kappale()), sanoineen);
        if (Sanakentta* k = kenttä()) {
            EXPECT_EQ(k->toPlainText(), sanat(dokumentti().kappale(), k->tahti()));
        }
        kumoa();
        EXPECT_EQ(kuvaus(dokumentti().kappale()), alkuperäinen);
        sulje();
    }
}
