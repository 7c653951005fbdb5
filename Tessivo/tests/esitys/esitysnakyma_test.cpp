// The presentation window on a device whose clock the test moves: the song
// played through with the rows and ball following, the count-in number,
// pausing, keys, taps on bars, tempo, track and view switches, the control
// bar hiding and returning, the display kept awake, and practice waiting for
// the right notes from a MIDI keyboard and from the on-screen keyboard.

#include "SarvuSoitin/soitin/portit.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/esitys/esitysasetukset.h"
#include "Tessivo/esitys/karaokerivit.h"
#include "Tessivo/esitys/koskettimistonakyma.h"
#include "Tessivo/esitys/sointutila.h"
#include "Tessivo/perusta/esisyotto.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tests/tuki/kuvakevari.h"
#include "esitystesti.h"
#include "kieli.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace esitystesti;
using Tila = Esitysohjain::Tila;

namespace {

class Esitysikkuna : public ::testing::Test {
protected:
    // Settings live in a process-wide store, so each test gets an empty one in memory; without it
    // a value written by one test would be read by the next. It has to be in place before an
    // Esitys is built, since the window reads its settings while opening.
    void SetUp() override { Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>()); }

    // Starts without count-in and lets the layout settle.
    static void soitaSuoraan(Esitys& e)
    {
        // The count-in has to go off before Space is pressed. With it on, Space leads to
        // Tila::esisyöttö and at tempo 60 the first four seconds would pass before bar 0 sounds,
        // shifting the positions the tests move to.
        e.ohjain().asetaEsisyöttö(false);
        e.näppäin(Qt::Key_Space);
    }
    template <class T>
    static T* osa(Esitys& e, const char* nimi)
    {
        // The object names contain ä and ö, hence fromUtf8. A missing widget is recorded with
        // EXPECT, because gtest's ASSERT needs a void function; the helper then returns null, and
        // a caller that goes on to dereference it should assert first.
        T* löytö = e.ikkuna->findChild<T*>(QString::fromUtf8(nimi));
        EXPECT_TRUE(löytö) << nimi;
        return löytö;
    }
    static QAction* toiminto(QMenu* valikko, const char* nimi)
    {
        // The menu is not opened here, so the signal is emitted by hand. Whatever the window does
        // on aboutToShow, such as refreshing entries, has then run before the action is looked up.
        Q_EMIT valikko->aboutToShow();
        QAction* löytö = valikko->findChild<QAction*>(QString::fromUtf8(nimi));
        EXPECT_TRUE(löytö) << nimi;
        return löytö;
    }
};

} // namespace

TEST_F(Esitysikkuna, AvautuuAsetuksistaJaNayttaaRivit)
{
    // Both settings are written before the window exists; the checks on esisyöttö() and
    // säestysrytmi() below show that they are picked up on opening.
    Asetus::aseta(Esitysasetukset::esisyöttöAvain, false);
    Asetus::aseta(Esitysasetukset::rytmiAvain, QStringLiteral("iskut"));
    Kappale k = laulu(8);
    k.nimi = QStringLiteral("Tuiki");
    Esitys e(k, 2);
    EXPECT_EQ(e.ikkuna->size(), QSize(1280, 800));
    EXPECT_EQ(e.ikkuna->windowTitle(), QStringLiteral("Esitys – Tuiki"));
    EXPECT_FALSE(e.ohjain().esisyöttö());
    EXPECT_EQ(e.ohjain().säestysrytmi(), Säestysrytmi::iskut);
    EXPECT_DOUBLE_EQ(e.ikkuna->tempo(), 60);
    EXPECT_EQ(e.ohjain().tila(), Tila::valmis);
    // The tick runs during playback and not while the window merely stands ready. MIDI, in
    // contrast, is started once on opening and one hold on the keyboard is taken, which closing
    // gives back.
    EXPECT_FALSE(e.ikkuna->kehysKäy());
    EXPECT_EQ(e.midiKäynnistyksiä, 1);
    EXPECT_EQ(e.kosketin.lainat.size(), 1u);
    ASSERT_TRUE(e.ikkuna->mitoitus());
    EXPECT_EQ(e.ikkuna->mitoitus()->koko, QSizeF(e.ikkuna->rivit()->size()));
    Kappale nimetön = k;
    // With an empty name the title falls back to a fixed text instead of ending after the dash.
    // The title function is static, so no second window is needed.
    nimetön.nimi.clear();
    EXPECT_EQ(EsitysNakyma::otsikko(nimetön), QStringLiteral("Esitys – Nimetön kappale"));
}

