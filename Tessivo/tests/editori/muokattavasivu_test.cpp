/*
 * Checks the page that is edited in place: its notices, its title fields, its choice of view and
 * which bar lies under a point. The plain tests call functions on songs and layouts built for
 * them. The tests on Sivuikkuna drive a real window with focus, keys and clicks, and read the
 * outcome from the song, the editor state and the fields. Two measures recur in them: the length
 * of the undo stack, which shows how typing is grouped into steps, and the number of
 * asetteluVaihtui signals, which shows how often the page was laid out.
 */
#include "Tessivo/editori/muokattavasivu.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/editorityokalut.h"
#include "Tessivo/editori/sivuilmoitus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "odotus.h"

#include <QApplication>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace editoritesti;

TEST(MuokattavaSivu, TahtimaaranIlmoitus)
{
    struct Rivi {
        const char* nimi;
        // The bars reached on a line, the bars asked for, and the index of the bar that stands in
        // the way, counted from 0.
        Tahtimäärä määrä;
        double kohotahti;
        QString teksti;
    };
    // Without a pickup, index 6 is named bar 7. With one, index 0 is the pickup itself and is
    // named so, and the numbering starts after it, so index 5 is bar 5. A count of one takes the
    // singular "1 tahti".
    const Rivi rivit[] = {
        {"3 / 4, este tahti 7", {3, 4, 6}, 0,
         QStringLiteral("Rivillä on 3 tahtia, koska tahdin 7 nuotit eivät mahdu 4 tahdin riville.")},
        {"1 / 4, este tahti 7", {1, 4, 6}, 0,
         QStringLiteral("Rivillä on 1 tahti, koska tahdin 7 nuotit eivät mahdu 4 tahdin riville.")},
        {"kohotahti esteenä", {2, 4, 0}, 1,
         QStringLiteral("Rivillä on 2 tahtia, koska kohotahdin nuotit eivät mahdu 4 tahdin riville.")},
        {"1 / 3, kohotahti esteenä", {1, 3, 0}, 1,
         QStringLiteral("Rivillä on 1 tahti, koska kohotahdin nuotit eivät mahdu 3 tahdin riville.")},
        {"kohotahdillisen tahdin numero", {3, 4, 5}, 1,
         QStringLiteral("Rivillä on 3 tahtia, koska tahdin 5 nuotit eivät mahdu 4 tahdin riville.")},
    };
    // Eight bars, so that each obstacle index in the table is a bar of the song.
    const Tekstit tahdit(8, "c4 d4 e4 f4");
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        EXPECT_EQ(tahtimääräilmoitus(r.määrä, kappale(tahdit, Kappalelaji::sarvu, {4, 4}, r.kohotahti)), r.teksti);
    }
}

TEST(MuokattavaSivu, IlmoitusrivinValinta)
{
    const Kappale k = kappale(Tekstit(8, "c4 d4 e4 f4"));
    // An empty layout whose fields are set by hand, so each condition can be tried alone and no
    // text has to be measured.
    Sivuasettelu a;
    EXPECT_EQ(sivuilmoitus(a, k), std::nullopt);
    a.ylileveätRivit = {{0, 1, 2}};
    const std::optional<Sivuilmoitus> varoitus = sivuilmoitus(a, k);
    ASSERT_TRUE(varoitus);
    EXPECT_EQ(varoitus->laji, Sivuilmoitus::Laji::varoitus);
    EXPECT_EQ(varoitus->teksti, QStringLiteral("Merkitty rivi ei mahdu leveyteen, joten se katkeaa. Siirrä siitä "
                                               "tahti seuraavalle riville."));
    // The count reached as asked, or no obstacle: only the warning.
    a.tahtimäärä = Tahtimäärä{4, 4, 6};
    EXPECT_EQ(sivuilmoitus(a, k)->laji, Sivuilmoitus::Laji::varoitus);
    a.tahtimäärä = Tahtimäärä{3, 4, std::nullopt};
    EXPECT_EQ(sivuilmoitus(a, k)->laji, Sivuilmoitus::Laji::varoitus);
    // Fewer bars than asked with an obstacle wins over the warning.
    a.tahtimäärä = Tahtimäärä{3, 4, 6};
    // The over-wide line set earlier is still there, so both notices apply and the order between
    // them decides.
    EXPECT_EQ(sivuilmoitus(a, k)->laji, Sivuilmoitus::Laji::tieto);
}

