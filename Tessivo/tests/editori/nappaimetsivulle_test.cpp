// Keys typed into the song window after a panel, a picker of the song
// settings (the panel left open), a palette button, the Notes/Chords switch
// or a dialog was used reach the song: each row does one
// such thing in a shown, active window, then types through the window as the
// desktop delivers keys (to whatever has the focus).
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tests/tuki/joutilaisuus.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/kestovalitsin.h"
#include "Tessivo/tahtitaso/koskettimistoalue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// Over every track: the keys go to the edited one.
int säveliä(const Kappale& k)
{
    int n = 0;
    // Only events with a pitch count, so a rest entered by a row does not change the result. The
    // melody is track 0 and is read through the same call as the added tracks.
    for (const Tahti& t : k.tahdit)
        for (int raita = 0; raita < k.raitoja(); ++raita)
            for (const Tapahtuma& e : t.tapahtumatRaidalla(raita))
                n += e.sävel() != nullptr;
    return n;
}

// The tests compare this before and after typing, so chords that a row enters while preparing do
// not disturb the expected number.
int sointuja(const Kappale& k)
{
    int n = 0;
    for (const Tahti& t : k.tahdit)
        n += int(t.soinnut.size());
    return n;
}

// Types as the desktop does: each key goes to the window, which hands it to
// its focused control (or keeps it, when none has the focus).
void kirjoita(QWidget& ikkuna, const QString& näppäimet)
{
    for (const QChar c : näppäimet) {
        // Two arrow characters in a row's text mean the Right and Tab keys. Anything else is sent
        // as a Latin-1 character, so the text has to stay within that set.
        if (c == u'→')
            QTest::keyClick(ikkuna.windowHandle(), Qt::Key_Right);
        else if (c == u'⇥')
            QTest::keyClick(ikkuna.windowHandle(), Qt::Key_Tab);
        else
            QTest::keyClick(ikkuna.windowHandle(), c.toLatin1());
        // A key may move the focus or change the panel, and that has to settle before the next key
        // is delivered.
        odotaJoutilaisuutta();
    }
}

// Finds a named child of the given type. A missing one is recorded as a failure without stopping
// the test, and null is returned, so callers have to check before they use the result.
template <class T>
T* osa(QWidget& ikkuna, const char* nimi)
{
    // Some object names contain letters outside ASCII, such as "raita-lisää", so the bytes are
    // read as UTF-8.
    T* w = ikkuna.findChild<T*>(QString::fromUtf8(nimi));
    if (!w)
        ADD_FAILURE() << "ei osaa " << nimi;
    return w;
}

// Accepts null, so that the result of osa() can be passed straight in: the missing control has
// been reported by then.
void napsauta(QWidget* w)
{
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    odotaJoutilaisuutta();
}

QDockWidget* avaaAsetukset(DokumenttiIkkuna& ikkuna)
{
    // The dock is looked up only after the command has run and its events are handled, so it can
    // be found even if the command is what creates it.
    if (QAction* avaa = osa<QAction>(ikkuna, "editori.kappaleenAsetukset"))
        avaa->trigger();
    odotaJoutilaisuutta();
    return osa<QDockWidget>(ikkuna, "editori.asetustelakka");
}

void suljeAsetuksetNapista(DokumenttiIkkuna& ikkuna)
{
    QDockWidget* telakka = osa<QDockWidget>(ikkuna, "editori.asetustelakka");
    ASSERT_TRUE(telakka && telakka->isVisible());
    // The name is the one Qt itself gives to the close button in a dock's title bar.
    napsauta(telakka->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton")));
    EXPECT_FALSE(telakka->isVisible());
}

// Picks a picker's item with the mouse: a click opens its list, a click on
// the item picks it. The list ignores a release that comes within a double
// click of its opening (a press that opened it); the interval is the test's
// own meanwhile.
void valitseHiirellä(QComboBox* valitsin, const QString& teksti)
{
    ASSERT_TRUE(valitsin);
    // findText() gives -1 for a text that is not in the list, which the next check turns into a
    // message with the text.
    const int rivi = valitsin->findText(teksti);
    ASSERT_GE(rivi, 0) << teksti.toStdString();
    // The interval belongs to the whole application, so the old value is kept here and put back
    // after the pick.
    const int väli = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    napsauta(valitsin);
    QAbstractItemView* lista = valitsin->view();
    ASSERT_TRUE(lista->isVisible());
    // visualRect() is in the coordinates of the viewport, which is why the mouse events go to the
    // viewport and not to the list.
    const QRect kohta = lista->visualRect(lista->model()->index(rivi, 0));
    QTest::mouseMove(lista->viewport(), kohta.center());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, kohta.center());
    odotaJoutilaisuutta();
    QApplication::setDoubleClickInterval(väli);
    // Both are checked: the list has to close, and the item clicked has to be the one chosen.
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(valitsin->currentIndex(), rivi);
}