TEST_F(Esitysikkuna, RivitJaPalloSeuraavatSoittoa)
{
    // Twelve bars give three rows of four. At tempo 60 a beat lasts one second and a bar four, so
    // the song ends at 48 s.
    Esitys e(laulu(12));
    soitaSuoraan(e);
    EXPECT_EQ(e.ohjain().tila(), Tila::soi);
    EXPECT_TRUE(e.ikkuna->kehysKäy());
    KaraokeRivit& rivit = *e.ikkuna->rivit();
    e.kohtaan(0.5);
    ASSERT_TRUE(rivit.pallonKeskipiste());
    // The position is copied, to be compared with a later one. Both moments, 0.5 s and 1.9 s, lie
    // in bar 0, so the ball stays on one row and a growing x really means progress.
    const QPointF alku = *rivit.pallonKeskipiste();
    e.kohtaan(1.9);
    ASSERT_TRUE(rivit.pallonKeskipiste());
    EXPECT_GT(rivit.pallonKeskipiste()->x(), alku.x());
    EXPECT_EQ(rivit.nykyinenRivi(), 0);
    // Bar 5 lies in the second row of four bars: the rows glide to it.
    e.kohtaan(4 * 5 + 0.5);
    // Bars and rows count from zero: 20.5 s at 4 s a bar is half a second into index 5, and 5 / 4
    // gives row 1.
    EXPECT_EQ(e.ohjain().tahti(), 5);
    EXPECT_EQ(rivit.nykyinenRivi(), 1);
    EXPECT_TRUE(rivit.liukuu());
    // Played to the end: the tick stops and the display may sleep again.
    e.kohtaan(4 * 12 + 1);
    // 4 * 12 + 1 is 49 s, one second past the end. The ended state differs from a pause, yet it
    // too stops the tick and releases the display.
    EXPECT_EQ(e.ohjain().tila(), Tila::päättynyt);
    EXPECT_FALSE(e.ikkuna->kehysKäy());
    EXPECT_TRUE(e.hereillä.avoimet.empty());
}

