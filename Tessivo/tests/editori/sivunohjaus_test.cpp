/*
 * Drives a whole document window with simulated keys, clicks and events, and checks that the page,
 * the song, the undo history and the controller's state stay in step. Each test starts its own
 * application and opens a new song, which begins in the chord panel, so tests that enter notes
 * press M first. One helper looks for the cursor in the painted pixels, the other works out from
 * the layout and the scroll position whether its mark is in view.
 */
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/kohdistinalue.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// Pixels of the page in the accent colour: the cursor, selection or chord place.
int korostuspisteitä(Kappalesivu& sivu)
{
    // In RGB32 every pixel reads as fully opaque, as does the colour from rgb(), so the two can be
    // compared directly. Blended edge pixels do not match, which is why the tests ask only for
    // more than zero.
    const QImage kuva = sivu.sivu()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb korostus = Teemavarit::korostus(sivu.palette()).rgb();
    int n = 0;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            n += kuva.pixel(x, y) == korostus;
    return n;
}

// The cursor's mark lies inside the visible part of the page.
bool kohdistinNakyy(DokumenttiIkkuna& ikkuna)
{
    const Kappalesivu& sivu = *ikkuna.sivu();
    const Nuottisivu& nuottisivu = sivu.nuottisivu();
    const std::optional<Kohdistinalue> merkki = kohdistinalue(nuottisivu.asettelu(), ikkuna.ohjain()->tila());
    // Without a mark in the layout there is nothing to see, so the answer is no.
    if (!merkki)
        return false;
    const double s = nuottisivu.mittakaava;
    // Only the mark's own coordinate is scaled; the margin and the start of the music are added as
    // they are. At scale 2 a mark whose top is 50 lies 100 below the start of the music.
    const double ylä = Kappalesivu::reunus + nuottisivu.nuottienY() + merkki->alue.top() * s;
    const double ala = Kappalesivu::reunus + nuottisivu.nuottienY() + merkki->alue.bottom() * s;
    const int näkyvä = sivu.verticalScrollBar()->value();
    // The mark must fit entirely: with the scroll bar at 300 and a viewport 400 high, it has to
    // lie between 300 and 700.
    return ylä >= näkyvä && ala <= näkyvä + sivu.viewport()->height();
}

} // namespace

TEST(Sivunohjaus, UudenKappaleenSivullaKirjoitetaanSavelia)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    Kappalesivu* sivu = ikkuna->sivu();
    Dokumentti& dokumentti = ikkuna->dokumentti();
    // The page has the focus from the start, so typing needs no click first.
    EXPECT_EQ(ikkuna->focusWidget(), sivu);
    // A new chord sheet shows its first chord place.
    EXPECT_EQ(ikkuna->ohjain()->tila().paneeli, Paneeli::soinnut);
    EXPECT_GT(korostuspisteitä(*sivu), 0);

    // The m switches from chords to notes and the other four letters enter notes. The history
    // holds four steps afterwards, so changing the panel is not an undo step.
    QTest::keyClicks(sivu, QStringLiteral("mcdec"));
    EXPECT_EQ(kuvaus(dokumentti.kappale()).front(), "c4 d4 e4 c4");
    EXPECT_EQ(dokumentti.kappale().laji, Kappalelaji::sarvu);
    EXPECT_EQ(dokumentti.historia().count(), 4);
    // The page shows the song at once, with the cursor after the fourth note.
    EXPECT_EQ(sivu->nuottisivu().kappale.tahdit, dokumentti.kappale().tahdit);
    EXPECT_EQ(ikkuna->ohjain()->tila().kohdistin, (Kohdistin{0, 4}));
    const int kohdistimessa = korostuspisteitä(*sivu);
    EXPECT_GT(kohdistimessa, 0);

    // Left moves the cursor from 4 to 3, and Backspace then removes the note before it, e4 at
    // index 2, leaving the cursor at 2.
    QTest::keyClick(sivu, Qt::Key_Left);
    QTest::keyClick(sivu, Qt::Key_Backspace);
    EXPECT_EQ(kuvaus(dokumentti.kappale()).front(), "c4 d4 c4");
    EXPECT_EQ(ikkuna->ohjain()->tila().kohdistin, (Kohdistin{0, 2}));
    // Plus writes nothing by itself; it raises the next note, which F enters at index 2.
    QTest::keyClick(sivu, Qt::Key_Plus);
    QTest::keyClick(sivu, Qt::Key_F);
    EXPECT_EQ(dokumentti.kappale().tahdit.at(0).tapahtumat.at(2).sävel()->etumerkki, Etumerkki::ylennys);
    QTest::keyClick(sivu, Qt::Key_Space);
    // Four notes, the deletion, the F and the space make seven. Left and Plus add no step.
    EXPECT_EQ(dokumentti.historia().count(), 7);

    // Two steps back remove the space and the F, which leaves the song as it was after the
    // deletion.
    dokumentti.historia().undo();
    dokumentti.historia().undo();
    EXPECT_EQ(kuvaus(dokumentti.kappale()).front(), "c4 d4 c4");
    EXPECT_EQ(sivu->nuottisivu().kappale.tahdit, dokumentti.kappale().tahdit);
}