// One row of the table. The counts are differences measured from after `toimi` to after the
// typing, so what `toimi` itself adds is not included.
struct Rivi {
    const char* nimi;
    std::function<void(DokumenttiIkkuna&)> toimi;
    QString näppäimet;
    // The zero defaults are expectations too: a row that names only notes also requires that no
    // chord appears.
    int uusiaSäveliä = 0;
    int uusiaSointuja = 0;
    // What else holds once the keys are typed.
    std::function<void(DokumenttiIkkuna&)> lopuksi = {};
};

QAction* toiminto(QWidget& ikkuna, const char* nimi)
{
    return osa<QAction>(ikkuna, nimi);
}

// Tracks ▸ Add Track, its items made as the menu opens.
void lisääRaita(DokumenttiIkkuna& ikkuna)
{
    auto* raidat = osa<QMenu>(ikkuna, "editori.raidat");
    ASSERT_TRUE(raidat);
    // The signal is sent by hand so that the items are made without opening the menu, which would
    // take the keys and the mouse. The action can be looked up only after this.
    Q_EMIT raidat->aboutToShow();
    QAction* lisää = toiminto(ikkuna, "raita-lisää");
    ASSERT_TRUE(lisää);
    lisää->trigger();
    odotaJoutilaisuutta();
    // The song starts with the melody alone, so one added track makes two.
    ASSERT_EQ(ikkuna.dokumentti().kappale().raitoja(), 2);
}

// Answers what the next step opens and runs a loop of its own for (a modal
// dialog, a menu), once it is up.
void kunAuki(std::function<QWidget*()> haku, std::function<void(QWidget&)> vastaus)
{
    // Has to be called before the step that blocks: the timer then fires inside the loop which the
    // dialog or menu runs. The functions are captured by value, since this call returns long
    // before they are used.
    auto* ajastin = new QTimer;
    QObject::connect(ajastin, &QTimer::timeout, ajastin, [ajastin, haku, vastaus] {
        // Nothing is up yet on the early rounds, so the timer goes on asking every 10 ms. Once a
        // widget is found the timer is given up and the widget answered.
        if (QWidget* auki = haku()) {
            ajastin->deleteLater();
            vastaus(*auki);
        }
    });
    ajastin->start(10);
}

// The triggered commands, one after another.
void laukaise(DokumenttiIkkuna& ikkuna, std::initializer_list<const char*> nimet)
{
    // A missing command is reported by osa() and passed over, and the remaining ones still run.
    // The wait comes once, after the last.
    for (const char* nimi : nimet)
        if (QAction* komento = toiminto(ikkuna, nimi))
            komento->trigger();
    odotaJoutilaisuutta();
}

bool asetuksetAuki(DokumenttiIkkuna& ikkuna)
{
    // Searches directly and not through osa(), because here a dock that does not exist is a valid
    // answer: the panel is not open.
    auto* telakka = ikkuna.findChild<QDockWidget*>(QStringLiteral("editori.asetustelakka"));
    return telakka && telakka->isVisible();
}

// A shown, active window over a song in the notation; none when it does not
// come to the front.
DokumenttiIkkuna* avaaIkkuna(TessivoApp& app)
{
    SarvuDokumentti arvo;
    // One note followed by an empty bar, which leaves room for the notes that the rows type.
    arvo.tiedosto.kappale = kappale({"c4", ""});
    auto* ikkuna = new DokumenttiIkkuna(app, new Dokumentti(arvo));
    ikkuna->show();
    ikkuna->activateWindow();
    // Activation is up to the desktop and takes time. Without an active window there is no focus
    // widget, and the focus checks would mean nothing.
    if (!QTest::qWaitForWindowActive(ikkuna))
        return nullptr;
    odotaJoutilaisuutta();
    return ikkuna;
}

} // namespace

