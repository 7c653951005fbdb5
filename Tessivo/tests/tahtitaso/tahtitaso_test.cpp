// The bar layer in a window, with QTest mouse clicks on the laid-out page:
// selecting events, shift-clicks over bars, the window's bar keys with the
// system clipboard, the lyrics field opened by a click and committed by
// Return, Tab, Escape and focus loss, and a text field keeping its keys.

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"
#include "Tessivo/tahtitaso/tahtivalikko.h"
#include "Tessivo/tests/tuki/tahtikohdat.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "kieli.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace muokkaustesti;

struct Ikkuna : testing::Test {
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = nullptr;
    Tahtitaso* taso = nullptr;

    void avaa(const Kappale& kappale)
    {
        ikkuna = app.uusiKappale();
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->dokumentti().asetaKappale(kappale);
        ikkuna->dokumentti().historia().clear();
        taso = ikkuna->findChild<Tahtitaso*>();
        ASSERT_NE(taso, nullptr);
        QApplication::processEvents();
    }
    Dokumentti& dokumentti() { return ikkuna->dokumentti(); }
    const Muokkaustila& tila() { return ikkuna->ohjain()->tila(); }

    QPoint kohta(int tahti, double x, double y) { return tahtikohdat::kohta(*taso, tahti, x, y); }
    QPoint tapahtumassa(int tahti, int indeksi) { return tahtikohdat::tapahtumassa(*taso, tahti, indeksi); }
    QPoint tavuissa(int tahti) { return tahtikohdat::tavuissa(*taso, tahti); }
    void näppäin(Qt::Key avain, Qt::KeyboardModifiers muokkaimet = Qt::NoModifier)
    {
        QWidget* kohde = QApplication::focusWidget() ? QApplication::focusWidget() : ikkuna->sivu();
        QTest::keyClick(kohde, avain, muokkaimet);
        QApplication::processEvents();
    }
};

TEST_F(Ikkuna, NapsautusValitseeJaVaihtoNapsautusValitseeTahdet)
{
    avaa(kappale({"c4 d4 e4 f4", "g4 a4 h4 c4", "c1", "d1"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(1, 2));
    EXPECT_EQ(tila().valittu, (Sävelvalinta{1, 2}));
    EXPECT_EQ(tila().paneeli, Paneeli::sävelet);
    QTest::mouseClick(taso, Qt::LeftButton, Qt::ShiftModifier, tapahtumassa(3, 0));
    EXPECT_EQ(tila().tahtialue, Tahtialue(1, 3));
    EXPECT_FALSE(tila().valittu);
    // A plain click ends the range.
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 0));
    EXPECT_FALSE(tila().tahtialue);
    EXPECT_EQ(tila().valittu, (Sävelvalinta{0, 0}));
    // No click wrote the song.
    EXPECT_EQ(dokumentti().historia().count(), 0);
}

TEST_F(Ikkuna, LeikkaaJaLiitäNäppäimilläJaKumoa)
{
    const Kappale alku = numeroidut(5);
    avaa(alku);
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(1, 0));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::ShiftModifier, tapahtumassa(2, 0));
    ASSERT_EQ(tila().tahtialue, Tahtialue(1, 2));
    ikkuna->sivu()->setFocus();
    näppäin(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 3, 4}));
    EXPECT_EQ(tila().kohdistin, (Kohdistin{1, 0}));
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(Tahtileike::tyyppi()));
    // The cursor stands at the start of bar 1: the bars go back in front of it.
    näppäin(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tila().tahtialue, Tahtialue(1, 2));
    näppäin(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(dokumentti().historia().count(), 3);
    for (int i = 0; i < 3; ++i)
        dokumentti().historia().undo();
    EXPECT_EQ(dokumentti().kappale(), alku);
}

TEST_F(Ikkuna, VierasLeikepöytäEiLiitäMitään)
{
    avaa(numeroidut(3));
    auto* tiedot = new QMimeData;
    tiedot->setData(Tahtileike::tyyppi(), QByteArray(R"({"tahdit": [{"tapahtumat": 5}]})"));
    QApplication::clipboard()->setMimeData(tiedot);
    ikkuna->sivu()->setFocus();
    näppäin(Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("c d e"));
    näppäin(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, 2}));
    EXPECT_EQ(dokumentti().historia().count(), 0);
}