TEST(MuokattavaSivu, OtsikkokentatJaNakyma)
{
    Kappale k = kappale({"c4"});
    k.tekijä = QStringLiteral("Vanha");
    // An emptied composer becomes none and not an empty string, while a single space is kept as
    // typed. The song's name has no such none: emptied, it is an empty string. Read the other way,
    // a lyricist that is none gives the field an empty text.
    EXPECT_EQ(otsikkoKirjoitettuna(k, Otsikkokenttä::tekijä, QString()).tekijä, std::nullopt);
    EXPECT_EQ(otsikkoKirjoitettuna(k, Otsikkokenttä::tekijä, QStringLiteral(" ")).tekijä, QStringLiteral(" "));
    EXPECT_EQ(otsikkoKirjoitettuna(k, Otsikkokenttä::sanoittaja, QStringLiteral("Sanat")).sanoittaja,
              QStringLiteral("Sanat"));
    EXPECT_EQ(otsikkoKirjoitettuna(k, Otsikkokenttä::nimi, QString()).nimi, QString());
    EXPECT_EQ(otsikkokentänTeksti(k, Otsikkokenttä::sanoittaja), QString());

    // The note palette lays the page out as melody, a chord sheet with its melody lane.
    for (const Näkymä ikkunan : {Näkymä::melodia, Näkymä::soinnut, Näkymä::nuotit}) {
        // The window's view has no effect with the note palette; with the chord palette it is
        // passed on unchanged.
        EXPECT_EQ(sivunTapa(Paneeli::sävelet, ikkunan),
                  (Kappalesivu::Tapa{.näkymä = Näkymä::melodia, .melodiaSointulehteen = true, .otsikkokentät = true}));
        EXPECT_EQ(sivunTapa(Paneeli::soinnut, ikkunan),
                  (Kappalesivu::Tapa{.näkymä = ikkunan, .melodiaSointulehteen = false, .otsikkokentät = true}));
    }
}

namespace {

// A new application and window for each test, with the two title fields already found. An
// assertion that fails in SetUp keeps the test body from running, so the tests use the pointers
// without checking them.
struct Sivuikkuna : ::testing::Test {
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = nullptr;
    QLineEdit* nimi = nullptr;
    QLineEdit* tekijä = nullptr;

    void SetUp() override
    {
        ikkuna = app.uusiKappale();
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->show();
        // Focus events reach a field only in an active window, and the tests rely on setFocus to
        // start and end the editing of a title.
        QApplication::setActiveWindow(ikkuna);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna, Odotus::raja));
        nimi = ikkuna->findChild<QLineEdit*>(QStringLiteral("editori.nimi"));
        tekijä = ikkuna->findChild<QLineEdit*>(QStringLiteral("editori.tekija"));
        ASSERT_NE(nimi, nullptr);
        ASSERT_NE(tekijä, nullptr);
    }
    Dokumentti& dokumentti() { return ikkuna->dokumentti(); }
    // This refers to the controller's own state; a test that wants another state copies it,
    // changes the copy and hands it to asetaTila.
    const Muokkaustila& tila() { return ikkuna->ohjain()->tila(); }
};

} // namespace

