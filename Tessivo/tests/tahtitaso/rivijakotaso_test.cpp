/*
 * Drives the line-break tiles over a real page with mouse, keyboard and accessibility calls, and
 * checks the result both in the song's breaks and in the lines as laid out again. An edit goes
 * from the tile layer to the document, whose change signal makes the page lay out the song anew;
 * the tiles and lines are then read afresh. The line-break mode lives in the editor's state, so
 * the layer, the page's Escape key and the panel's buttons all meet there.
 */
#include "Tessivo/tahtitaso/rivijakotaso.h"

#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/tahtitaso/rivijakopaneeli.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// A page of eight bars in line-break mode, laid out as the window lays it out.
struct Rivijakosivu {
    // The layer is built from the editor and the page, so it is declared last and destroyed first.
    Editori editori{numeroidut(8)};
    Kappalesivu sivu;
    std::unique_ptr<Rivijakotaso> taso;

    Rivijakosivu()
    {
        sivu.resize(900, 700);
        sivu.naytaKappale(editori.kappale());
        // Plays the window's part: without it rivit() would go on showing the lines from before
        // the edit.
        QObject::connect(editori.dokumentti.get(), &Dokumentti::kappaleMuuttui, &sivu,
                         [this] { sivu.naytaKappale(editori.kappale()); });
        sivu.show();
        taso = std::make_unique<Rivijakotaso>(*editori.dokumentti, *editori.ohjain, sivu);
        // Turned on only after the layer exists, so the layer has to show itself in answer to the
        // state change.
        editori.muutaTilaa([](Muokkaustila& t) { t.rivijakotila = true; });
    }

    Rivijakotaso::Laatta laatta(int tahti) const
    {
        for (const Rivijakotaso::Laatta& l : taso->laatat())
            if (l.tahti == tahti)
                return l;
        // ASSERT_ macros need a void function, so a missing tile is recorded as a failure and an
        // empty tile returned.
        ADD_FAILURE() << "no tile for bar " << tahti;
        return {};
    }

    // Presses the bar's tile, moves by the steps, and lets go.
    void raahaa(int tahti, const QList<QPointF>& askeleet)
    {
        // Taken once, before any move. The steps are offsets from this point and not from one
        // another, and the tile itself may move elsewhere during the drag.
        const QPoint alku = laatta(tahti).piirros.alue.center().toPoint();
        QTest::mousePress(taso.get(), Qt::LeftButton, {}, alku);
        for (const QPointF& a : askeleet) {
            // For a move the changed button is none, while the held buttons must include the left
            // one for it to count as a drag.
            QMouseEvent liike(QEvent::MouseMove, QPointF(alku) + a, taso->mapToGlobal(QPointF(alku) + a),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(taso.get(), &liike);
        }
        // With no steps the release falls on the press point, which makes a plain tap; back() must
        // not be called on an empty list.
        QTest::mouseRelease(taso.get(), Qt::LeftButton, {}, (QPointF(alku) + (askeleet.isEmpty() ? QPointF() : askeleet.back())).toPoint());
    }

    QList<QList<int>> rivit() const { return sivu.nuottisivu().asettelu().rivijako(); }
};

} // namespace

TEST(Rivijakotaso, NapautusKatkaiseeRivinJaMerkkiNakyy)
{
    Rivijakosivu s;
    ASSERT_TRUE(s.taso->isVisible());
    ASSERT_EQ(s.taso->laatat().size(), 8);
    // The tiles lie over the bars drawn inside the paper's margins.
    const Nuottisivu& n = s.sivu.nuottisivu();
    const Tahtiasettelu ensimmäinen = n.asettelu().tahdit().front();
    EXPECT_DOUBLE_EQ(s.laatta(0).piirros.alue.left(), Kappalesivu::reunus + ensimmäinen.x * n.mittakaava);
    EXPECT_DOUBLE_EQ(s.laatta(0).piirros.alue.top(), Kappalesivu::reunus + n.nuottienY() + ensimmäinen.y * n.mittakaava);
    EXPECT_FALSE(s.laatta(2).piirros.päättääRivin);
    const int vaiheita = s.editori.dokumentti->historia().count();
    // Three points each way is about 4.2 in all, within the 6 points that still count as a tap.
    s.raahaa(2, {QPointF(3, 3)});
    EXPECT_EQ(rivinvaihdot(s.editori.kappale()), QList<int>{2});
    EXPECT_TRUE(s.laatta(2).piirros.päättääRivin);
    EXPECT_EQ(s.rivit().front().back(), 2);
    EXPECT_EQ(s.editori.dokumentti->historia().count(), vaiheita + 1);
}