TEST_F(Ikkuna, SanakenttäTallentaaJaSiirtyy)
{
    avaa(kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(0));
    EXPECT_EQ(tila().sanatMuokattavana, 0);
    Sanakentta* kenttä = taso->sanakentta();
    ASSERT_NE(kenttä, nullptr);
    EXPECT_TRUE(kenttä->hasFocus());
    // Opening and closing without a change writes nothing.
    näppäin(Qt::Key_Escape);
    EXPECT_FALSE(tila().sanatMuokattavana);
    EXPECT_EQ(dokumentti().historia().count(), 0);

    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(0));
    ASSERT_NE(taso->sanakentta(), nullptr);
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("a-b c d"));
    // The text field keeps its own keys: duplicate does nothing.
    näppäin(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dokumentti().kappale().tahdit.size(), 2);
    näppäin(Qt::Key_Return);
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QStringLiteral("a-b c d"));
    EXPECT_EQ(tila().sanatMuokattavana, 1);
    ASSERT_NE(taso->sanakentta(), nullptr);
    EXPECT_EQ(taso->sanakentta()->tahti(), 1);
    // Tab in the last bar of a song in the notation commits and closes the
    // field: no empty bar is added, and the keys are the page's again.
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("e"));
    näppäin(Qt::Key_Tab);
    EXPECT_EQ(dokumentti().kappale().tahdit.size(), 2);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("e"));
    EXPECT_FALSE(tila().sanatMuokattavana);
    EXPECT_EQ(taso->sanakentta(), nullptr);
    EXPECT_TRUE(ikkuna->sivu()->hasFocus());
    EXPECT_EQ(dokumentti().historia().count(), 2);
    // Escape keeps what was typed.
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(1));
    ASSERT_NE(taso->sanakentta(), nullptr);
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("f"));
    näppäin(Qt::Key_Escape);
    EXPECT_FALSE(tila().sanatMuokattavana);
    EXPECT_EQ(taso->sanakentta(), nullptr);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("ef"));
    EXPECT_EQ(dokumentti().historia().count(), 3);
}

// In a chord sheet Return in the last bar adds a bar of rests for the next
// words and opens its field.
TEST_F(Ikkuna, SointulehdenViimeinenTahtiJatkuuUuteen)
{
    avaa(kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(1));
    ASSERT_NE(taso->sanakentta(), nullptr);
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("la"));
    näppäin(Qt::Key_Return);
    ASSERT_EQ(dokumentti().kappale().tahdit.size(), 3);
    EXPECT_EQ(dokumentti().kappale().tahdit.at(2).tapahtumat.size(), 4);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("la"));
    EXPECT_EQ(tila().sanatMuokattavana, 2);
    ASSERT_NE(taso->sanakentta(), nullptr);
    EXPECT_TRUE(taso->sanakentta()->hasFocus());
}