// The bars' elements are child widgets laid over the rows to carry names for a screen reader. The
// test checks their number, their names, their places, and that they do not take mouse events away
// from the rows.
TEST_F(Esitysikkuna, RivienTahdetRuudunlukijalle)
{
    Esitys e(laulu(12));
    KaraokeRivit& rivit = *e.ikkuna->rivit();
    // The row played and the faded one after it: two rows of four bars.
    QList<QWidget*> tahdit = rivit.tahtielementit();
    ASSERT_EQ(tahdit.size(), 8);
    // Kept as a copy, because it is looked for again among the names the accessibility interface
    // reports. The check compares the beginning, so the rest of the name may change without
    // breaking it.
    const QString ensimmäinen = tahdit.at(0)->accessibleName();
    EXPECT_TRUE(ensimmäinen.startsWith(QStringLiteral("Tahti 1: soinnut C, G: yksiviivainen c, neljäsosa \"la\", "
                                                      "yksiviivainen d")))
        << ensimmäinen.toStdString();
    EXPECT_TRUE(tahdit.at(7)->accessibleName().startsWith(QStringLiteral("Tahti 8: ")));
    // Where the bars are drawn, left to right, and seen by the screen reader.
    for (qsizetype i = 0; i < tahdit.size(); ++i) {
        SCOPED_TRACE(i);
        // Intersecting is enough: an element may be partly cut off by the edge of the widget and
        // still count as shown.
        EXPECT_TRUE(rivit.rect().intersects(tahdit.at(i)->geometry()));
        EXPECT_TRUE(tahdit.at(i)->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Index 4 begins the second row, where the left edge jumps back to the start, so it must
        // not be compared with index 3. Skipping index 0 also keeps at(i - 1) within the list.
        if (i % 4 != 0) {
            EXPECT_GT(tahdit.at(i)->geometry().left(), tahdit.at(i - 1)->geometry().left());
        }
    }
    // Qt keeps and owns this interface, so the test must not delete it. The children are read
    // through it, as a screen reader would, and not from the widget list.
    QAccessibleInterface* alue = QAccessible::queryAccessibleInterface(&rivit);
    ASSERT_NE(alue, nullptr);
    QStringList nimet;
    for (int i = 0; i < alue->childCount(); ++i)
        nimet.append(alue->child(i)->text(QAccessible::Name));
    EXPECT_TRUE(nimet.contains(ensimmäinen));
    // In the second row the rows on both sides of it are shown.
    e.ohjain().asetaEsisyöttö(false);
    e.näppäin(Qt::Key_Space);
    e.kohtaan(4 * 5 + 0.5);
    // The row is asserted first because the element count depends on it: row 0 has no row before
    // it and gives 2 * 4 = 8 elements, row 1 has neighbours on both sides and gives 3 * 4 = 12.
    ASSERT_EQ(rivit.nykyinenRivi(), 1);
    // Fetched again, since the earlier list describes the rows as they stood before playback moved
    // on.
    tahdit = rivit.tahtielementit();
    ASSERT_EQ(tahdit.size(), 12);
    EXPECT_TRUE(tahdit.at(11)->accessibleName().startsWith(QStringLiteral("Tahti 12: ")));
    // Tapping still reaches the rows through the elements.
    EXPECT_EQ(rivit.childAt(tahdit.at(0)->geometry().center()), nullptr);

    // The language object is created before the second window, so that the window's names are
    // built in English. It stays in scope until the test ends.
    Kielivalinta englanti(QStringLiteral("en"));
    Esitys englanniksi(laulu(4));
    const QList<QWidget*> bars = englanniksi.ikkuna->rivit()->tahtielementit();
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_TRUE(bars.first()->accessibleName().startsWith(
        QStringLiteral("Bar 1: chords C, G: C, one-line octave, quarter note \"la\", D, one-line octave")))
        << bars.first()->accessibleName().toStdString();
}

TEST_F(Esitysikkuna, EsisyotonNumero)
{
    // At tempo 60 the count-in's four beats last four seconds and the number is the beat under
    // way, counted from one: 2.2 s lies in the third beat and shows 3, while 4.1 s is past the
    // fourth and the song plays.
    Esitys e(laulu(4));
    e.näppäin(Qt::Key_Space);
    EXPECT_EQ(e.ohjain().tila(), Tila::esisyöttö);
    Esisyotto& laskuri = *e.ikkuna->laskuri();
    // The clock has not moved since Space, so the first number comes from the start itself and
    // does not wait for a later tick.
    EXPECT_EQ(laskuri.numero(), 1);
    EXPECT_TRUE(laskuri.isVisible());
    EXPECT_EQ(laskuri.accessibleName(), QStringLiteral("Esisyöttö 1"));
    e.kohtaan(2.2);
    EXPECT_EQ(laskuri.numero(), 3);
    EXPECT_GE(laskuri.fontti().pixelSize(), 60);
    e.kohtaan(4.1);
    EXPECT_EQ(e.ohjain().tila(), Tila::soi);
    EXPECT_FALSE(laskuri.numero());
    EXPECT_FALSE(laskuri.isVisible());
}

TEST_F(Esitysikkuna, NappaimetJaHereillapito)
{
    Esitys e(laulu(12));
    e.ohjain().asetaEsisyöttö(false);
    e.näppäin(Qt::Key_Space);
    // Holding the display awake is tied to playing: one hold is open while the song sounds and
    // none during the pause below. The assertion also guards the access to the last reason.
    ASSERT_EQ(e.hereillä.avoimet.size(), 1u);
    EXPECT_EQ(e.hereillä.syyt.back(), QStringLiteral("Esitys soi"));
    e.kohtaan(1);
    e.näppäin(Qt::Key_Space);
    EXPECT_EQ(e.ohjain().tila(), Tila::tauolla);
    EXPECT_TRUE(e.hereillä.avoimet.empty());
    EXPECT_FALSE(e.ikkuna->kehysKäy());
    // Right steps to the next row's first bar, Left back, Ctrl+Left to the start.
    e.näppäin(Qt::Key_Right);
    // The pause came in bar 0 and a row holds four bars, so Right leads to bar 4. Bar 8 begins the
    // last of the three rows, which is why another Right further down leaves the position
    // unchanged.
    EXPECT_EQ(e.ohjain().tahti(), 4);
    e.näppäin(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(e.ohjain().tahti(), 8);
    e.näppäin(Qt::Key_Right);
    EXPECT_EQ(e.ohjain().tahti(), 8);
    e.näppäin(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e.ohjain().tahti(), 4);
    e.näppäin(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(e.ohjain().tahti(), 0);
    // Up and Down: 5 a press, held within 40 … 200; the window follows.
    for (int i = 0; i < 30; ++i)
        e.näppäin(Qt::Key_Down);
    // Thirty presses would give 60 - 30 * 5 = -90. The lower limit of 40 is reached after four of
    // them, and the rest change nothing, so a single Up then gives exactly 45.
    EXPECT_DOUBLE_EQ(e.ohjain().tempo(), 40);
    e.näppäin(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(e.ohjain().tempo(), 45);
    EXPECT_DOUBLE_EQ(e.ikkuna->tempo(), 45);
    // The last argument marks the event as auto-repeat, as when the key is held down. Such a press
    // must not change the tempo, so it stays at 45.
    QKeyEvent toisto(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(e.ikkuna.get(), &toisto);
    EXPECT_DOUBLE_EQ(e.ohjain().tempo(), 45);
    // Playing again takes a new inhibition; closing releases it and the keyboard.
    e.näppäin(Qt::Key_Space);
    EXPECT_EQ(e.hereillä.avoimet.size(), 1u);
    // Closing during playback has to pause first and give back everything borrowed: the hold on
    // the display and the keyboard. The device is stopped at least twice, by the pause above and
    // by the close; the check is a lower bound, so further stops are allowed.
    e.ikkuna->close();
    EXPECT_TRUE(e.hereillä.avoimet.empty());
    EXPECT_EQ(e.ohjain().tila(), Tila::tauolla);
    EXPECT_TRUE(e.kosketin.lainat.empty());
    EXPECT_GE(e.laite.pysäytyksiä, 2);
}

TEST_F(Esitysikkuna, OhjaimetPiiloutuvatJaPalaavat)
{
    Esitys e(laulu(12));
    e.näppäin(Qt::Key_Space);
    e.kohtaan(3.5); // still counting in: never hides
    EXPECT_TRUE(e.ikkuna->ohjaimetNäkyvissä());
    e.kohtaan(4.5);
    ASSERT_EQ(e.ohjain().tila(), Tila::soi);
    e.kello = 100 + 4.5; // the count-in's end is no activity; the start was, at 100
    // The idle time is judged in the tick, so after moving the clock by hand one tick must be run
    // before the bar's state is read.
    e.ikkuna->kehys();
    EXPECT_FALSE(e.ikkuna->ohjaimetNäkyvissä());
    EXPECT_EQ(e.ikkuna->cursor().shape(), Qt::BlankCursor);
    QMouseEvent liike(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The movement is sent to the rows and not to the window, which shows that movement over a
    // child widget also counts as activity.
    QCoreApplication::sendEvent(e.ikkuna->rivit(), &liike);
    EXPECT_TRUE(e.ikkuna->ohjaimetNäkyvissä());
    EXPECT_NE(e.ikkuna->cursor().shape(), Qt::BlankCursor);
    // Any key, handled or not, is activity too.
    e.kello += 3.5;
    e.ikkuna->kehys();
    EXPECT_FALSE(e.ikkuna->ohjaimetNäkyvissä());
    e.näppäin(Qt::Key_A);
    EXPECT_TRUE(e.ikkuna->ohjaimetNäkyvissä());
}

TEST_F(Esitysikkuna, NapautusTahdilleSiirtaaVainSeistessa)
{
    Esitys e(laulu(8));
    KaraokeRivit& rivit = *e.ikkuna->rivit();
    const Esitysmitoitus& m = *e.ikkuna->mitoitus();
    const Riviasettelu& rivi = m.asettelu.rivit.at(0);
    // Layout coordinates become widget coordinates by scaling and then adding the offset. With an
    // offset of 30, a scale of 2 and a bar at 200, the tap lands at 30 + (200 + 5) * 2 = 440. The
    // added 10 and 5 are layout units that put the point inside the row and the bar instead of on
    // an edge.
    const double y = rivit.pystysiirto() + (rivi.y + 10) * m.mittakaava;
    const double x = rivit.vaakasiirto() + (rivi.tahdit.at(2).x + 5) * m.mittakaava;
    rivit.napauta(QPointF(x, y));
    EXPECT_EQ(e.ohjain().tahti(), 2);
    soitaSuoraan(e);
    // The tap hits the left end of the row, bar 0, while the song plays from bar 2. The clock has
    // not moved in between, so a position other than 2 would have to come from the tap.
    rivit.napauta(QPointF(rivit.vaakasiirto() + 1, y));
    EXPECT_EQ(e.ohjain().tahti(), 2);
}

TEST_F(Esitysikkuna, OhjauspalkinKomennot)
{
    Kappale k = laulu(8);
    Esitys e(k);
    auto* soita = osa<QToolButton>(e, "esitys.soita");
    // The button's name follows the state: Soita when ready, Tauko while playing, Jatka when
    // paused.
    EXPECT_EQ(soita->accessibleName(), QStringLiteral("Soita"));
    e.ohjain().asetaEsisyöttö(false);
    soita->click();
    EXPECT_EQ(e.ohjain().tila(), Tila::soi);
    EXPECT_EQ(soita->accessibleName(), QStringLiteral("Tauko"));
    soita->click();
    EXPECT_EQ(soita->accessibleName(), QStringLiteral("Jatka"));
    // The slider shows while dragged and sets the controller when let go.
    auto* tempo = osa<QSlider>(e, "esitys.tempo");
    // setSliderDown emits Qt's pressed and released signals, which imitates a drag without mouse
    // events. In between, the window shows 120 while the controller keeps 60; the release hands
    // the value over.
    tempo->setSliderDown(true);
    tempo->setValue(120);
    EXPECT_DOUBLE_EQ(e.ikkuna->tempo(), 120);
    EXPECT_DOUBLE_EQ(e.ohjain().tempo(), 60);
    tempo->setSliderDown(false);
    EXPECT_DOUBLE_EQ(e.ohjain().tempo(), 120);
    // Sounds: switching the accompaniment off keeps the other bits.
    auto* äänet = osa<QMenu>(e, "esitys.äänet.valikko");
    toiminto(äänet, "esitys.äänet.säestys")->trigger();
    EXPECT_EQ(e.ohjain().äänet(), Toistoäänet({Toistoäänet::sävelet, Toistoäänet::naksut}));
    // The count-in was switched off above, so this trigger turns it on, and the choice is stored
    // as well. The stored value is read with false as the fallback, so a missing write would fail
    // the check.
    toiminto(äänet, "esitys.äänet.esisyöttö")->trigger();
    EXPECT_TRUE(e.ohjain().esisyöttö());
    EXPECT_TRUE(Asetus::totuusarvo(Esitysasetukset::esisyöttöAvain, false));
    toiminto(äänet, "esitys.rytmi.komppi")->trigger();
    EXPECT_EQ(Asetus::teksti(Esitysasetukset::rytmiAvain), QStringLiteral("komppi"));
    // At the basic feature level the mode pair is not offered; at all it is.
    EXPECT_TRUE(osa<QWidget>(e, "esitys.moodi")->isHidden());
    // The setting changes while the window is open, and the mode pair appears without reopening
    // it. isHidden looks at the widget's own state, so the result does not depend on whether its
    // parents are shown.
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    EXPECT_FALSE(osa<QWidget>(e, "esitys.moodi")->isHidden());
    // One track: no track menu; chords: the view switch.
    EXPECT_TRUE(osa<QWidget>(e, "esitys.raita")->isHidden());
    EXPECT_FALSE(osa<QWidget>(e, "esitys.näkymä")->isHidden());
}

// Following and practising: one of the two is always chosen, a click on the
// chosen one keeps it; the play button keeps its width whatever it reads,
// so the controls beside it stay put; Escape leaves full screen.
TEST_F(Esitysikkuna, MoodiPysyyValittunaJaOhjaimetPaikallaan)
{
    // Set before the window opens, because at the basic level the mode pair is hidden.
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    Esitys e(laulu(8));
    auto* seuraa = osa<QPushButton>(e, "esitys.seuraa");
    auto* harjoittele = osa<QPushButton>(e, "esitys.harjoittele");
    // osa reports a missing widget without ending the test, so the pointers are checked here
    // before the lambda dereferences them.
    ASSERT_TRUE(seuraa && harjoittele);
    // Both buttons are read together, so a state with neither or both of them checked would show
    // up as a wrong pair.
    const auto moodi = [&] { return std::pair{seuraa->isChecked(), harjoittele->isChecked()}; };
    EXPECT_EQ(moodi(), std::pair(true, false));
    seuraa->click();
    EXPECT_EQ(moodi(), std::pair(true, false));
    EXPECT_FALSE(e.ikkuna->harjoittelu().päällä);
    harjoittele->click();
    EXPECT_EQ(moodi(), std::pair(false, true));
    harjoittele->click();
    EXPECT_EQ(moodi(), std::pair(false, true));
    EXPECT_TRUE(e.ikkuna->harjoittelu().päällä);
    seuraa->click();
    EXPECT_EQ(moodi(), std::pair(true, false));
    EXPECT_FALSE(e.ikkuna->harjoittelu().päällä);

    auto* soita = osa<QToolButton>(e, "esitys.soita");
    auto* tempo = osa<QSlider>(e, "esitys.tempo");
    const auto paikat = [&] {
        // A new button text leads to a posted layout request. Handling the pending events first
        // makes the width and position those of the finished layout.
        QCoreApplication::processEvents();
        return std::pair{soita->width(), tempo->mapTo(e.ikkuna.get(), QPoint(0, 0)).x()};
    };
    e.ohjain().asetaEsisyöttö(false);
    const auto alussa = paikat();
    soita->click(); // "Tauko"
    ASSERT_EQ(e.ohjain().tila(), Tila::soi);
    EXPECT_EQ(paikat(), alussa);
    soita->click(); // "Jatka"
    ASSERT_EQ(e.ohjain().tila(), Tila::tauolla);
    EXPECT_EQ(paikat(), alussa);

    e.ikkuna->showFullScreen();
    ASSERT_TRUE(e.ikkuna->isFullScreen());
    e.näppäin(Qt::Key_Escape);
    EXPECT_FALSE(e.ikkuna->isFullScreen());
    // Outside full screen Escape does nothing: a second press must neither close the window nor
    // bring full screen back.
    e.näppäin(Qt::Key_Escape);
    EXPECT_FALSE(e.ikkuna->isFullScreen());
    EXPECT_TRUE(e.ikkuna->isVisible());
}

TEST_F(Esitysikkuna, NakymanJaRaidanVaihto)
{
    Kappale k = laulu(8);
    k.raidat = QList<Raitatieto>{{QStringLiteral("Laulu"), {}, {}}, {QStringLiteral("Basso"), {}, {}}};
    k.normalisoiRaidat();
    for (Tahti& t : k.tahdit)
        t.asetaTapahtumat(muokkaustesti::tapahtumat("c2 c2"), 1);
    Esitys e(k);
    EXPECT_EQ(e.ikkuna->sidokset().raidat, (QStringList{QStringLiteral("Laulu"), QStringLiteral("Basso")}));
    auto* raidat = osa<QToolButton>(e, "esitys.raita");
    EXPECT_FALSE(raidat->isHidden());
    // The number at the end of the action's name is the track's index from zero, so 1 is "Basso".
    toiminto(raidat->menu(), "esitys.raita.1")->trigger();
    EXPECT_EQ(e.ohjain().raita(), 1);
    ASSERT_TRUE(e.ikkuna->mitoitus());
    EXPECT_EQ(e.ikkuna->mitoitus()->asettelu.rivit.first().tahdit.size(), 4);
    // The chord view replaces the rows and hides the track choice.
    osa<QToolButton>(e, "esitys.näkymä.soinnut")->click();
    EXPECT_TRUE(e.ikkuna->sointutila());
    EXPECT_TRUE(e.ikkuna->rivit()->isHidden());
    EXPECT_FALSE(e.ikkuna->sointunäkymä()->isHidden());
    // The song still has two tracks. In the chord view the window reports an empty list, and the
    // track button is hidden along with it.
    EXPECT_TRUE(e.ikkuna->sidokset().raidat.isEmpty());
    EXPECT_TRUE(raidat->isHidden());
    soitaSuoraan(e);
    // The bar carries the chords C and G. At 2.5 s of its four seconds the second one sounds, so
    // the next chord is the C that opens the following bar.
    e.kohtaan(2.5);
    auto* nykyinen = osa<QWidget>(e, "esitys.sointu");
    EXPECT_TRUE(nykyinen->isVisibleTo(e.ikkuna.get()));
    EXPECT_EQ(osa<QWidget>(e, "esitys.seuraavaSointu")->accessibleName(), QStringLiteral("Seuraava sointu C"));
}

TEST_F(Esitysikkuna, ValmisSongillaIlmanSointujaEiNakymavalintaa)
{
    Kappale k = laulu(2);
    // With the chords removed from both bars there is nothing for the chord view to show, so the
    // switch is hidden, and the melody remains as the one thing practice can wait for.
    for (Tahti& t : k.tahdit)
        t.soinnut.clear();
    Esitys e(k);
    EXPECT_FALSE(e.ikkuna->sidokset().sointutila);
    EXPECT_TRUE(osa<QWidget>(e, "esitys.näkymä")->isHidden());
    EXPECT_EQ(e.ikkuna->odotettavat(), QList<Odotettava>{Odotettava::melodia});
}

TEST_F(Esitysikkuna, HarjoitteluOdottaaMidiSavelta)
{
    Esitys e(laulu(4));
    // The current settings are copied, changed and handed back, so the fields not touched here
    // keep their values.
    Harjoitteluasetukset h = e.ikkuna->harjoittelu();
    h.päällä = true;
    h.taso = Vaatimustaso::tarkka;
    e.ikkuna->asetaHarjoittelu(h);
    EXPECT_TRUE(e.ohjain().harjoitellaan());
    e.ohjain().asetaEsisyöttö(false);
    e.näppäin(Qt::Key_Space);
    ASSERT_EQ(e.ohjain().tila(), Tila::soi);
    // Time passes but the gate waits for c1 (MIDI 60).
    e.kohtaan(5);
    // Checked before dereferencing. By the clock alone 5 s would be in bar 1, as a bar lasts 4 s;
    // staying at the first event of bar 0 shows that the gate holds the position.
    ASSERT_TRUE(e.ohjain().soiva());
    EXPECT_EQ(e.ohjain().soiva()->tahti, 0);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 0);
    // MIDI 62 is the pitch of the second note, so it is wrong for the first. It does not open the
    // gate, and it is not remembered either: after the right 60 the position stops at index 1 and
    // waits for 62 again.
    e.kosketin.paina(62);
    e.kosketin.päästä(62);
    e.kohtaan(6);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 0);
    e.kosketin.paina(60);
    e.kosketin.päästä(60);
    e.kohtaan(8);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 1);
    // Wrong keys are sounded too, in the order played, and each press is matched by its release.
    EXPECT_EQ(e.esikuuntelu.kutsut,
              (std::vector<std::string>{"soita 62", "päästä 62", "soita 60", "päästä 60"}));
}

TEST_F(Esitysikkuna, HarjoitteluRuudunKoskettimistolla)
{
    Esitys e(laulu(4));
    e.ikkuna->asetaHarjoittelu({.päällä = true, .odotettava = Odotettava::melodia, .taso = Vaatimustaso::tarkka,
                                .koskettimisto = true});
    Koskettimistonakyma& näkymä = *e.ikkuna->koskettimisto();
    EXPECT_TRUE(näkymä.isVisibleTo(e.ikkuna.get()));
    EXPECT_EQ(näkymä.height(), 150);
    EXPECT_EQ(näkymä.koskettimisto().oktaavit, (QList<Oktaavi>{Oktaavi::yksiviivainen, Oktaavi::kaksiviivainen}));
    e.ohjain().asetaEsisyöttö(false);
    e.näppäin(Qt::Key_Space);
    e.kohtaan(3);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 0);
    // This is the entry point for the on-screen keyboard. It sounds a key with a single soitaSävel
    // call, whereas the MIDI keyboard produces separate soita and päästä calls, but both open the
    // same gates.
    e.ikkuna->kosketinPainettu(60);
    e.kohtaan(4);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 1);
    e.ikkuna->kosketinPainettu(62);
    e.kohtaan(5);
    EXPECT_EQ(e.ohjain().soiva()->indeksi, 2);
    EXPECT_EQ(e.esikuuntelu.kutsut, (std::vector<std::string>{"soitaSävel 60", "soitaSävel 62"}));
    // A tap on the drawn key reaches the same path.
    const auto kosketin = näkymä.koskettimisto().koskettimet(näkymä.size());
    const auto e1 = std::find_if(kosketin.begin(), kosketin.end(), [](const auto& k) { return k.midi == 64; });
    ASSERT_NE(e1, kosketin.end());
    QMouseEvent paina(QEvent::MouseButtonPress, e1->alue.center(), e1->alue.center(), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&näkymä, &paina);
    EXPECT_EQ(e.esikuuntelu.kutsut.back(), "soitaSävel 64");
    // The keyboard alone does not rebuild the gates; practice off returns to the clock.
    const auto harjoitus = e.ikkuna->harjoittelu();
    // What is awaited and how strictly stay the same and just the keyboard changes, so playback
    // goes on. An empty set of settings, further down, ends practice and leaves the song paused.
    e.ikkuna->asetaHarjoittelu({.päällä = true, .odotettava = harjoitus.odotettava, .taso = harjoitus.taso,
                                .koskettimisto = false});
    EXPECT_EQ(e.ohjain().tila(), Tila::soi);
    EXPECT_FALSE(näkymä.isVisibleTo(e.ikkuna.get()));
    e.ikkuna->asetaHarjoittelu({});
    EXPECT_FALSE(e.ohjain().harjoitellaan());
    EXPECT_EQ(e.ohjain().tila(), Tila::tauolla);
}

TEST_F(Esitysikkuna, VihjeNakyyToistuvistaVirheista)
{
    Esitys e(laulu(4));
    e.ikkuna->asetaHarjoittelu({.päällä = true, .odotettava = Odotettava::melodia, .taso = Vaatimustaso::tarkka});
    e.ohjain().asetaEsisyöttö(false);
    e.näppäin(Qt::Key_Space);
    e.kohtaan(1);
    // The gate waits for the song's first note, MIDI 60, so three presses of 70 are three mistakes
    // in a row. The hint then has to appear in three places: the controller, the rows and the hint
    // widget.
    for (int i = 0; i < 3; ++i) {
        e.kosketin.paina(70);
        e.kosketin.päästä(70);
    }
    e.kohtaan(2);
    EXPECT_TRUE(e.ohjain().vihje());
    EXPECT_TRUE(e.ikkuna->rivit()->vihjeenKeskipiste());
    EXPECT_TRUE(osa<QWidget>(e, "esitys.vihje")->isVisibleTo(e.ikkuna.get()));
}

TEST_F(Esitysikkuna, AsetteluSeuraaKokoaJaAsetuksia)
{
    Esitys e(laulu(8));
    const QSizeF alku = e.ikkuna->mitoitus()->koko;
    // Each inner list holds the bar indices of one row. Four to a row is what the window picks
    // when nothing is set.
    EXPECT_EQ(e.ikkuna->mitoitus()->asettelu.rivijako().first().size(), 4);
    e.ikkuna->resize(900, 600);
    // Resizing must produce a new layout measured for the new size of the rows, not keep the old
    // one.
    ASSERT_TRUE(e.ikkuna->mitoitus());
    EXPECT_NE(e.ikkuna->mitoitus()->koko, alku);
    EXPECT_EQ(e.ikkuna->mitoitus()->koko, QSizeF(e.ikkuna->rivit()->size()));
    // Written while the window is open: the rows are laid out again at once, with bars 0 and 1 in
    // the first.
    Asetus::aseta(Esitysasetukset::tahtejaRivillaAvain, 2);
    EXPECT_EQ(e.ikkuna->mitoitus()->asettelu.rivijako().first(), (QList<int>{0, 1}));
}

TEST_F(Esitysikkuna, SaavutettavaTila)
{
    Esitys e(laulu(4));
    auto* kohta = osa<QWidget>(e, "esitys.kohta");
    auto* tila = osa<QWidget>(e, "esitys.tila");
    EXPECT_EQ(kohta->accessibleName(), e.ikkuna->pyyntö().kappale.tahdinNimi(0));
    EXPECT_EQ(tila->accessibleName(), QStringLiteral("valmis"));
    soitaSuoraan(e);
    e.kohtaan(1.5);
    // At tempo 60 the quarter note "la" takes the first second, so 1.5 s lies in the second note.
    // Its syllable is added after the bar's name.
    EXPECT_EQ(kohta->accessibleName(), e.ikkuna->pyyntö().kappale.tahdinNimi(0) + QStringLiteral(", li"));
    EXPECT_EQ(tila->accessibleName(), QStringLiteral("soi"));
}

TEST_F(Esitysikkuna, TyhjaKappaleEiKaadu)
{
    Esitys e{Kappale{}};
    // Without bars there is no row to step to and nothing to play, so Space must leave the state
    // at ready. The tap and the tick below must cope with an empty layout as well.
    for (int näppäin : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down})
        e.näppäin(näppäin);
    e.ikkuna->rivit()->napauta(QPointF(100, 100));
    e.ikkuna->kehys();
    EXPECT_EQ(e.ohjain().tila(), Tila::valmis);
    EXPECT_FALSE(e.ikkuna->kehysKäy());
    EXPECT_FALSE(e.ikkuna->rivit()->pallonKeskipiste());
    e.ikkuna->asetaHarjoittelu({.päällä = true, .koskettimisto = true});
    e.ikkuna->kosketinPainettu(60);
    // There are no notes to choose a range from, and the keyboard still gets two octaves.
    EXPECT_EQ(e.ikkuna->koskettimistonOktaavit(), (QList<Oktaavi>{Oktaavi::yksiviivainen, Oktaavi::kaksiviivainen}));
}