TEST(Rivijakotaso, RaahausAlasSiirtaaTahdinSeuraavalleRiville)
{
    Rivijakosivu s;
    const QList<QList<int>> ennen = s.rivit();
    ASSERT_GE(ennen.size(), 2);
    const int toinen = ennen.front().size() > 1 ? ennen.front().at(1) : 1;
    const double korkeus = s.laatta(toinen).rivinKorkeus;
    // The first step leaves the tap range. 0.6 and 1 line heights both round to one line, so the
    // bar moves once and not twice.
    s.raahaa(toinen, {QPointF(0, 10), QPointF(0, korkeus * 0.6), QPointF(0, korkeus)});
    // The bar and the rest of its line open the next line.
    const QList<QList<int>> jälkeen = s.rivit();
    EXPECT_EQ(jälkeen.front().back(), toinen - 1);
    EXPECT_EQ(jälkeen.at(1).front(), toinen);
}

TEST(Rivijakotaso, EscapeJaValmisLopettavat)
{
    Rivijakosivu s;
    QTest::keyClick(&s.sivu, Qt::Key_Escape);
    EXPECT_FALSE(s.editori.tila().rivijakotila);
    EXPECT_FALSE(s.taso->isVisible());

    s.editori.muutaTilaa([](Muokkaustila& t) { t.rivijakotila = true; });
    Rivijakopaneeli paneeli(*s.editori.dokumentti, *s.editori.ohjain);
    paneeli.show();
    EXPECT_FALSE(paneeli.automaattinen()->isEnabled());
    // A tap gives the song its first break of its own, and with it something for the automatic
    // button to remove.
    s.raahaa(1, {});
    EXPECT_TRUE(paneeli.automaattinen()->isEnabled());
    QTest::mouseClick(paneeli.automaattinen(), Qt::LeftButton);
    EXPECT_TRUE(rivinvaihdot(s.editori.kappale()).isEmpty());
    EXPECT_FALSE(paneeli.automaattinen()->isEnabled());
    QTest::mouseClick(paneeli.valmis(), Qt::LeftButton);
    EXPECT_FALSE(s.editori.tila().rivijakotila);
}

TEST(Rivijakotaso, LaatatOvatRuudunlukijalleTahtejaToimintoineen)
{
    Rivijakosivu s;
    const QList<QList<int>> ennen = s.rivit();
    ASSERT_GE(ennen.front().size(), 2);
    const int toinen = ennen.front().at(1);
    QAccessibleInterface* taso = QAccessible::queryAccessibleInterface(s.taso.get());
    ASSERT_TRUE(taso);
    ASSERT_EQ(taso->childCount(), 8);
    QAccessibleInterface* laatta = taso->child(toinen);
    ASSERT_TRUE(laatta);
    EXPECT_EQ(laatta->text(QAccessible::Name), s.editori.kappale().tahdinNimi(toinen));
    // Both bars are still on the first line, so the earlier one ends nothing and its value is
    // empty.
    EXPECT_TRUE(taso->child(toinen - 1)->text(QAccessible::Value).isEmpty());
    QAccessibleActionInterface* toiminnot = laatta->actionInterface();
    ASSERT_TRUE(toiminnot);
    EXPECT_EQ(toiminnot->actionNames(),
              (QStringList{QStringLiteral("Siirrä edelliselle riville"), QStringLiteral("Siirrä seuraavalle riville")}));
    // The action is chosen by its visible name, which must match the list above exactly. The edit
    // lays the page out again, yet the same interface pointers are used afterwards, so they must
    // outlive the change.
    toiminnot->doAction(QStringLiteral("Siirrä seuraavalle riville"));
    // The bar and the rest of its line open the next line: the bar before it ends one.
    EXPECT_EQ(s.rivit().front().back(), toinen - 1);
    EXPECT_EQ(taso->child(toinen - 1)->text(QAccessible::Value), QStringLiteral("rivi päättyy tähän"));
    // Back up: the bars of its line up to it join the line above, which now ends at it.
    toiminnot->doAction(QStringLiteral("Siirrä edelliselle riville"));
    EXPECT_EQ(s.rivit().front().back(), toinen);
}