// A word carried into the next bar, typed under eighths: the typed hyphen
// keeps the long word on one eighth. Its line takes fewer bars to give it
// room, so it reads whole instead of running over the next note's syllable or
// the bar line; the screen reader reads it whole too.
TEST_F(Ikkuna, PitkäSanaKahdeksasosallaEiPeitäNaapuria)
{
    avaa(kappale({"c8 d8 e8 f8 g8 a8 g8 e8", "c8:kel- d8:lo- e8:ja f8 g8 a8 g8 e8"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(0));
    ASSERT_NE(taso->sanakentta(), nullptr);
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("leijailevat maa-"));
    näppäin(Qt::Key_Escape);
    const Tahtiasettelu& tahti = taso->kerros(0)->tahti();
    const Tahtiasettelu::Paikka& pitkä = tahti.paikat.at(0);
    const Tahtiasettelu::Paikka& maa = tahti.paikat.at(1);
    ASSERT_EQ(pitkä.tapahtuma.tavu(), QStringLiteral("leijailevat"));
    ASSERT_EQ(maa.tapahtuma.tavu(), QStringLiteral("maa"));
    EXPECT_TRUE(maa.tapahtuma.tavuJatkuu());
    EXPECT_EQ(pitkä.tavurivit, QStringList{QStringLiteral("leijailevat")});
    EXPECT_EQ(pitkä.tavuKoko, Mitat::tavuKoko);
    EXPECT_EQ(maa.tavurivit, QStringList{QStringLiteral("maa")});
    // Drawn with the page's font: the word ends before "maa" begins.
    const Leveys& fontti = leveysFontilla();
    const double pitkänLoppu =
        pitkä.x + pitkä.leveys / 2 + fontti.koolla(pitkä.tavuKoko).tekstinLeveys(pitkä.tavurivit.first()) / 2;
    const double maanAlku = maa.x + maa.leveys / 2 - fontti.koolla(maa.tavuKoko).tekstinLeveys(QStringLiteral("maa")) / 2;
    EXPECT_LT(pitkänLoppu, maanAlku);
    EXPECT_TRUE(Tavuviiva::x(tahti, 1, fontti.koolla(Mitat::tavuKoko)));
    QAccessibleInterface* taso_ = QAccessible::queryAccessibleInterface(taso);
    ASSERT_NE(taso_, nullptr);
    EXPECT_TRUE(taso_->child(0)->text(QAccessible::Name).contains(QStringLiteral("\"leijailevat\"")));
}

// Escape closes the field and gives the keys back to the page at once: the
// next letter typed enters a note, without a click on the page first.
TEST_F(Ikkuna, EscapeSanakentässäPalauttaaNäppäimetSivulle)
{
    avaa(kappale({"c4 d4 e4 f4", "g4"}));
    Muokkaustila nuotit = tila();
    nuotit.paneeli = Paneeli::sävelet;
    ikkuna->ohjain()->asetaTila(nuotit);
    const auto tapahtumia = [this] {
        qsizetype määrä = 0;
        for (const Tahti& t : dokumentti().kappale().tahdit)
            määrä += t.tapahtumat.size();
        return määrä;
    };
    const qsizetype ennen = tapahtumia();
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(0));
    ASSERT_NE(taso->sanakentta(), nullptr);
    ASSERT_TRUE(taso->sanakentta()->hasFocus());
    näppäin(Qt::Key_Escape);
    ASSERT_EQ(taso->sanakentta(), nullptr);
    EXPECT_TRUE(ikkuna->sivu()->hasFocus());
    näppäin(Qt::Key_E);
    EXPECT_EQ(tapahtumia(), ennen + 1);
    EXPECT_EQ(dokumentti().historia().count(), 1);
}

// The placeholder is read whole on one row, in a narrow bar too and at a
// large zoom, in Finnish and in English.
TEST_F(Ikkuna, SanakenttäPysyyTahdissaan)
{
    // Narrow bars of one note between wide ones with words.
    avaa(kappale({"c4:yk- d4:si e4:kak- f4:si", "g4:la", "a4:lo", "h4 c4 d4 e4", "c4", "d4", "e4", "f4"}));
    ikkuna->resize(900, 700);
    int kapeita = 0;
    for (const char* kieli : {"fi", "en"})
        for (const double zoomaus : {1.0, 2.0})
            for (const int tahti : {0, 1, 3}) {
                SCOPED_TRACE(std::string(kieli) + " " + std::to_string(zoomaus) + " bar " + std::to_string(tahti));
                Kielivalinta kielivalinta{QString::fromLatin1(kieli)};
                ikkuna->sivu()->asetaZoomaus(Zoomaus{.tallennettu = zoomaus});
                QApplication::processEvents();
                QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(tahti));
                Sanakentta* kenttä = taso->sanakentta();
                ASSERT_NE(kenttä, nullptr);
                ASSERT_EQ(kenttä->tahti(), tahti);
                // Over its own bar and within the page: the words of the bars
                // beside it stay in view.
                const QRect alue = taso->kerros(tahti)->alue().toAlignedRect();
                EXPECT_GE(kenttä->x(), std::max(0, alue.left()));
                EXPECT_LE(kenttä->geometry().right(), std::min(taso->width() - 1, alue.right()));
                for (const int toinen : {tahti - 1, tahti + 1}) {
                    if (toinen >= 0) {
                        // A pixel of rounding where the bars meet.
                        const QRect naapuri = taso->kerros(toinen)->alue().toAlignedRect();
                        EXPECT_LE(kenttä->geometry().intersected(naapuri).width(), 1);
                    }
                }
                // A field too narrow for the whole hint shows it on hovering.
                const QFontMetricsF mitat(kenttä->font());
                const bool mahtuu = mitat.horizontalAdvance(kenttä->placeholderText())
                                    <= kenttä->viewport()->width() - 2 * kenttä->document()->documentMargin();
                if (!mahtuu) {
                    EXPECT_EQ(kenttä->toolTip(), kenttä->placeholderText());
                    ++kapeita;
                }
                näppäin(Qt::Key_Escape);
                ASSERT_EQ(taso->sanakentta(), nullptr);
            }
    EXPECT_GT(kapeita, 0) << "a bar of one note is narrower than the hint";
}