// The control bar's texts and symbols read on its capsule, as the window shows
// it, in the light and in a dark palette (white text on a near-white capsule
// was once all the dark one showed). Every button shows a symbol in the
// capsule's text colour, whatever the icon theme: Adwaita's close, back and
// play icons were light grey on the light capsule.
TEST_F(Esitysikkuna, OhjauspalkkiLuettavaVaaleanaJaTummana)
{
    // The icon theme holds for the whole process, so its name is kept here and set back at the
    // end.
    const QString teema = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The colours come in the order QPalette expects: window text, button, light, dark, mid, text,
    // bright text, base and window.
    QPalette tumma(Qt::white, QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20),
                   QColor(0x35, 0x35, 0x35), Qt::white, Qt::white, QColor(0x25, 0x25, 0x25), QColor(0x35, 0x35, 0x35));
    const std::pair<const char*, QPalette> paletit[] = {{"vaalea", QApplication::style()->standardPalette()},
                                                        {"tumma", tumma}};
    for (const auto& [nimi, paletti] : paletit) {
        SCOPED_TRACE(nimi);
        Esitys e(laulu(4));
        e.ikkuna->setPalette(paletti);
        QCoreApplication::processEvents();
        auto* palkki = osa<QWidget>(e, "esitys.ohjaimet");
        ASSERT_TRUE(palkki && palkki->isVisible());
        const QImage kuva = e.ikkuna->grab().toImage();
        const QPoint kapselissa = palkki->mapTo(e.ikkuna.get(), QPoint(10, palkki->height() / 2));
        // The picture is in device pixels while the point is in window coordinates. At a ratio of
        // 2 the point (10, 20) is pixel (20, 40).
        const QColor kapseli = kuva.pixelColor(kapselissa * kuva.devicePixelRatio());
        for (QToolButton* nappi : palkki->findChildren<QToolButton*>()) {
            // Auto-raise buttons draw no panel of their own at rest, so their text lies directly
            // on the capsule and is measured against it.
            if (!nappi->isVisible() || nappi->autoRaise() == false)
                continue;
            EXPECT_GE(Teemavarit::kontrasti(nappi->palette().color(QPalette::ButtonText), kapseli), 4.5)
                << nappi->objectName().toStdString() << " on " << kapseli.name().toStdString();
        }
        // Shown or not, every button of the bar: the play button in each of its states.
        const auto symbolitLuettavia = [&] {
            for (QToolButton* nappi : palkki->findChildren<QToolButton*>()) {
                if (!nappi->autoRaise())
                    continue;
                SCOPED_TRACE(nappi->objectName().toStdString());
                EXPECT_EQ(nappi->toolButtonStyle(), Qt::ToolButtonIconOnly);
                ASSERT_FALSE(nappi->icon().isNull());
                const QColor väri = kuvakkeenVäri(nappi->icon(), nappi->iconSize());
                EXPECT_GE(Teemavarit::kontrasti(väri, kapseli), 4.5)
                    << väri.name().toStdString() << " on " << kapseli.name().toStdString();
            }
            for (QPushButton* nappi : palkki->findChildren<QPushButton*>()) {
                SCOPED_TRACE(nappi->objectName().toStdString());
                ASSERT_FALSE(nappi->icon().isNull());
                const QColor väri = kuvakkeenVäri(nappi->icon(), nappi->iconSize());
                EXPECT_GE(Teemavarit::kontrasti(väri, nappi->palette().color(QPalette::Button)), 4.5)
                    << väri.name().toStdString();
            }
        };
        symbolitLuettavia();
        e.ohjain().asetaEsisyöttö(false);
        osa<QToolButton>(e, "esitys.soita")->click();
        ASSERT_EQ(e.ohjain().tila(), Tila::soi);
        symbolitLuettavia();
        for (QLabel* teksti : palkki->findChildren<QLabel*>())
            EXPECT_GE(Teemavarit::kontrasti(teksti->palette().color(QPalette::WindowText), kapseli), 4.5);
        for (QPushButton* nappi : palkki->findChildren<QPushButton*>())
            EXPECT_GE(Teemavarit::kontrasti(nappi->palette().color(QPalette::ButtonText),
                                            nappi->palette().color(QPalette::Button)),
                      4.5);
        // The capsule follows the appearance: light on light, dark on dark.
        EXPECT_EQ(kapseli.lightness() > 128, !Teemavarit::onTumma(paletti));
    }
    QIcon::setThemeName(teema);
}