TEST_F(Sivuikkuna, NakymanVaihtoAsetteleeSivunKerranTaiEiLainkaan)
{
    auto* työkalut = ikkuna->findChild<Editorityokalut*>();
    ASSERT_NE(työkalut, nullptr);
    dokumentti().asetaKappale(kappale({"c4 d4", "e4"}));
    Kappalesivu& sivu = *ikkuna->sivu();
    // Each signal counts as one layout of the page.
    QSignalSpy asettelut(&sivu, &Kappalesivu::asetteluVaihtui);
    const auto paneeli = [&](Paneeli p) {
        Muokkaustila t = tila();
        t.asetaPaneeli(p, dokumentti().kappale());
        ikkuna->ohjain()->asetaTila(t);
    };

    // With the note palette the page stays the melody with its lane: the
    // view changes nothing on it.
    paneeli(Paneeli::sävelet);
    // Changing the palette may lay out the page too, so the count starts again just before the
    // step that is measured.
    asettelut.clear();
    työkalut->naytaNakyma(Näkymä::nuotit);
    // The two views differ here: nakyma() is the one chosen for the window, nuottisivu().näkymä
    // the one the page is laid out in.
    EXPECT_EQ(sivu.nakyma(), Näkymä::nuotit);
    EXPECT_EQ(asettelut.count(), 0);
    EXPECT_EQ(sivu.nuottisivu().näkymä, Näkymä::melodia);

    // The chords view brings the chord palette with it: one layout, in that view.
    työkalut->naytaNakyma(Näkymä::melodia);
    // Back to the melody and the note palette, so that the next call changes both view and
    // palette. Handled one after the other, the two changes could lay the page out twice.
    paneeli(Paneeli::sävelet);
    asettelut.clear();
    työkalut->naytaNakyma(Näkymä::soinnut);
    EXPECT_EQ(tila().paneeli, Paneeli::soinnut);
    EXPECT_EQ(asettelut.count(), 1);
    EXPECT_EQ(sivu.nuottisivu().näkymä, Näkymä::soinnut);

    // With the chord palette the page follows the view, laid out once.
    asettelut.clear();
    työkalut->naytaNakyma(Näkymä::nuotit);
    EXPECT_EQ(asettelut.count(), 1);
    EXPECT_EQ(sivu.nuottisivu().näkymä, Näkymä::nuotit);
}

TEST_F(Sivuikkuna, OtsikonKirjoitusOnYksiKumousaskel)
{
    QUndoStack& historia = dokumentti().historia();
    // Counts are compared with this one, so steps already on the stack do not matter.
    const int alussa = historia.count();
    const QList<Tahti> tahdit = dokumentti().kappale().tahdit;
    nimi->setFocus();
    EXPECT_TRUE(tila().otsikkoMuokattavana);
    // Five key presses give one step, because typing that goes on in the same field is merged.
    QTest::keyClicks(nimi, QStringLiteral("Pikku"));
    EXPECT_EQ(dokumentti().kappale().nimi, QStringLiteral("Pikku"));
    EXPECT_EQ(historia.count(), alussa + 1);
    // The keys are the field's: no note or chord went into the song.
    EXPECT_EQ(dokumentti().kappale().tahdit, tahdit);
    // Return gives the keys back to the page; the next typing is a step of its own.
    QTest::keyClick(nimi, Qt::Key_Return);
    EXPECT_FALSE(tila().otsikkoMuokattavana);
    EXPECT_TRUE(ikkuna->sivu()->hasFocus());
    nimi->setFocus();
    QTest::keyClicks(nimi, QStringLiteral(" orava"));
    EXPECT_EQ(historia.count(), alussa + 2);
    // Another field is another step, even without leaving the title fields.
    tekijä->setFocus();
    QTest::keyClicks(tekijä, QStringLiteral("Kansanlaulu"));
    EXPECT_EQ(dokumentti().kappale().tekijä, QStringLiteral("Kansanlaulu"));
    EXPECT_EQ(historia.count(), alussa + 3);
    // Leaving the field ends its step, so the clearing that follows is not merged with the typing
    // of the name.
    QTest::keyClick(tekijä, Qt::Key_Escape);
    // Cleared, the composer is none.
    tekijä->setFocus();
    tekijä->selectAll();
    QTest::keyClick(tekijä, Qt::Key_Delete);
    EXPECT_EQ(dokumentti().kappale().tekijä, std::nullopt);
    EXPECT_EQ(historia.count(), alussa + 4);

    // The stack now holds four steps: "Pikku", " orava", the composer typed and the composer
    // cleared. Three undos take back the last three in reverse, which leaves the name at "Pikku",
    // and the redo brings " orava" back.
    historia.undo();
    EXPECT_EQ(tekijä->text(), QStringLiteral("Kansanlaulu"));
    historia.undo();
    EXPECT_EQ(dokumentti().kappale().tekijä, std::nullopt);
    historia.undo();
    EXPECT_EQ(nimi->text(), QStringLiteral("Pikku"));
    historia.redo();
    EXPECT_EQ(dokumentti().kappale().nimi, QStringLiteral("Pikku orava"));
}