// The rows do not depend on their order, as the loop gives each its own application object, window
// and song. What a row does has to be confirmed by its own expectations, since otherwise a click
// that missed would still let the typed notes pass.
TEST(NappaimetSivulle, KaytetynOhjaimenJalkeenNappaimetMenevatKappaleeseen)
{
    const QList<Rivi> rivit{
        {"asetusten tempo askellettu ja paneeli suljettu napista",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             QWidget* tempo = osa<QWidget>(ikkuna, "asetukset.tempo");
             ASSERT_TRUE(tempo);
             const QList<QToolButton*> napit = tempo->findChildren<QToolButton*>();
             ASSERT_FALSE(napit.isEmpty());
             // The last button of the tempo control is pressed, and the check below confirms
             // through the song that the click had an effect.
             napsauta(napit.back());
             EXPECT_TRUE(ikkuna.dokumentti().kappale().tempo.has_value());
             suljeAsetuksetNapista(ikkuna);
         },
         QStringLiteral("cde"), 3},
        {"asetusten sävellaji vaihdettu ja paneeli suljettu napista",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             auto* sävellaji = osa<QComboBox>(ikkuna, "asetukset.savellaji");
             ASSERT_TRUE(sävellaji);
             // Focus is given without a click so that the list stays closed. Down then steps the
             // closed picker to another key.
             sävellaji->setFocus(Qt::MouseFocusReason);
             odotaJoutilaisuutta();
             QTest::keyClick(ikkuna.windowHandle(), Qt::Key_Down);
             odotaJoutilaisuutta();
             // The step has to have changed the song. If it had not, the row would only show that
             // an unused panel gives the keys back.
             EXPECT_NE(ikkuna.dokumentti().kappale().sävellaji.perussävel, Sävelnimi::c);
             suljeAsetuksetNapista(ikkuna);
         },
         QStringLiteral("cde"), 3},
        {"asetusten nimi kirjoitettu ja paneeli suljettu pikanäppäimellä",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             auto* nimi = osa<QLineEdit>(ikkuna, "asetukset.nimi");
             ASSERT_TRUE(nimi);
             napsauta(nimi);
             // These letters go through the window like the later ones, but have to end up in the
             // name field, which the next check confirms.
             kirjoita(ikkuna, QStringLiteral("Laulu"));
             EXPECT_EQ(ikkuna.dokumentti().kappale().nimi, QStringLiteral("Laulu"));
             // The shortcut closes the panel without a click elsewhere, so nothing but the closing
             // itself can move the focus out of the panel.
             QTest::keyClick(ikkuna.windowHandle(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
             odotaJoutilaisuutta();
             EXPECT_FALSE(osa<QDockWidget>(ikkuna, "editori.asetustelakka")->isVisible());
         },
         QStringLiteral("cde"), 3},
        // The panel left open: a pick made with the mouse gives the keys
        // back, so "c" is no key, "2" no metre and a note no instrument.
        {"asetusten sävellaji hiirellä, paneeli auki",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             valitseHiirellä(osa<QComboBox>(ikkuna, "asetukset.savellaji"), QStringLiteral("G"));
             EXPECT_EQ(ikkuna.dokumentti().kappale().sävellaji.perussävel, Sävelnimi::g);
         },
         QStringLiteral("cde"), 3,
         0,
         [](DokumenttiIkkuna& ikkuna) {
             EXPECT_TRUE(asetuksetAuki(ikkuna));
             EXPECT_EQ(ikkuna.dokumentti().kappale().sävellaji.perussävel, Sävelnimi::g);
             // A letter that reached the picker could add a transposition of its own, and the
             // history would then have more than 1 + 3 = 4 steps.
             EXPECT_EQ(ikkuna.dokumentti().historia().count(), 4) << "one transposition and three notes";
         }},
        {"asetusten tahtilaji hiirellä, paneeli auki",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             valitseHiirellä(osa<QComboBox>(ikkuna, "asetukset.tahtilaji"), QStringLiteral("3/4"));
         },
         QStringLiteral("2cde"), 3,
         0,
         [](DokumenttiIkkuna& ikkuna) {
             EXPECT_TRUE(asetuksetAuki(ikkuna));
             EXPECT_EQ(ikkuna.dokumentti().kappale().tahtilaji, (Tahtilaji{3, 4}));
             // Four keys give three notes, because the digit enters none: it sets the note length
             // to a half.
             EXPECT_EQ(ikkuna.ohjain()->tila().asetukset.kesto, Kesto::puoli);
         }},
        {"asetusten soitin hiirellä, paneeli auki",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             // The item is looked up by the name that the program itself gives the instrument, so
             // the row does not depend on its wording.
             valitseHiirellä(osa<QComboBox>(ikkuna, "asetukset.soitin"), nimi(Soitin::kitara));
         },
         QStringLiteral("cde"), 3,
         0,
         [](DokumenttiIkkuna& ikkuna) {
             EXPECT_TRUE(asetuksetAuki(ikkuna));
             EXPECT_EQ(ikkuna.dokumentti().kappale().raidanSoitin(0), Soitin::kitara);
         }},
        {"asetusten soitin näppäimistöltä listasta, paneeli suljettu pikanäppäimellä",
         [](DokumenttiIkkuna& ikkuna) {
             avaaAsetukset(ikkuna);
             auto* soitin = osa<QComboBox>(ikkuna, "asetukset.soitin");
             ASSERT_TRUE(soitin);
             soitin->setFocus(Qt::TabFocusReason);
             // With the focus on the picker, Space opens its list.
             QTest::keyClick(ikkuna.windowHandle(), Qt::Key_Space);
             odotaJoutilaisuutta();
             ASSERT_TRUE(soitin->view()->isVisible());
             // The open list is a popup of its own, so its view is given the keys directly: Down
             // moves to another instrument and Return takes it.
             QTest::keyClick(soitin->view(), Qt::Key_Down);
             QTest::keyClick(soitin->view(), Qt::Key_Return);
             odotaJoutilaisuutta();
             EXPECT_NE(ikkuna.dokumentti().kappale().raidanSoitin(0), Soitin::piano);
             // The list closed: the keys are the page's, with the panel still open.
             EXPECT_EQ(QApplication::focusWidget(), ikkuna.sivu());
             EXPECT_TRUE(asetuksetAuki(ikkuna));
             // The focus was already back on the page while the panel was open; closing the panel
             // now must not take it away again.
             QTest::keyClick(ikkuna.windowHandle(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
             odotaJoutilaisuutta();
             EXPECT_FALSE(asetuksetAuki(ikkuna));
         },
         QStringLiteral("cde"), 3},
        {"sointupaletin sointu, sitten nuoli ja kirjoitettu sointu",
         [](DokumenttiIkkuna& ikkuna) {
             kirjoita(ikkuna, QStringLiteral("m→"));
             // The palette needs a place to put its chord. The keys above have to have chosen one,
             // or the click would prove nothing.
             ASSERT_TRUE(ikkuna.ohjain()->tila().valinta.has_value());
             napsauta(osa<QWidget>(ikkuna, "soinnut.savellaji.F"));
             // This chord is in the song before the count is taken, so the 1 that the row expects
             // is the typed G alone.
             EXPECT_EQ(sointuja(ikkuna.dokumentti().kappale()), 1);
         },
         QStringLiteral("→G "), 0, 1},
        {"soinnun rakentajan pohjasävel",
         [](DokumenttiIkkuna& ikkuna) {
             kirjoita(ikkuna, QStringLiteral("m→"));
             napsauta(osa<QWidget>(ikkuna, "soinnut.juuri.D"));
             // The typed chord has to come in addition to this one: had it replaced the D, the
             // difference would be 0 and not 1.
             EXPECT_EQ(sointuja(ikkuna.dokumentti().kappale()), 1);
         },
         QStringLiteral("Am "), 0, 1},
        {"Sävelet-valitsin hiirellä", [](DokumenttiIkkuna& ikkuna) {
             // Leaves note entry first, so that the click on the switch has a change to make.
             kirjoita(ikkuna, QStringLiteral("m"));
             napsauta(osa<QWidget>(ikkuna, "editori.paneeli.savelet"));
             EXPECT_EQ(ikkuna.ohjain()->tila().paneeli, Paneeli::sävelet);
         },
         QStringLiteral("cde"), 3},
        {"Soinnut-valitsin näppäimistöltä", [](DokumenttiIkkuna& ikkuna) {
             auto* soinnut = osa<QToolButton>(ikkuna, "editori.paneeli.soinnut");
             ASSERT_TRUE(soinnut);
             // Tab reaches the switch; Space chooses.
             EXPECT_TRUE(soinnut->focusPolicy() & Qt::TabFocus);
             soinnut->setFocus(Qt::TabFocusReason);
             ASSERT_TRUE(soinnut->hasFocus());
             // The key goes through the window and not straight to the button, so it works only if
             // the button really holds the focus.
             QTest::keyClick(ikkuna.windowHandle(), Qt::Key_Space);
             odotaJoutilaisuutta();
             EXPECT_EQ(ikkuna.ohjain()->tila().paneeli, Paneeli::soinnut);
         },
         QStringLiteral("→C "), 0, 1},
        {"sävelpaletin kesto ja tauko", [](DokumenttiIkkuna& ikkuna) {
             auto* kestot = ikkuna.findChild<Kestovalitsin*>();
             ASSERT_TRUE(kestot);
             napsauta(kestot->nappi(Kesto::puoli));
             // A rest has no pitch and is entered before the count, so the three new notes are the
             // typed letters.
             napsauta(osa<QWidget>(ikkuna, "paletti.tauko"));
         },
         QStringLiteral("cde"), 3},
        {"sävelpaletin oktaavi, etumerkki ja kosketin", [](DokumenttiIkkuna& ikkuna) {
             napsauta(osa<QWidget>(ikkuna, "paletti.oktaaviAlas"));
             napsauta(osa<QWidget>(ikkuna, "paletti.etumerkki.1"));
             auto* koskettimet = ikkuna.findChild<Koskettimistoalue*>();
             ASSERT_TRUE(koskettimet);
             // The area is optional, as a key may lie outside the range shown. The octave button
             // is pressed first, before this key is asked for.
             const std::optional<QRectF> c = koskettimet->koskettimenAlue(48);
             ASSERT_TRUE(c);
             // The point is near the lower edge, where a white key is not overlapped by the black
             // ones as it would be higher up.
             QTest::mouseClick(koskettimet, Qt::LeftButton, Qt::NoModifier,
                               QPointF(c->center().x(), c->bottom() - 4).toPoint());
             odotaJoutilaisuutta();
             // The song's first note and the one from the keyboard make two.
             EXPECT_EQ(säveliä(ikkuna.dokumentti().kappale()), 2);
             // The next notes are sharps until the palette says otherwise.
             napsauta(osa<QWidget>(ikkuna, "paletti.etumerkki.0"));
         },
         QStringLiteral("cde"), 3},
        {"raita lisätty valikosta, raitalappu ja mykistys", [](DokumenttiIkkuna& ikkuna) {
             lisääRaita(ikkuna);
             // Track 0 is made the edited one by its label. The click on the other track's mute
             // button must then leave it so, which the check below confirms.
             napsauta(osa<QWidget>(ikkuna, "raita-0"));
             napsauta(osa<QWidget>(ikkuna, "raita-1-mykistä"));
             EXPECT_EQ(ikkuna.ohjain()->tila().raita, 0);
         },
         QStringLiteral("cde"), 3},
        {"raidan nimeämisen valintaikkuna", [](DokumenttiIkkuna& ikkuna) {
             lisääRaita(ikkuna);
             auto* raidat = osa<QMenu>(ikkuna, "editori.raidat");
             ASSERT_TRUE(raidat);
             // The menu's items are made when it is about to open, so the signal is sent again now
             // that the added track has a submenu to show.
             Q_EMIT raidat->aboutToShow();
             QAction* nimeä = nullptr;
             // The outer loop finds the submenu of track 1 by its object name, and the inner one
             // finds the command by its text.
             for (QAction* a : raidat->actions())
                 if (a->objectName() == QStringLiteral("raita-valikko-1"))
                     for (QAction* b : a->menu()->actions())
                         if (b->text() == QStringLiteral("Nimeä…"))
                             nimeä = b;
             ASSERT_TRUE(nimeä);
             // The answer is set up before the command is triggered, because the dialog may hold
             // up trigger() until it is closed.
             kunAuki([] { return QApplication::activeModalWidget(); }, [](QWidget& dialogi) {
                 auto* kenttä = dialogi.findChild<QLineEdit*>();
                 ASSERT_TRUE(kenttä);
                 kenttä->setFocus();
                 // The old name is selected so that the typed one replaces it and is not added to
                 // it.
                 kenttä->selectAll();
                 QTest::keyClicks(kenttä, QStringLiteral("Basso"));
                 QTest::keyClick(kenttä, Qt::Key_Return);
             });
             nimeä->trigger();
             // Waits for both the name in the song and the end of the dialog. The minute is an
             // upper limit, and the wait ends as soon as both hold.
             ASSERT_TRUE(QTest::qWaitFor([&] {
                 return ikkuna.dokumentti().kappale().raidanNimi(1) == QStringLiteral("Basso") && !QApplication::activeModalWidget();
             }, 60000));
             // A closed dialog does not promise that the window is active again, and keys typed
             // before that would have no focused control to go to.
             ikkuna.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&ikkuna));
             odotaJoutilaisuutta();
         },
         QStringLiteral("cde"), 3},
        {"zoomaus valikosta", [](DokumenttiIkkuna& ikkuna) { laukaise(ikkuna, {"editori.suurenna", "editori.sovita"}); },
         QStringLiteral("cde"), 3},
        {"rivijako päälle ja Valmis-napista pois", [](DokumenttiIkkuna& ikkuna) {
             laukaise(ikkuna, {"editori.rivijako"});
             // The mode has to be on before the button that ends it is pressed, or its being off
             // afterwards would show nothing.
             ASSERT_TRUE(ikkuna.ohjain()->tila().rivijakotila);
             napsauta(osa<QWidget>(ikkuna, "rivijako.valmis"));
             EXPECT_FALSE(ikkuna.ohjain()->tila().rivijakotila);
         },
         QStringLiteral("cde"), 3},
        {"huomautukset avattu ja kuitattu", [](DokumenttiIkkuna& ikkuna) {
             // The remark is added to a copy of the song, which is then set as a whole, so the
             // window learns of it through the document. The wait lets the control for remarks
             // appear before it is clicked.
             Kappale k = ikkuna.dokumentti().kappale();
             k.epävarmuudet.append({.tahti = 1, .viesti = QStringLiteral("Tarkista tahti")});
             ikkuna.dokumentti().asetaKappale(k);
             odotaJoutilaisuutta();
             napsauta(osa<QWidget>(ikkuna, "huomautukset"));
             napsauta(osa<QWidget>(ikkuna, "huomautukset.kuittaa"));
             EXPECT_TRUE(ikkuna.dokumentti().kappale().epävarmuudet.isEmpty());
         },
         QStringLiteral("cde"), 3},
        {"MIDI-valikon syöttötila", [](DokumenttiIkkuna& ikkuna) { laukaise(ikkuna, {"midi.tila.soinnut", "midi.tila.sävelet"}); },
         QStringLiteral("cde"), 3},
        {"työkalurivin Jaa-valikko avattu ja suljettu Escillä", [](DokumenttiIkkuna& ikkuna) {
             auto* rivi = osa<QToolBar>(ikkuna, "editori.tyokalut");
             ASSERT_TRUE(rivi);
             // The button is the toolbar's own widget for the action, so it is found through the
             // action.
             QWidget* nappi = rivi->widgetForAction(toiminto(ikkuna, "jako.valikko"));
             ASSERT_TRUE(nappi);
             // Set up before the click, since the open menu may run a loop of its own and
             // napsauta() would not return until Escape closes it.
             kunAuki([] { return QApplication::activePopupWidget(); },
                     [](QWidget& valikko) { QTest::keyClick(&valikko, Qt::Key_Escape); });
             napsauta(nappi);
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
         },
         QStringLiteral("cde"), 3},
        {"valintaikkuna suljettu", [](DokumenttiIkkuna& ikkuna) {
             // A plain dialog shown without exec(), so no loop has to be answered from a timer. It
             // lives on the stack and is closed before the row ends.
             QDialog kysymys(&ikkuna);
             auto* kenttä = new QLineEdit(&kysymys);
             kysymys.show();
             kysymys.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&kysymys));
             // The focus is put inside the dialog, so that closing it leaves the focus to be found
             // again in the window.
             kenttä->setFocus();
             kysymys.close();
             ikkuna.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&ikkuna));
             odotaJoutilaisuutta();
         },
         QStringLiteral("cde"), 3},
    };
    for (const Rivi& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        TessivoApp app;
        DokumenttiIkkuna* ikkuna = avaaIkkuna(app);
        ASSERT_TRUE(ikkuna);
        // The page has the focus at the outset. The same check after typing therefore tells
        // whether the row's action gave it back.
        ASSERT_EQ(QApplication::focusWidget(), ikkuna->sivu());

        // A fatal check inside the row's function ends only that function. The loop goes on to
        // type and count, so one broken step can give several failures.
        rivi.toimi(*ikkuna);
        // A copy, because the document's song changes as the keys are typed. The later reference
        // can be a plain one, as nothing changes while it is read.
        const Kappale ennen = ikkuna->dokumentti().kappale();
        kirjoita(*ikkuna, rivi.näppäimet);
        const Kappale& jälkeen = ikkuna->dokumentti().kappale();
        EXPECT_EQ(säveliä(jälkeen) - säveliä(ennen), rivi.uusiaSäveliä);
        EXPECT_EQ(sointuja(jälkeen) - sointuja(ennen), rivi.uusiaSointuja);
        EXPECT_EQ(QApplication::focusWidget(), ikkuna->sivu());
        if (rivi.lopuksi)
            rivi.lopuksi(*ikkuna);
        // The song has been changed, so the window is closed in the way that asks no question; a
        // question would stop the test.
        ikkuna->suljeKysymättä();
        odotaJoutilaisuutta();
    }
}