TEST_F(Ikkuna, SanakenttäTallentaaKunNapsautetaanMuualle)
{
    avaa(kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(1));
    ASSERT_NE(taso->sanakentta(), nullptr);
    QTest::keyClicks(taso->sanakentta(), QStringLiteral("la la"));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 1));
    QApplication::processEvents();
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("la la"));
    EXPECT_FALSE(tila().sanatMuokattavana);
    EXPECT_EQ(tila().valittu, (Sävelvalinta{0, 1}));
}

TEST_F(Ikkuna, MonirivinenLiitosLevittyyTahdeille)
{
    avaa(kappale({"c4 d4 e4 f4", "g4 a4 h4 c4", "c1"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tavuissa(1));
    ASSERT_NE(taso->sanakentta(), nullptr);
    taso->sanakentta()->insertPlainText(QStringLiteral("yk-si\nkak-si\nkol-me"));
    QApplication::processEvents();
    const Kappale& k = dokumentti().kappale();
    // The lines reach a bar past the song's end: it is added, but no empty
    // bar after it, and the field closes.
    ASSERT_EQ(k.tahdit.size(), 4);
    EXPECT_EQ(sanat(k, 1), QStringLiteral("yk-si"));
    EXPECT_EQ(sanat(k, 2), QStringLiteral("kak-si"));
    EXPECT_EQ(sanat(k, 3), QStringLiteral("kol-me"));
    EXPECT_FALSE(tila().sanatMuokattavana);
    EXPECT_EQ(dokumentti().historia().count(), 1);
}

TEST_F(Ikkuna, KahvanVetoPidentääSäveltäYhdelläKumottavallaAskeleella)
{
    avaa(kappale({"c4 r4 r2", "c1"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 0));
    ASSERT_EQ(tila().valittu, (Sävelvalinta{0, 0}));
    const std::optional<Savelvalintakerros> v = taso->valintakerros();
    ASSERT_TRUE(v);
    const QPoint kahva = (taso->kerros(0)->alue().topLeft() + v->kahva().center()).toPoint();
    // One quarter note more: as far right as the event is wide.
    const int matka = int(std::lround(v->paikka.leveys * v->mittakaava));
    QTest::mousePress(taso, Qt::LeftButton, Qt::NoModifier, kahva);
    QTest::mouseMove(taso, kahva + QPoint(1, 0));
    EXPECT_FALSE(taso->vedettäväPituus());
    QTest::mouseMove(taso, kahva + QPoint(matka, 0));
    EXPECT_EQ(taso->vedettäväPituus(), (Pituus{Kesto::puoli, false}));
    EXPECT_EQ(dokumentti().historia().count(), 0);
    QTest::mouseRelease(taso, Qt::LeftButton, Qt::NoModifier, kahva + QPoint(matka, 0));
    EXPECT_FALSE(taso->vedettäväPituus());
    EXPECT_EQ(kuvaus(dokumentti().kappale()).at(0), "c2 r2");
    EXPECT_EQ(tila().asetukset.kesto, Kesto::puoli);
    EXPECT_EQ(dokumentti().historia().count(), 1);
    dokumentti().historia().undo();
    EXPECT_EQ(kuvaus(dokumentti().kappale()).at(0), "c4 r4 r2");
}

// The length label of a drag on the first line is drawn where the bar layer
// shows it, not above the layer's top edge.
TEST_F(Ikkuna, PituuslappuNakyyEnsimmaisellaRivilla)
{
    avaa(kappale({"c4 r4 r2", "c1"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 0));
    const std::optional<Savelvalintakerros> v = taso->valintakerros();
    ASSERT_TRUE(v);
    const QPointF kulma = taso->kerros(0)->alue().topLeft();
    const QPoint kahva = (kulma + v->kahva().center()).toPoint();
    QTest::mousePress(taso, Qt::LeftButton, Qt::NoModifier, kahva);
    QTest::mouseMove(taso, kahva + QPoint(1, 0));
    QTest::mouseMove(taso, kahva + QPoint(int(std::lround(v->paikka.leveys * v->mittakaava)), 0));
    ASSERT_TRUE(taso->vedettäväPituus());
    const QRectF lappu = taso->pituuslappu(*v).translated(kulma);
    EXPECT_FALSE(lappu.isEmpty());
    EXPECT_TRUE(QRectF(taso->rect()).contains(lappu))
        << lappu.x() << "," << lappu.y() << " " << lappu.width() << "x" << lappu.height();
    QTest::mouseRelease(taso, Qt::LeftButton, Qt::NoModifier, kahva);
}

TEST_F(Ikkuna, ValitunSävelenNapsautusJättääKohdistimenSenJälkeen)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 1));
    ASSERT_EQ(tila().valittu, (Sävelvalinta{0, 1}));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 1));
    EXPECT_FALSE(tila().valittu);
    EXPECT_EQ(tila().kohdistin, (Kohdistin{0, 2}));
}

