/*
 * Checks that two menu commands move a song up or down by a semitone. The first two tests run in a
 * full editor window: a song goes into its document, an action is triggered, and the outcome is
 * read from the song, the undo history and the recorded alerts. The last two need no editor
 * window. They build the commands on a plain widget or around a callback, to cover what happens
 * when there is nothing to transpose with.
 */
#include "Tessivo/tahtitaso/transponointi.h"

#include "SarvuYdin/malli/korkeus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// A song in C major whose first note is at the given MIDI note.
Kappale kappaleJossa(int midi)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    // A reference into k, so the assignments below change the song itself. The first event must be
    // a note, since the result is dereferenced unchecked.
    Sävel& s = *k.tahdit[0].tapahtumat[0].sävel();
    const Korkeus korkeus = *Korkeus::midistä(midi, Kirjoitusasu::ylennys);
    s.sävelnimi = korkeus.sävelnimi;
    s.oktaavi = korkeus.oktaavi;
    s.etumerkki = korkeus.etumerkki;
    return k;
}

// An editor window with its Edit menu's commands, its alerts recorded.
struct Ikkuna {
    TessivoApp app;
    // Member order matters: the window comes from app, and the two actions are looked up in the
    // window, so each must be initialised after the one it uses.
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    std::shared_ptr<Valevuorovaikutus> dialogit = std::make_shared<Valevuorovaikutus>();
    QAction* ylös = ikkuna->findChild<QAction*>(QStringLiteral("transponoi.ylos"));
    QAction* alas = ikkuna->findChild<QAction*>(QStringLiteral("transponoi.alas"));

    explicit Ikkuna(const Kappale& kappale)
    {
        ikkuna->dokumentti().asetaKappale(kappale);
        Vuorovaikutus::asetaNykyinen(dialogit);
    }
    ~Ikkuna()
    {
        // The recorder is set through a static call and would outlast this object, so a fresh one
        // takes its place. The window is closed here in the body, while app still exists.
        Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>());
        ikkuna->suljeKysymättä();
    }
    const Kappale& kappale() const { return ikkuna->dokumentti().kappale(); }
    int ensimmäinen() const { return midi(*kappale().tahdit.at(0).tapahtumat.at(0).sävel()); }
};

} // namespace

TEST(Transponointi, YlosJaAlasSiirtavatSavellajinJaSavelet)
{
    Ikkuna i(kappaleJossa(60));
    ASSERT_TRUE(i.ylös && i.alas);
    EXPECT_TRUE(i.ylös->isEnabled());
    EXPECT_EQ(i.ylös->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    EXPECT_EQ(i.alas->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    const Sävellaji ennen = i.kappale().sävellaji;
    // Taken after the song is loaded, so only the step added by the command is measured.
    const int vaiheita = i.ikkuna->dokumentti().historia().count();
    i.ylös->trigger();
    EXPECT_EQ(i.ensimmäinen(), 61);
    EXPECT_NE(i.kappale().sävellaji, ennen);
    EXPECT_EQ(i.ikkuna->dokumentti().historia().count(), vaiheita + 1);
    i.alas->trigger();
    i.alas->trigger();
    // 61 less two semitones: the second step down passes the starting note, 60.
    EXPECT_EQ(i.ensimmäinen(), 59);
    EXPECT_TRUE(i.dialogit->ilmoitukset.isEmpty());
}

TEST(Transponointi, AlueeltaLahtevaSavelTuoIlmoituksenEikaMuutaMitaan)
{
    // 95 cannot go up but goes down to 94; 36 cannot go down but goes up to 37.
    for (const auto& [midi, estettyYlös] : {std::pair{95, true}, std::pair{36, false}}) {
        SCOPED_TRACE(midi);
        Ikkuna i(kappaleJossa(midi));
        const Kappale ennen = i.kappale();
        QAction* estetty = estettyYlös ? i.ylös : i.alas;
        QAction* sallittu = estettyYlös ? i.alas : i.ylös;
        estetty->trigger();
        EXPECT_EQ(i.kappale(), ennen);
        ASSERT_EQ(i.dialogit->ilmoitukset.size(), 1);
        EXPECT_EQ(i.dialogit->ilmoitukset.front().viesti, QStringLiteral("Sävellajia ei voitu vaihtaa"));
        sallittu->trigger();
        EXPECT_EQ(i.ensimmäinen(), midi + (estettyYlös ? -1 : 1));
        // Still the one alert from the blocked command: the allowed one adds none.
        EXPECT_EQ(i.dialogit->ilmoitukset.size(), 1);
    }
}

TEST(Transponointi, IlmanIkkunanToimintoaKomennotEivatToimi)
{
    QWidget ikkuna; // no toolbar items to transpose with
    QMenu muokkaa;
    auto* transponointi = new Transponointi(&ikkuna);
    transponointi->lisääValikkoon(&muokkaa);
    EXPECT_FALSE(transponointi->toiminto());
    auto* ylös = muokkaa.findChild<QAction*>(QStringLiteral("transponoi.ylos"));
    ASSERT_TRUE(ylös);
    EXPECT_FALSE(ylös->isEnabled());
    ylös->activate(QAction::Trigger); // nothing to call: nothing happens
}

TEST(Transponointi, PainikkeetIlmanToimintoaJaPikanappaimia)
{
    QMenu valikko;
    int kutsuja = 0;
    std::optional<Transponointitoiminto> toiminto;
    // The lambda captures the optional by reference, so values assigned later in the test are seen
    // at the next press.
    const QList<QAction*> napit = lisääTransponointipainikkeet(valikko.addMenu(QStringLiteral("x")),
                                                               [&toiminto] { return toiminto; }, false);
    ASSERT_EQ(napit.size(), 2);
    for (QAction* a : napit) {
        EXPECT_FALSE(a->isEnabled());
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    EXPECT_EQ(napit.at(0)->text(), QStringLiteral("Puoli sävelaskelta ylös"));
    // The action is asked for at the press.
    toiminto = Transponointitoiminto{[&kutsuja](long long n) { kutsuja += int(n); }};
    // Enabled by hand, because triggering a disabled action does nothing.
    napit.at(0)->setEnabled(true);
    napit.at(0)->trigger();
    EXPECT_EQ(kutsuja, 1);
    toiminto.reset();
    // The action is still enabled but the callback is gone, so the press must cope with an empty
    // optional and the sum stays 1.
    napit.at(0)->trigger();
    EXPECT_EQ(kutsuja, 1);
}