// A click where ✕ stands closes the window at once, whether the bar is
// shown, on its way out or hidden, as the desktop delivers the click.
TEST_F(Esitysikkuna, SulkunappiSulkeeEnsimmaisellaNapsautuksella)
{
    enum class Palkki { näkyvissä, piiloutumassa, piilossa };
    for (const Palkki palkki : {Palkki::näkyvissä, Palkki::piiloutumassa, Palkki::piilossa}) {
        SCOPED_TRACE(int(palkki));
        Esitys e(laulu(12));
        // The click goes through the platform window, so it has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e.ikkuna.get()));
        auto* sulje = osa<QToolButton>(e, "esitys.sulje");
        // Worked out while the bar is still shown, so in the other two cases the click lands where
        // the button stood before hiding.
        const QPoint kohta = sulje->mapTo(e.ikkuna.get(), sulje->rect().center());
        if (palkki != Palkki::näkyvissä) {
            soitaSuoraan(e);
            e.kello += 3.5;
            e.ikkuna->kehys();
            ASSERT_FALSE(e.ikkuna->ohjaimetNäkyvissä());
            // In the middle case the wait is skipped, so the click arrives while the bar is still
            // moving. For the hidden case the event loop runs until the movement ends; the long
            // limit is there for slow machines.
            if (palkki == Palkki::piilossa) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !e.ikkuna->ohjaimetLiikkeessä(); }, 60000));
            }
        }
        // The click is given to the window and not to the button, so Qt chooses the receiver by
        // position. Sent straight to the button, it would not show what a hidden bar does with the
        // click.
        QTest::mouseClick(e.ikkuna->windowHandle(), Qt::LeftButton, Qt::NoModifier, kohta);
        EXPECT_FALSE(e.ikkuna->isVisible());
    }
}