TEST_F(Sivuikkuna, KirjoitusJokaPalaaAlkuunEiJataAskelta)
{
    QUndoStack& historia = dokumentti().historia();
    const int alussa = historia.count();
    nimi->setFocus();
    // Two letters and two backspaces end where they began. The merged step is then removed from
    // the stack, so the user meets no undo that changes nothing.
    QTest::keyClicks(nimi, QStringLiteral("ab"));
    QTest::keyClick(nimi, Qt::Key_Backspace);
    QTest::keyClick(nimi, Qt::Key_Backspace);
    EXPECT_EQ(historia.count(), alussa);
}

TEST_F(Sivuikkuna, NapsautusNuotteihinLopettaaOtsikonMuokkauksen)
{
    nimi->setFocus();
    ASSERT_TRUE(tila().otsikkoMuokattavana);
    QWidget* paperi = ikkuna->sivu()->sivu();
    // Low on the paper and in the middle, away from the title fields at the top.
    QTest::mouseClick(paperi, Qt::LeftButton, {}, QPoint(paperi->width() / 2, paperi->height() - 60));
    EXPECT_FALSE(tila().otsikkoMuokattavana);
    // Also on a layer laid over a bar.
    QWidget kerros(paperi);
    kerros.setGeometry(60, paperi->height() - 100, 80, 60);
    kerros.show();
    nimi->setFocus();
    ASSERT_TRUE(tila().otsikkoMuokattavana);
    QTest::mouseClick(&kerros, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(tila().otsikkoMuokattavana);
    // Escape as well.
    tekijä->setFocus();
    QTest::keyClick(tekijä, Qt::Key_Escape);
    EXPECT_FALSE(tila().otsikkoMuokattavana);
    // The page has the keys again.
    EXPECT_TRUE(ikkuna->sivu()->hasFocus());
}

TEST_F(Sivuikkuna, UndoPalauttaaKentanTekstin)
{
    Kappale k = dokumentti().kappale();
    k.nimi = QStringLiteral("Tuonti");
    // The name changes here without any typing, and the field must follow the song both now and on
    // undo.
    dokumentti().asetaKappale(k);
    EXPECT_EQ(nimi->text(), QStringLiteral("Tuonti"));
    dokumentti().historia().undo();
    // With the name empty again, the field falls back to its placeholder.
    EXPECT_EQ(nimi->text(), QString());
    EXPECT_EQ(nimi->placeholderText(), QStringLiteral("Kappaleen nimi"));
}

TEST(MuokattavaSivu, TahtiPisteessa)
{
    const Sivuasettelu a(kappale(Tekstit(8, "c4 d4 e4 f4")), 680, Näkymä::melodia, leveysFontilla());
    // Index 5 counts from 0. The point tried lies just inside the bar's left edge, halfway down
    // its height.
    const Tahtiasettelu viides = a.tahdit().at(5);
    EXPECT_EQ(tahtiPisteessä(a, QPointF(viides.x + 2, viides.y + viides.korkeus / 2)), 5);
    EXPECT_EQ(tahtiPisteessä(a, QPointF(viides.x + 2, -30)), std::nullopt); // over the notation: the title
    // A layout without bars has none to find at any point.
    EXPECT_EQ(tahtiPisteessä(Sivuasettelu(), QPointF(0, 0)), std::nullopt);
}

TEST_F(Sivuikkuna, KumousKentassaKumoaaKappaleen)
{
    nimi->setFocus();
    QTest::keyClicks(nimi, QStringLiteral("Laulu"));
    QAction* kumoa = ikkuna->findChild<QAction*>(QStringLiteral("muokkaa.kumoa"));
    ASSERT_NE(kumoa, nullptr);
    // The field does not claim the undo keys, so they reach the window's Undo.
    QKeyEvent ohitus(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(nimi, &ohitus);
    EXPECT_FALSE(ohitus.isAccepted());
    // One undo takes back the whole typed word, in the song and in the field alike.
    kumoa->trigger();
    EXPECT_EQ(dokumentti().kappale().nimi, QString());
    EXPECT_EQ(nimi->text(), QString());
}

TEST_F(Sivuikkuna, OtsikonKirjoitusEiAsetteleSivuaUudelleen)
{
    QSignalSpy asettelut(ikkuna->sivu(), &Kappalesivu::asetteluVaihtui);
    nimi->setFocus();
    QTest::keyClicks(nimi, QStringLiteral("Nopea"));
    tekijä->setFocus();
    QTest::keyClicks(tekijä, QStringLiteral("Joku"));
    // Neither title field affects where the notes lie, so typing must not cost a layout for each
    // key.
    EXPECT_EQ(asettelut.count(), 0);
    // The page still learns the new name, as its accessible name shows.
    EXPECT_EQ(ikkuna->sivu()->sivu()->accessibleName(), QStringLiteral("Nopea"));
    // A change of the notes lays it out.
    Kappale k = dokumentti().kappale();
    // Even a bar without notes changes the layout, and setting the song once lays it out once.
    k.tahdit.append(Tahti());
    dokumentti().asetaKappale(k);
    EXPECT_EQ(asettelut.count(), 1);
}

TEST_F(Sivuikkuna, LiianLeveaMerkittyRiviNayttaaVaroituksen)
{
    // Set before the song, so that the layout of the marked line is made with it. The store is
    // shared by the whole process, so the setting is removed at the end of the test.
    Asetusvarasto::nykyinen().aseta(Asetteluasetukset::tasaisetRivitAvain, false);
    auto* ilmoitus = ikkuna->findChild<Sivuilmoitusrivi*>(QStringLiteral("editori.sivuilmoitus"));
    ASSERT_NE(ilmoitus, nullptr);
    Kappale k = kappale(Tekstit(8, "c8:kuusitoista d8:kuusitoista e8:kuusitoista f8:kuusitoista g4 a4"));
    EXPECT_TRUE(ilmoitus->isHidden());
    k.tahdit[6].rivinvaihto = true; // seven bars of eighths on one line, closed by hand
    dokumentti().asetaKappale(k);
    // The layout itself must report the line as too wide; otherwise the checks of the notice would
    // say nothing.
    ASSERT_FALSE(ikkuna->sivu()->nuottisivu().asettelu().ylileveätRivit.isEmpty());
    EXPECT_FALSE(ilmoitus->isHidden());
    EXPECT_EQ(ilmoitus->teksti(), QStringLiteral("Merkitty rivi ei mahdu leveyteen, joten se katkeaa. Siirrä siitä "
                                                 "tahti seuraavalle riville."));
    // Under the notation, inside the page.
    EXPECT_EQ(ilmoitus->parentWidget(), ikkuna->sivu()->sivu());
    // The layout's height is converted to the paper's coordinates, the same ones that the notice's
    // y is given in as a child of the paper.
    EXPECT_GE(ilmoitus->y(), ikkuna->sivu()->paperille(QPointF(0, ikkuna->sivu()->nuottisivu().asettelu().korkeus)).y());
    // The undo takes the line break away together with the song that held it, so there is no
    // marked line left to warn about.
    dokumentti().historia().undo();
    EXPECT_TRUE(ilmoitus->isHidden());
    Asetusvarasto::nykyinen().poista(Asetteluasetukset::tasaisetRivitAvain);
}