namespace {

// What the song's settings are, as the pickers show them.
struct Asetusarvot {
    Sävellaji sävellaji;
    Tahtilaji tahtilaji;
    Soitin soitin;
    std::optional<double> tempo;
    // Compares the four members in turn, so one expectation covers them all. A song with no tempo
    // differs from one with any tempo.
    friend bool operator==(const Asetusarvot&, const Asetusarvot&) = default;
};

Asetusarvot asetusarvot(const Kappale& k)
{
    return {k.sävellaji, k.tahtilaji, k.raidanSoitin(0), k.tempo};
}

// One turn of the mouse wheel down over the control, as the desktop sends it.
void rullaa(QWidget* w)
{
    ASSERT_TRUE(w);
    const QPointF kohta = QRectF(w->rect()).center();
    // In Qt's units 120 is one notch of an ordinary wheel, and the minus sign turns it down. The
    // pixel delta is left empty, as with a mouse that has steps.
    QWheelEvent rullaus(kohta, w->mapToGlobal(kohta), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    // Straight to notify(): sendEvent() would make the event synthetic, and
    // Qt hands only a spontaneous wheel on to the parents that scroll.
    QSpontaneKeyEvent::setSpontaneous(&rullaus);
    QApplication::instance()->notify(w, &rullaus);
    odotaJoutilaisuutta();
}

} // namespace

// A picker left without a pick, or the wheel turned over it, changes nothing
// in the song, and the next letters are notes: "c" is no C minor, "2" no
// 2/4 and "g" no guitar. The wheel gives the picker no keys.
TEST(NappaimetSivulle, ValitsinIlmanValintaaEiMuutaKappaletta)
{
    enum class Tapa { escape, napsautusOhi, rulla };
    struct Tapaus {
        const char* valitsin;
        Tapa tapa;
    };
    // The tempo appears only with the wheel: the other two ways need a list that opens, and the
    // code for them requires a QComboBox.
    const Tapaus tapaukset[] = {
        {"asetukset.savellaji", Tapa::rulla},   {"asetukset.tahtilaji", Tapa::rulla},
        {"asetukset.soitin", Tapa::rulla},      {"asetukset.tempo", Tapa::rulla},
        {"asetukset.savellaji", Tapa::escape},  {"asetukset.savellaji", Tapa::napsautusOhi},
        {"asetukset.tahtilaji", Tapa::escape},  {"asetukset.tahtilaji", Tapa::napsautusOhi},
        {"asetukset.soitin", Tapa::escape},     {"asetukset.soitin", Tapa::napsautusOhi},
    };
    for (const Tapaus& tapaus : tapaukset) {
        // The way is shown as its number: 0 for Escape, 1 for a click beside the list and 2 for
        // the wheel.
        SCOPED_TRACE(std::string(tapaus.valitsin) + " " + std::to_string(int(tapaus.tapa)));
        TessivoApp app;
        DokumenttiIkkuna* ikkuna = avaaIkkuna(app);
        ASSERT_TRUE(ikkuna);
        QDockWidget* telakka = avaaAsetukset(*ikkuna);
        ASSERT_TRUE(telakka && telakka->isVisible());
        auto* vieritys = telakka->findChild<QScrollArea*>();
        ASSERT_TRUE(vieritys);
        QWidget* valitsin = osa<QWidget>(*ikkuna, tapaus.valitsin);
        ASSERT_TRUE(valitsin);
        const Asetusarvot ennen = asetusarvot(ikkuna->dokumentti().kappale());
        // The length of the history is compared as well as the values, because a setting changed
        // and then changed back would leave the values equal but add steps.
        const int askeleita = ikkuna->dokumentti().historia().count();

        if (tapaus.tapa == Tapa::rulla) {
            // A window lower than the column's form: the wheel over a picker
            // scrolls the column, as over any other part of it.
            ikkuna->resize(ikkuna->width(), 320);
            odotaJoutilaisuutta();
            QScrollBar* palkki = vieritys->verticalScrollBar();
            // There has to be something to scroll. With a maximum of 0 the bar could not move
            // wherever the wheel event went.
            ASSERT_GT(palkki->maximum(), 0);
            // Starts from the top, so that a turn downwards has room and any value above 0 comes
            // from the wheel.
            palkki->setValue(0);
            rullaa(valitsin);
            EXPECT_GT(palkki->value(), 0);
        } else {
            auto* lista = qobject_cast<QComboBox*>(valitsin);
            ASSERT_TRUE(lista);
            // A picker further down the column may be scrolled out of sight, where a click at its
            // centre would not be a click a user could make.
            vieritys->ensureWidgetVisible(lista);
            odotaJoutilaisuutta();
            napsauta(lista);
            ASSERT_TRUE(lista->view()->isVisible());
            // Down the list, as a user looking for the item does, then away.
            QTest::keyClick(ikkuna->windowHandle(), Qt::Key_Down);
            if (tapaus.tapa == Tapa::escape) {
                QTest::keyClick(ikkuna->windowHandle(), Qt::Key_Escape);
            } else {
                // Beside the list: a corner of the column that the list does not cover.
                const QRect listanAla = lista->view()->window()->geometry();
                std::optional<QPoint> ohi;
                // The first corner that is free is taken, in the order listed, 4 pixels in from
                // the dock's edges. The list opens over part of the column, and which part depends
                // on the picker.
                for (const QPoint kulma : {QPoint(4, telakka->height() - 4), QPoint(4, 4),
                                           QPoint(telakka->width() - 4, telakka->height() - 4),
                                           QPoint(telakka->width() - 4, 4)})
                    if (!ohi && !listanAla.contains(telakka->mapToGlobal(kulma)))
                        ohi = telakka->mapTo(ikkuna, kulma);
                ASSERT_TRUE(ohi);
                // The click goes to the main window's handle, hence the mapping of the point to
                // the window. This way the open list is closed as by a click outside it, and not
                // by a call to the widget below.
                QTest::mouseClick(ikkuna->windowHandle(), Qt::LeftButton, Qt::NoModifier, *ohi);
            }
            odotaJoutilaisuutta();
            // Both ways have to close the list. While it was open it would take the letters typed
            // below.
            ASSERT_FALSE(lista->view()->isVisible());
        }
        EXPECT_EQ(asetusarvot(ikkuna->dokumentti().kappale()), ennen);
        EXPECT_EQ(ikkuna->dokumentti().historia().count(), askeleita);
        // Checked before typing, so that a picker which kept the focus is told apart from a letter
        // that went astray later.
        EXPECT_FALSE(valitsin->hasFocus());

        const Kappale ennenNäppäimiä = ikkuna->dokumentti().kappale();
        kirjoita(*ikkuna, QStringLiteral("c2g"));
        const Kappale& jälkeen = ikkuna->dokumentti().kappale();
        // Three keys, two notes: c and g are entered, and the 2 between them sets the length,
        // which is checked below as a half.
        EXPECT_EQ(säveliä(jälkeen) - säveliä(ennenNäppäimiä), 2);
        EXPECT_EQ(asetusarvot(jälkeen), ennen);
        EXPECT_EQ(ikkuna->ohjain()->tila().asetukset.kesto, Kesto::puoli);
        EXPECT_EQ(QApplication::focusWidget(), ikkuna->sivu());
        // The panel is still open at the end, so the keys reached the page without its closing
        // having moved the focus.
        EXPECT_TRUE(telakka->isVisible());
        ikkuna->suljeKysymättä();
        odotaJoutilaisuutta();
    }
}
