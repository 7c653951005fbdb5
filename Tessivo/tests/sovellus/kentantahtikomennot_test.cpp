// Words typed into an open lyrics field stay in the bar they were typed
// under, whatever the command that changes the bars next: adding, inserting,
// removing, cutting, pasting or duplicating bars, a line break, a transposition.
// Each row does what a teacher does in the window: a note of bar 1 clicked
// twice (the note cursor), a click under bar 3, its words typed over without
// Return, then the command from its key, the toolbar or the bar's menu. One
// Undo then takes back the command and leaves the words; a second takes
// back the words. The commands that leave the field open (the palettes'
// buttons take no keys) take the words first too, and Ctrl+Z and
// Ctrl+Shift+Z pressed in the field walk the same steps as the menu.

#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/muokkaus/tahtileike.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/kestovalitsin.h"
#include "Tessivo/tahtitaso/koskettimistoalue.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tahtitaso/savelpaneeli.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tests/tuki/tahtikohdat.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QAbstractButton>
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
    void kumoa() { valikosta("muokkaa.kumoa"); }
    void teeUudelleen() { valikosta("muokkaa.teeUudelleen"); }
    void valikosta(const char* nimi)
    {
        QAction* toiminto = ikkuna->findChild<QAction*>(QString::fromUtf8(nimi));
        ASSERT_TRUE(toiminto && toiminto->isEnabled()) << nimi;
        toiminto->trigger();
        QCoreApplication::processEvents();
    }
    // An item of the toolbar's bar menu from its action, the menu's items
    // brought up to date as its opening does.
    void tahtitoiminnolla(const char* nimi)
    {
        auto* tahdit = osa<QToolButton>(QStringLiteral("editori.tahdit"));
        ASSERT_TRUE(tahdit && tahdit->menu());
        Q_EMIT tahdit->menu()->aboutToShow();
        valikosta(nimi);
    }
    // A key pressed where the keys are: the open field, else the page.
    void paina(Qt::Key avain, Qt::KeyboardModifiers muokkaimet)
    {
        QWidget* kohde = QApplication::focusWidget();
        ASSERT_TRUE(kohde);
        QTest::keyClick(kohde, avain, muokkaimet);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor's state changed as a click beside the page would change it,
    // the field left open.
    void muutaTilaa(const std::function<void(Muokkaustila&)>& muutos)
    {
        Muokkaustila tila = ikkuna->ohjain()->tila();
        muutos(tila);
        ikkuna->ohjain()->asetaTila(tila);
        QCoreApplication::processEvents();
        ASSERT_TRUE(kenttä() && kenttä()->hasFocus());
    }
    // The chord palette shown, its place on beat 1 of bar 1, as a click
    // on a chord name there leaves it.
    void sointupaletilla()
    {
        muutaTilaa([](Muokkaustila& m) {
            m.paneeli = Paneeli::soinnut;
            m.valinta = Paikkavalinta{0, Sointusijoitus{}};
        });
    }
    template <class T>
    T* osa(const QString& nimi = {})
    {
        T* löydetty = ikkuna->findChild<T*>(nimi);
        EXPECT_TRUE(löydetty) << nimi.toStdString();
        return löydetty;
    }
    // A button of a palette, clicked: the palettes take no keys.
    void napsauta(QAbstractButton* nappi)
    {
        ASSERT_TRUE(nappi);
        ASSERT_EQ(nappi->focusPolicy() & Qt::ClickFocus, 0) << "the field keeps the keys";
        QTest::mouseClick(nappi, Qt::LeftButton);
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

TEST_F(KentanTahtikomennot, NappaimetJaValikkoKumoavatKomennonJaSanatOminaAskelinaan)
{
    // Every command that changes the song, the palettes' buttons that leave
    // the field open among them: the words typed are a step before it.
    const struct {
        const char* nimi;
        std::function<void(KentanTahtikomennot&)> toimi;
        int sanojenTahti; // where the typed words are after the command
        std::function<void(Kappale&)> alku = {};
    } rivit[] = {
        {"Repeat Line", [](KentanTahtikomennot& t) { t.valikosta("editori.kertaarivi"); }, 2},
        {"Transpose", [](KentanTahtikomennot& t) { t.valikosta("transponoi.ylos"); }, 2},
        {"Add Track",
         [](KentanTahtikomennot& t) {
             QMenu* raidat = t.osa<QMenu>(QStringLiteral("editori.raidat"));
             ASSERT_TRUE(raidat);
             Q_EMIT raidat->aboutToShow();
             // The items of the last opening go.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             t.valikosta("raita-lisää");
         },
         2},
        {"a note of the palette",
         [](KentanTahtikomennot& t) {
             Koskettimistoalue* k = t.osa<Savelpaneeli>()->koskettimisto();
             ASSERT_TRUE(k);
             std::optional<QRectF> alue;
             for (int midi = 67; !alue && midi < 90; midi += 12)
                 alue = k->koskettimenAlue(midi);
             ASSERT_TRUE(alue);
             QTest::mouseClick(k, Qt::LeftButton, {}, QPointF(alue->center().x(), alue->bottom() - 4).toPoint());
         },
         2},
        {"the palette's rest", [](KentanTahtikomennot& t) { t.napsauta(t.osa<Savelpaneeli>()->tauko()); }, 2},
        {"the palette's length, a note selected",
         [](KentanTahtikomennot& t) {
             t.muutaTilaa([](Muokkaustila& m) { m.valittu = Sävelvalinta{0, 0}; });
             t.napsauta(t.osa<Savelpaneeli>()->kestovalitsin()->nappi(Kesto::puoli));
         },
         2},
        {"the palette's dot, a note selected",
         [](KentanTahtikomennot& t) {
             t.muutaTilaa([](Muokkaustila& m) { m.valittu = Sävelvalinta{0, 0}; });
             t.napsauta(t.osa<Savelpaneeli>()->kestovalitsin()->piste());
         },
         2},
        {"a chord of the palette",
         [](KentanTahtikomennot& t) {
             t.sointupaletilla();
             t.napsauta(t.osa<QAbstractButton>(QStringLiteral("soinnut.juuri.G")));
         },
         2},
        {"the chord palette's delete",
         [](KentanTahtikomennot& t) {
             t.sointupaletilla();
             t.napsauta(t.osa<QAbstractButton>(QStringLiteral("soinnut.poista")));
         },
         2,
         [](Kappale& k) { k.tahdit[0].soinnut.append(Tahdinsointu{0, *sointuMerkistä(QStringLiteral("Am")), {}, {}}); }},
        {"a chord put at the editor's chord place",
         [](KentanTahtikomennot& t) {
             t.muutaTilaa([](Muokkaustila& m) { m.valinta = Paikkavalinta{0, Sointusijoitus{}}; });
             t.ikkuna->ohjain()->sijoitaSointuPaikalle(*sointuMerkistä(QStringLiteral("D")));
         },
         2},
        // The bar commands from their actions: the offscreen platform gives
        // the keys to no widget after a menu.
        {"Paste Over (bar 1)", [](KentanTahtikomennot& t) { t.tahtitoiminnolla("editori.tahdit.liitaKorvaten"); }, 2},
        {"Ctrl+T", [](KentanTahtikomennot& t) { t.paina(Qt::Key_T, Qt::ControlModifier); }, 3},
        {"Cut (bar 1)", [](KentanTahtikomennot& t) { t.tahtitoiminnolla("editori.tahdit.leikkaa"); }, 1},
        {"Duplicate (bar 1)", [](KentanTahtikomennot& t) { t.tahtitoiminnolla("editori.tahdit.monista"); }, 3},
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Repeat Line and the tracks are shown at the full feature level.
    Asetus::aseta(ominaisuustasonAvain, raakaArvo(Ominaisuustaso::kaikki));
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        avaa();
        if (rivi.alku) {
            Kappale k = dokumentti().kappale();
            rivi.alku(k);
            ASSERT_TRUE(dokumentti().asetaKappale(k));
            dokumentti().historia().clear();
        }
        auto* tiedot = new QMimeData;
        tiedot->setData(Tahtileike::tyyppi(), kopioi(dokumentti().kappale(), Tahtiväli{3, 3}).json());
        QApplication::clipboard()->setMimeData(tiedot);
        const Kappale alussa = dokumentti().kappale();
        kirjoitaKolmanteen();

        rivi.toimi(*this);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Kappale jälkeen = dokumentti().kappale();
        EXPECT_FALSE(dokumentti().onKeskeneräistä());
        ASSERT_EQ(dokumentti().historia().count(), 2) << "the words' step, then the command's";
        EXPECT_EQ(sanat(jälkeen, rivi.sanojenTahti), kirjoitetut);

        // The keys, where the teacher presses them: the command goes first,
        // the words stay; then the words; redo brings both, and no more.
        paina(Qt::Key_Z, ctrl);
        const Kappale sanoineenKappale = dokumentti().kappale();
        EXPECT_NE(sanoineenKappale, jälkeen) << "the command is taken back";
        EXPECT_EQ(kuvaus(sanoineenKappale), sanoineen) << "the words stay";
        EXPECT_EQ(sanoineenKappale.raitoja(), alussa.raitoja());
        paina(Qt::Key_Z, ctrl);
        EXPECT_EQ(dokumentti().kappale(), alussa);
        paina(Qt::Key_Z, ctrlShift);
        EXPECT_EQ(dokumentti().kappale(), sanoineenKappale);
        paina(Qt::Key_Z, ctrlShift);
        EXPECT_EQ(dokumentti().kappale(), jälkeen);
        paina(Qt::Key_Z, ctrlShift);
        EXPECT_EQ(dokumentti().kappale(), jälkeen);
        EXPECT_EQ(dokumentti().historia().count(), 2) << "redo made no step";
        EXPECT_FALSE(dokumentti().onKeskeneräistä());

        // The menu takes the same steps back and brings them again.
        kumoa();
        EXPECT_EQ(dokumentti().kappale(), sanoineenKappale);
        kumoa();
        EXPECT_EQ(dokumentti().kappale(), alussa);
        teeUudelleen();
        teeUudelleen();
        EXPECT_EQ(dokumentti().kappale(), jälkeen);
        if (Sanakentta* k = kenttä()) {
            EXPECT_EQ(k->toPlainText(), sanat(jälkeen, k->tahti()));
        }
        sulje();
    }
}