TEST_F(Ikkuna, RuudunlukijaNäkeeTahdetJaNimetytToiminnot)
{
    avaa(kappale({"c4 d4 e4 f4", "g1"}));
    QAccessibleInterface* taso_ = QAccessible::queryAccessibleInterface(taso);
    ASSERT_NE(taso_, nullptr);
    ASSERT_EQ(taso_->childCount(), 2);
    QAccessibleInterface* tahti = taso_->child(1);
    ASSERT_NE(tahti, nullptr);
    EXPECT_EQ(taso_->indexOfChild(tahti), 1);
    EXPECT_EQ(tahti->role(), QAccessible::Button);
    EXPECT_TRUE(tahti->text(QAccessible::Name).startsWith(dokumentti().kappale().tahdinNimi(1)));
    EXPECT_TRUE(tahti->text(QAccessible::Value).isEmpty());
    QTest::mouseClick(taso, Qt::LeftButton, Qt::ShiftModifier, tapahtumassa(1, 0));
    EXPECT_EQ(tahti->text(QAccessible::Value), QStringLiteral("Tahti valittu"));
    QAccessibleActionInterface* toiminnot = tahti->actionInterface();
    ASSERT_NE(toiminnot, nullptr);
    EXPECT_EQ(toiminnot->actionNames(), (QStringList{QStringLiteral("Kirjoita sanat"), QStringLiteral("Lisää tahti perään"),
                                                     QStringLiteral("Poista tahti"), QStringLiteral("Rivi päättyy tähän")}));
    toiminnot->doAction(QStringLiteral("Lisää tahti perään"));
    EXPECT_EQ(dokumentti().kappale().tahdit.size(), 3);
    toiminnot = taso_->child(0)->actionInterface();
    toiminnot->doAction(QStringLiteral("Rivi päättyy tähän"));
    EXPECT_EQ(rivinvaihdot(dokumentti().kappale()), (QList<int>{0}));
    toiminnot->doAction(QStringLiteral("Poista tahti"));
    EXPECT_EQ(kuvaus(dokumentti().kappale()), (Tekstit{"g1", ""}));
    EXPECT_EQ(dokumentti().historia().count(), 3);
}