// The desktop's close key closes the presentation; its quit key asks the
// program to quit, which closes the presentation too unless a song was kept.
TEST_F(Esitysikkuna, SulkemisJaLopetusnappaimet)
{
    // lopetusSallitaan is the program's answer to a quit request, and lopetuksia the number of
    // requests expected. Ctrl+W closes with none; Ctrl+Q makes one, and if it is refused the
    // window stays open.
    struct Tapaus {
        const char* nimi;
        QKeySequence näppäin;
        bool lopetusSallitaan;
        bool suljettu;
        int lopetuksia;
    };
    const Tapaus tapaukset[] = {
        {"sulje", QKeySequence(Qt::CTRL | Qt::Key_W), true, true, 0},
        {"lopeta", QKeySequence(Qt::CTRL | Qt::Key_Q), true, true, 1},
        {"lopetus peruttu", QKeySequence(Qt::CTRL | Qt::Key_Q), false, false, 1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Esitys e(laulu(4));
        e.lopetusSallitaan = t.lopetusSallitaan;
        e.ikkuna->activateWindow();
        // Shortcuts act in the active window, so the keys are sent after it has become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.ikkuna.get()));
        QTest::keySequence(e.ikkuna.get(), t.näppäin);
        EXPECT_EQ(e.lopetuksia, t.lopetuksia);
        EXPECT_EQ(!e.ikkuna->isVisible(), t.suljettu);
    }
}