TEST(Sivunohjaus, SivuSeuraaKohdistintaPitkassaKappaleessa)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    Kappalesivu* sivu = ikkuna->sivu();
    // A low page makes sure that the song needs scrolling.
    sivu->resize(700, 400);
    QTest::keyClick(sivu, Qt::Key_M);
    // Sixty bars of whole notes run far below the window's foot.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(sivu, Qt::Key_1);
        QTest::keyClick(sivu, Qt::Key_G);
    }
    // Delivers what the typing has posted, so the scroll bar is read after those events.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(ikkuna->dokumentti().kappale().tahdit.size(), 60);
    QScrollBar* palkki = sivu->verticalScrollBar();
    EXPECT_GT(palkki->maximum(), 0);
    // Nothing scrolled the page by hand; it moved from the top by following the cursor.
    EXPECT_GT(palkki->value(), 0);
    EXPECT_TRUE(kohdistinNakyy(*ikkuna));
    // Far more presses than there are notes: the surplus ones at the start must leave the cursor
    // at the first place, and the page must have followed it back up.
    for (int i = 0; i < 400; ++i)
        QTest::keyClick(sivu, Qt::Key_Left);
    EXPECT_EQ(ikkuna->ohjain()->tila().kohdistin, (Kohdistin{0, 0}));
    EXPECT_TRUE(kohdistinNakyy(*ikkuna));
}

TEST(Sivunohjaus, ValikoidenPikanappaimetJaavatValikoille)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    struct Rivi {
        const char* nimi;
        int koodi;
        Qt::KeyboardModifiers muokkaimet;
        QString teksti;
        bool editorin;
    };
    // Alt alone does not decide the matter: with Down or Return the key is the editor's, with a
    // menu's letter it is left to the menu.
    const Rivi rivit[] = {
        {"kirjain", Qt::Key_C, Qt::NoModifier, QStringLiteral("c"), true},
        {"iso kirjain", Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"), true},
        {"askelpalautin", Qt::Key_Backspace, Qt::NoModifier, QString(), true},
        {"Alt ja alanuoli", Qt::Key_Down, Qt::AltModifier, QString(), true},
        {"Alt ja Return", Qt::Key_Return, Qt::AltModifier, QString(), true},
        {"Ctrl ja Z", Qt::Key_Z, Qt::ControlModifier, QString(), false},
        {"Alt ja valikon kirjain", Qt::Key_F, Qt::AltModifier, QStringLiteral("f"), false},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        // Qt sends this event before it looks for a matching shortcut. A widget that accepts it
        // gets the key as an ordinary press, and one that ignores it lets the shortcut run.
        QKeyEvent ohitus(QEvent::ShortcutOverride, r.koodi, r.muokkaimet, r.teksti);
        // Starts the event as not accepted, so only the page's own handling can make it accepted.
        ohitus.ignore();
        QCoreApplication::sendEvent(ikkuna->sivu(), &ohitus);
        EXPECT_EQ(ohitus.isAccepted(), r.editorin);
    }
}

TEST(Sivunohjaus, SyottovalitsinVaihtaaPaneelinJaSeuraaSita)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* sävelet = ikkuna->findChild<QToolButton*>(QStringLiteral("editori.paneeli.savelet"));
    auto* soinnut = ikkuna->findChild<QToolButton*>(QStringLiteral("editori.paneeli.soinnut"));
    ASSERT_TRUE(sävelet && soinnut);
    EXPECT_TRUE(soinnut->isChecked());
    QTest::mouseClick(sävelet, Qt::LeftButton);
    EXPECT_EQ(ikkuna->ohjain()->tila().paneeli, Paneeli::sävelet);
    EXPECT_EQ(ikkuna->ohjain()->tila().kohdistin, (Kohdistin{0, 0})); // the palette change ran
    // The click must hand the focus back to the page, or the next key would go to the button.
    EXPECT_EQ(ikkuna->focusWidget(), ikkuna->sivu());
    // This time the panel changes by key, and the buttons have to follow the state without being
    // clicked.
    QTest::keyClick(ikkuna->sivu(), Qt::Key_M);
    EXPECT_TRUE(soinnut->isChecked());
    EXPECT_FALSE(sävelet->isChecked());
}