TEST_F(Ikkuna, RuudunlukijaKuvaaTahdetKäyttöliittymänKielellä)
{
    // A pick-up, a bar with a chord and two syllables, and a bar flagged by a
    // stored remark although its length is right.
    Kappale k = kappale({"c4:la", "c4:la d4:lo- e4:lu r4", "g1"}, Kappalelaji::sarvu, {4, 4}, 1);
    k.tahdit[1].soinnut = {vapaa(0, QStringLiteral("Am"))};
    k.epävarmuudet = {Epävarmuus{.tahti = 3, .viesti = QStringLiteral("Tarkista"), .lähde = Epävarmuus::Lähde::ai}};
    avaa(k);
    QAccessibleInterface* taso_ = QAccessible::queryAccessibleInterface(taso);
    ASSERT_NE(taso_, nullptr);
    ASSERT_EQ(taso_->childCount(), 3);
    const auto nimet = [&] {
        QStringList tulos;
        for (int i = 0; i < 3; ++i)
            tulos.append(taso_->child(i)->text(QAccessible::Name));
        return tulos;
    };
    EXPECT_EQ(nimet(), (QStringList{
                           QStringLiteral("Kohotahti: yksiviivainen c, neljäsosa \"la\""),
                           QStringLiteral("Tahti 1: soinnut Am: yksiviivainen c, neljäsosa \"la\", yksiviivainen d, "
                                          "neljäsosa \"lo\", yksiviivainen e, neljäsosa \"lu\", tauko neljäsosa"),
                           QStringLiteral("Tahti 2: yksiviivainen g, kokonuotti: tarkistettava"),
                       }));
    {
        Kielivalinta englanti(QStringLiteral("en"));
        EXPECT_EQ(nimet(), (QStringList{
                               QStringLiteral("Pick-up bar: C, one-line octave, quarter note \"la\""),
                               QStringLiteral("Bar 1: chords Am: C, one-line octave, quarter note \"la\", D, one-line "
                                              "octave, quarter note \"lo\", E, one-line octave, quarter note \"lu\", "
                                              "quarter note rest"),
                               QStringLiteral("Bar 2: G, one-line octave, whole note: to be checked"),
                           }));
    }
    // A bar too long for its time signature says why instead.
    dokumentti().asetaKappale(kappale({"c4:la", "c4 d4 e4 f4 g4", "g1"}, Kappalelaji::sarvu, {4, 4}, 1));
    QApplication::processEvents();
    ASSERT_EQ(taso_->childCount(), 3);
    EXPECT_TRUE(taso_->child(1)->text(QAccessible::Name).endsWith(QStringLiteral(": Tahdissa on yksi isku liikaa")))
        << taso_->child(1)->text(QAccessible::Name).toStdString();
}

TEST_F(Ikkuna, RuudunlukijaSäätääValitunSävelenKestoa)
{
    avaa(kappale({"c4 r4 r2"}));
    QAccessibleInterface* taso_ = QAccessible::queryAccessibleInterface(taso);
    EXPECT_EQ(taso_->childCount(), 1);
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 0));
    ASSERT_EQ(taso_->childCount(), 2);
    QAccessibleInterface* kesto = taso_->child(1);
    EXPECT_EQ(taso_->indexOfChild(kesto), 1);
    EXPECT_EQ(kesto->text(QAccessible::Name), QStringLiteral("Kesto"));
    EXPECT_EQ(kesto->text(QAccessible::Value), QStringLiteral("Neljäsosa"));
    kesto->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(kuvaus(dokumentti().kappale()).at(0), "c4. r8 r2");
    EXPECT_EQ(kesto->text(QAccessible::Value), QStringLiteral("Pisteellinen neljäsosa"));
    // The entry settings stay as the tap set them.
    EXPECT_EQ(tila().asetukset.pisteellinen, false);
    kesto->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    kesto->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(kuvaus(dokumentti().kappale()).at(0).substr(0, 4), "c8. ");
    EXPECT_EQ(dokumentti().historia().count(), 3);
}

