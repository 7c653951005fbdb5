/*
 * Checks which toolbar items the editor window offers and what they do to the song, the view, the
 * playback and the settings. Most tests open a real window through the application and reach its
 * parts by object name; the playback test instead puts a toolbar on a bare main window with a
 * device that records what it is asked to play. Stored settings are shared by the whole process,
 * so a test that sets the feature level or the sound setting removes it again at its end. The user
 * notices go through a replaceable interaction object, which a fake stands in for where a notice
 * is expected.
 */
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/editori/editorityokalut.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include "valetoistolaite.h"

#include <QAction>
#include <QMainWindow>
#include <QCoreApplication>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// The toolbar item of a widget or an action by its object name: whether it shows.
bool näkyy(DokumenttiIkkuna& ikkuna, const char* nimi)
{
    QToolBar* rivi = ikkuna.findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
    for (QAction* a : rivi->actions()) {
        QWidget* w = rivi->widgetForAction(a);
        // A plain action carries the name itself, while an embedded widget carries it on the
        // widget, so both are compared. The answer comes from the action, because a toolbar shows
        // and hides its widgets through their actions; it does not depend on the window being on
        // screen.
        if (a->objectName() == QString::fromLatin1(nimi) || (w && w->objectName() == QString::fromLatin1(nimi)))
            return a->isVisible();
    }
    // A name that is not found is a failure of its own. Otherwise a misspelt name would pass every
    // check that expects a hidden item.
    ADD_FAILURE() << "ei työkalua " << nimi;
    return false;
}

} // namespace

// Item visibility depends on both the kind of song and the feature level, and an open window has
// to follow a change in either.
TEST(Editorityokalut, IkkunanTyokalutTasonMukaan)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    // A new song is a chord sheet: no view picker, no track menu.
    EXPECT_FALSE(näkyy(*ikkuna, "editori.nakyma"));
    EXPECT_FALSE(näkyy(*ikkuna, "editori.raidat"));
    EXPECT_FALSE(näkyy(*ikkuna, "editori.rivijako"));

    // A song in notes replaces the chord sheet in the same window. The view picker appears at
    // once, but the track menu still waits for the wider feature level.
    Kappale sarvu = kappale({"c4 d4"});
    ikkuna->dokumentti().asetaKappale(sarvu);
    EXPECT_TRUE(näkyy(*ikkuna, "editori.nakyma"));
    EXPECT_FALSE(näkyy(*ikkuna, "editori.raidat"));
    Asetus::aseta(ominaisuustasonAvain, raakaArvo(Ominaisuustaso::kaikki));
    EXPECT_TRUE(näkyy(*ikkuna, "editori.raidat"));
    EXPECT_TRUE(näkyy(*ikkuna, "editori.rivijako"));
    EXPECT_TRUE(näkyy(*ikkuna, "editori.kertaarivi"));
    // Removing the stored level returns to the default, and the track menu disappears again.
    Asetus::poista(ominaisuustasonAvain);
    EXPECT_FALSE(näkyy(*ikkuna, "editori.raidat"));

    // The view picker: lyrics and chords bring the chord palette.
    ikkuna->findChild<QToolButton*>(QStringLiteral("editori.nakyma.soinnut"))->click();
    EXPECT_EQ(ikkuna->sivu()->nakyma(), Näkymä::soinnut);
    EXPECT_EQ(ikkuna->ohjain()->tila().paneeli, Paneeli::soinnut);

    // The song settings command shows and hides the inspector.
    auto* asetukset = ikkuna->findChild<QAction*>(QStringLiteral("editori.kappaleenAsetukset"));
    auto* telakka = ikkuna->findChild<QDockWidget*>(QStringLiteral("editori.asetustelakka"));
    ASSERT_NE(asetukset, nullptr);
    ASSERT_NE(telakka, nullptr);
    // This asks whether the dock itself is hidden, which holds even when its window is not on
    // screen.
    EXPECT_TRUE(telakka->isHidden());
    asetukset->trigger();
    EXPECT_FALSE(telakka->isHidden());
    asetukset->trigger();
    EXPECT_TRUE(telakka->isHidden());
    ikkuna->suljeKysymättä();
}

TEST(Editorityokalut, TransponointiVirheIlmoitetaan)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    Kappale ylin = kappale({"h4"});
    // The octave is set by hand to put the note at the top of the range, where a step up has no
    // room.
    ylin.tahdit[0].tapahtumat[0].sävel()->oktaavi = Oktaavi::kolmiviivainen;
    ikkuna->dokumentti().asetaKappale(ylin);
    auto* työkalut = ikkuna->findChild<Editorityokalut*>();
    ASSERT_NE(työkalut, nullptr);
    // Setting the song may itself have added to the history, so the later counts are compared with
    // this one and not with zero.
    const int askeleita = ikkuna->dokumentti().historia().count();
    auto vale = std::make_shared<Valevuorovaikutus>();
    // The fake records the notice, so the test can read its text and no dialog waits for an
    // answer.
    Vuorovaikutus::asetaNykyinen(vale);
    työkalut->transponoi(1);
    ASSERT_EQ(vale->ilmoitukset.size(), 1);
    EXPECT_EQ(vale->ilmoitukset.at(0).viesti, QStringLiteral("Sävellajia ei voitu vaihtaa"));
    Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>());
    // A refused transposition leaves the song as it was and adds no undo step.
    EXPECT_EQ(ikkuna->dokumentti().kappale(), ylin);
    EXPECT_EQ(ikkuna->dokumentti().historia().count(), askeleita);
    // Downwards there is room: the same note moves, and the change is exactly one step in the
    // history.
    työkalut->transponoi(-1);
    EXPECT_NE(ikkuna->dokumentti().kappale(), ylin);
    EXPECT_EQ(ikkuna->dokumentti().historia().count(), askeleita + 1);
    ikkuna->suljeKysymättä();
}