TEST_F(Ikkuna, SointulehdenUusiTahtiAvaaSanakentän)
{
    avaa(kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    lisääTahtiPerään(taso->toiminnot(), 0);
    ASSERT_EQ(dokumentti().kappale().tahdit.size(), 3);
    EXPECT_EQ(tila().sanatMuokattavana, 1);
    ASSERT_NE(taso->sanakentta(), nullptr);
    EXPECT_EQ(taso->sanakentta()->tahti(), 1);
    EXPECT_EQ(dokumentti().historia().count(), 1);
}

// The menu's items by their text, in order (separators left out).
QList<QAction*> kohdat(QMenu& valikko)
{
    QList<QAction*> tulos;
    for (QAction* a : valikko.actions())
        if (!a->isSeparator())
            tulos.append(a);
    return tulos;
}

QAction* valikonKohta(QMenu& valikko, const QString& teksti)
{
    for (QAction* a : valikko.actions())
        if (a->text() == teksti)
            return a;
    ADD_FAILURE() << "ei kohtaa " << teksti.toStdString();
    return nullptr;
}

TEST_F(Ikkuna, TahdinValikkoJaSenEhdot)
{
    Asetus::aseta(QStringLiteral("ominaisuudet.taso"), QStringLiteral("kaikki"));
    avaa(numeroidut(4));
    const auto valikko = [&](int tahti) {
        auto v = std::make_unique<QMenu>();
        täytäTahdinValikko(*v, *taso->kerros(tahti), taso->toiminnot());
        return v;
    };
    // Nothing selected: no note items; the toggle is off on the last bar.
    auto v = valikko(3);
    EXPECT_EQ(kohdat(*v).first()->text(), QStringLiteral("Kirjoita sanat"));
    EXPECT_FALSE(valikonKohta(*v, QStringLiteral("Rivi päättyy tähän"))->isEnabled());
    EXPECT_TRUE(valikonKohta(*v, QStringLiteral("Rivi päättyy tähän"))->isCheckable());
    EXPECT_TRUE(valikonKohta(*v, QStringLiteral("Kopioi tahdit"))->isEnabled());
    v = valikko(0);
    EXPECT_FALSE(valikonKohta(*v, QStringLiteral("Siirrä seuraavalle riville"))->isEnabled());
    EXPECT_FALSE(valikonKohta(*v, QStringLiteral("Siirrä edelliselle riville"))->isEnabled());
    EXPECT_TRUE(valikonKohta(*v, QStringLiteral("Valitse tahti")));

    // A selected note: rest and delete.
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(2, 1));
    v = valikko(2);
    EXPECT_EQ(kohdat(*v).first()->text(), QStringLiteral("Muuta tauoksi"));
    valikonKohta(*v, QStringLiteral("Poista sävel"))->trigger();
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, 1, 3}));
    EXPECT_EQ(tila().kohdistin, (Kohdistin{2, 1}));
    EXPECT_FALSE(tila().valittu);

    // The bar commands of a bar outside the selected range act on it alone
    // and leave the range as it was.
    QTest::mouseClick(taso, Qt::LeftButton, Qt::NoModifier, tapahtumassa(0, 0));
    QTest::mouseClick(taso, Qt::LeftButton, Qt::ShiftModifier, tapahtumassa(1, 0));
    ASSERT_EQ(tila().tahtialue, Tahtialue(0, 1));
    v = valikko(3);
    EXPECT_TRUE(valikonKohta(*v, QStringLiteral("Valitse tahdit tähän asti")));
    valikonKohta(*v, QStringLiteral("Kopioi tahdit"))->trigger();
    EXPECT_EQ(tila().tahtialue, Tahtialue(0, 1));
    const std::optional<Tahtileike> leike =
        Tahtileike::lue(QApplication::clipboard()->mimeData()->data(Tahtileike::tyyppi()));
    ASSERT_TRUE(leike);
    EXPECT_EQ(leike->tahdit.size(), 1);
    EXPECT_EQ(leike->tahdit.at(0), dokumentti().kappale().tahdit.at(3));

    // Add after, delete, and the line-break toggle.
    valikonKohta(*valikko(1), QStringLiteral("Lisää tahti perään"))->trigger();
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, -1, 1, 3}));
    valikonKohta(*valikko(2), QStringLiteral("Poista tahti"))->trigger();
    EXPECT_EQ(numerot(dokumentti().kappale()), (QList<int>{0, 1, 1, 3}));
    EXPECT_FALSE(tila().tahtialue);
    valikonKohta(*valikko(1), QStringLiteral("Rivi päättyy tähän"))->trigger();
    EXPECT_EQ(rivinvaihdot(dokumentti().kappale()), (QList<int>{1}));
    Asetus::poista(QStringLiteral("ominaisuudet.taso"));
}

} // namespace