TEST(Editorityokalut, ToistoSoittaaKuuluvatRaidat)
{
    Kappale k = kappale({"c4 d4", "e4"});
    // The new track gets index 1, the number the solo and mute calls below use; the melody is
    // track 0.
    const int basso = *k.lisääRaita(QStringLiteral("Basso"));
    // The bass plays in the first bar, so it has a sound in the timeline. This must be done before
    // the editor is made, as its document takes a copy of the song.
    k.tahdit[0].asetaTapahtumat(tapahtumat("c4"), basso);
    Editori e(k);
    // The device outlives the window, whose playback stops it on the way out.
    Valetoistolaite laite;
    QMainWindow ikkuna;
    auto* sivu = new Kappalesivu;
    // The main window takes ownership of the page, which is why the page is created with new and
    // not deleted here.
    ikkuna.setCentralWidget(sivu);
    sivu->naytaKappale(e.kappale());
    auto* toisto = new EditoriToisto(*e.dokumentti, *e.ohjain, *sivu, laite);
    Editorityokalut työkalut(ikkuna, *e.dokumentti, *e.ohjain, *sivu, toisto);
    // The set of tracks with at least one sound in the latest timeline; a silenced track is absent
    // from it altogether.
    const auto raidat = [&] {
        QSet<int> soivat;
        for (const Aikajana::Soiva& s : laite.soitot.back().aikajana.sävelet)
            soivat.insert(s.raita);
        return soivat;
    };
    toisto->aloitaToisto();
    EXPECT_EQ(raidat(), (QSet<int>{0, 1}));
    toisto->pysäytäToisto();
    // Solo on the bass silences the melody, though the melody itself is not muted.
    työkalut.raitatoiminnot().vaihdaYksin(1);
    toisto->aloitaToisto();
    EXPECT_EQ(raidat(), (QSet<int>{1}));
    toisto->pysäytäToisto();
    // The second call switches the solo off again, so that the mute is tested alone: the bass
    // drops out and the melody remains.
    työkalut.raitatoiminnot().vaihdaYksin(1);
    työkalut.raitatoiminnot().vaihdaMykistys(1);
    toisto->aloitaToisto();
    EXPECT_EQ(raidat(), (QSet<int>{0}));
}

TEST(Editorityokalut, AanetSeuraavatAsetusta)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* äänet = ikkuna->findChild<QAction*>(QStringLiteral("editori.aanet"));
    ASSERT_NE(äänet, nullptr);
    EXPECT_TRUE(äänet->isChecked());
    äänet->trigger();
    // The fallback given here is true, so a false answer proves that the toggle has stored its
    // value.
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("äänipalaute"), true));
    // Changed elsewhere (the settings window): the toggle follows.
    Asetus::aseta(QStringLiteral("äänipalaute"), true);
    EXPECT_TRUE(äänet->isChecked());
    Asetus::poista(QStringLiteral("äänipalaute"));
    ikkuna->suljeKysymättä();
}

// The toolbar with every optional item shown: the bar menu stands before
// "Lisää tahti", with the window's bar keys in its tooltip.
TEST(Editorityokalut, TahtivalikkoEnnenLisaaTahtiaJaNappaimetVihjeessa)
{
    // The level is set before the window exists, so the toolbar is built with the optional items
    // allowed.
    Asetus::aseta(ominaisuustasonAvain, raakaArvo(Ominaisuustaso::kaikki));
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    Kappale laulu = kappale({"c4 d4", "e4 f4"});
    laulu.lisääRaita(QStringLiteral("Basso"));
    laulu.normalisoiRaidat();
    laulu.epävarmuudet.append(Epävarmuus{0, QStringLiteral("Tarkista"), Epävarmuus::Lähde::validointi});
    ikkuna->dokumentti().asetaKappale(laulu);
    ikkuna->show();
    QCoreApplication::processEvents();
    QToolBar* rivi = ikkuna->findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
    ASSERT_NE(rivi, nullptr);

    QStringList järjestys;
    for (QAction* a : rivi->actions()) {
        QWidget* w = rivi->widgetForAction(a);
        // Takes the widget's name when the action has none, otherwise the action's. Items without
        // any name are kept as empty texts, so that neighbours in the list are neighbours on the
        // toolbar.
        järjestys.append(w && !w->objectName().isEmpty() && a->objectName().isEmpty() ? w->objectName() : a->objectName());
    }
    const qsizetype tahdit = järjestys.indexOf(QStringLiteral("editori.tahdit"));
    ASSERT_GE(tahdit, 0);
    // Reading past the end gives an empty text here, so a bar menu standing last fails the
    // comparison without breaking the test run.
    EXPECT_EQ(järjestys.value(tahdit + 1), QStringLiteral("editori.lisaaTahti")) << järjestys.join(u' ').toStdString();
    auto* tahtinappi = rivi->findChild<QToolButton*>(QStringLiteral("editori.tahdit"));
    ASSERT_NE(tahtinappi, nullptr);
    // The keys stand in the same order as the verbs before them: copy, cut, paste and duplicate.
    EXPECT_EQ(tahtinappi->toolTip(),
              QStringLiteral("Kopioi, leikkaa, liitä ja monista tahteja (Ctrl+C Ctrl+X Ctrl+V Ctrl+D). "
                             "Valitse useita tahteja ⇧-napautuksella tai ⇧-nuolilla."));

    Asetus::poista(ominaisuustasonAvain);
    ikkuna->suljeKysymättä();
}
