// Words typed into an open lyrics field are never lost: saving, closing,
// quitting, printing, presenting, playing and the recovery copy take what
// the field holds as if it had been committed, and a text that the song
// refuses (past a limit) keeps the field open with it, Return and Esc still
// working once the text is mended, and the recovery copy keeping the last
// words that the song could take. Undo and redo from the menu take the
// field's words first, and the field then shows what the song holds; their
// keys take back the field's own typing, and the song's steps once it has
// none. Escape over an open menu closes the menu only. Each
// row types as a teacher does, in the window, and reads the result where the
// user would meet it: the file, the printout, the presentation, the question.

#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/jakaminen/tuontivalikko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/palautusajastin.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"
#include "piirtotesti.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace muokkaustesti;

namespace {

const QString sanatKentässä = QStringLiteral("tuuli tuli");

struct AvoinSanakentta : testing::Test {
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    TessivoApp app;
    QPointer<DokumenttiIkkuna> ikkuna;
    QString polku;

    void SetUp() override
    {
        // The words stay as typed: two syllables under the first two notes.
        Asetus::aseta(Sanojenkieli::tavutusAvain, false);
        Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"});
        k.nimi = QStringLiteral("Tuulilaulu");
        polku = kansio.filePath(QStringLiteral("tuulilaulu.sarvut.json"));
        kirjoitaTiedosto(polku, Sarvutiedosto(k).kirjoita());
        ikkuna = avaaJaOdota(app, polku);
        ASSERT_TRUE(ikkuna);
        ikkuna->show();
        ikkuna->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<EsitysNakyma*>(w))
                w->close();
        if (ikkuna)
            ikkuna->suljeKysymättä();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Dokumentti& dokumentti() { return ikkuna->dokumentti(); }
    Sanakentta* kenttä() { return ikkuna ? ikkuna->findChild<Sanakentta*>() : nullptr; }
    // Opens the lyrics field of a bar as a click on its syllable strip does.
    Sanakentta* avaaKenttä(int tahti)
    {
        Muokkaustila tila = ikkuna->ohjain()->tila();
        tila.sanatMuokattavana = tahti;
        ikkuna->ohjain()->asetaTila(tila);
        QCoreApplication::processEvents();
        Sanakentta* k = kenttä();
        EXPECT_TRUE(k && k->hasFocus() && k->tahti() == tahti);
        return k;
    }
    // Keys as the desktop delivers them: to the window, which hands them to its focused control.
    void näppäin(Qt::Key avain, Qt::KeyboardModifiers muokkaimet = Qt::NoModifier)
    {
        QTest::keyClick(ikkuna->windowHandle(), avain, muokkaimet);
        QCoreApplication::processEvents();
    }
    QString tiedostonSanat(int tahti) const
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? sanat(Sarvutiedosto::lue(f.readAll()).kappale, tahti) : QString();
    }
    // Picks a command of the menu bar with the mouse: its menu opens over
    // the field, which keeps it open without the keys, and the item is clicked.
    void valikosta(const char* nimi)
    {
        auto* toiminto = ikkuna->findChild<QAction*>(QString::fromLatin1(nimi));
        ASSERT_TRUE(toiminto);
        QMenu* valikko = nullptr;
        for (QObject* o : toiminto->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                valikko = m;
        ASSERT_TRUE(valikko);
        ASSERT_TRUE(toiminto->isEnabled()) << nimi;
        valikko->popup(ikkuna->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(Odotus::kunnes([&] { return QApplication::activePopupWidget() == valikko; }));
        QTest::mouseClick(valikko, Qt::LeftButton, Qt::NoModifier, valikko->actionGeometry(toiminto).center());
        ASSERT_TRUE(Odotus::kunnes([&] { return !valikko->isVisible(); }));
        // The window has the keys again, as on a desktop once the menu is gone.
        ikkuna->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool käytössä(const char* nimi) const { return ikkuna->findChild<QAction*>(QString::fromLatin1(nimi))->isEnabled(); }
    // The field shows the bar's words as the song has them, and the title
    // tells whether they (and the rest) are saved.
    void odota(int tahti, const QString& näkyvät, bool tallentamatta)
    {
        ASSERT_TRUE(kenttä());
        EXPECT_EQ(kenttä()->tahti(), tahti);
        EXPECT_EQ(kenttä()->toPlainText(), näkyvät);
        EXPECT_EQ(sanat(dokumentti().kappale(), tahti), näkyvät);
        EXPECT_EQ(ikkuna->isWindowModified(), tallentamatta);
    }
};

// The bar's words as a recovery copy holds them; none while no readable copy is there.
std::optional<QString> kopionSanat(const Palautusajastin& ajastin, int tahti)
{
    QFile f(ajastin.tiedosto());
    const std::optional<Palautuskopio> kopio =
        f.open(QIODevice::ReadOnly) ? Palautuskopio::koodatusta(f.readAll()) : std::nullopt;
    if (!kopio)
        return std::nullopt;
    return sanat(Sarvutiedosto::lue(kopio->kappaletiedosto).kappale, tahti);
}

// Recovery copies in a folder of their own, each written as soon as the
// song or an open field changes.
struct HetiKopioitavat {
    QTemporaryDir kansio;
    Palautuskopiot kopiot{kansio.filePath(QStringLiteral("palautus"))};
    // The timer of the document's copies; deleted before these copies.
    Palautusajastin* ajastin(Dokumentti& dokumentti)
    {
        return new Palautusajastin(
            dokumentti, kopiot,
            {.ajat = {.viive = std::chrono::milliseconds(0), .enintään = std::chrono::milliseconds(0)}});
    }
};

} // namespace

TEST_F(AvoinSanakentta, TallennusOttaaKentanSanatJaKenttaJaaAuki)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    EXPECT_TRUE(dokumentti().onKeskeneräistä());
    EXPECT_TRUE(ikkuna->isWindowModified()) << "the words are an unsaved change";
    näppäin(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(tiedostonSanat(0), sanatKentässä);
    EXPECT_FALSE(dokumentti().onMuokattu());
    EXPECT_FALSE(dokumentti().onKeskeneräistä());
    EXPECT_FALSE(ikkuna->isWindowModified()) << "the title shows the song saved";
    // The field is still open with its words, and typing goes on in it.
    ASSERT_EQ(kenttä(), k);
    EXPECT_TRUE(k->hasFocus());
    QTest::keyClicks(k, QStringLiteral(" la"));
    EXPECT_TRUE(dokumentti().onKeskeneräistä());
    näppäin(Qt::Key_Return);
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QStringLiteral("tuuli tuli la"));
    EXPECT_EQ(dokumentti().historia().count(), 2);
}

TEST_F(AvoinSanakentta, JokainenLukijaOttaaSanatTaiKysyyEnsin)
{
    const struct {
        const char* nimi;
        std::function<void(AvoinSanakentta&)> toimi;
        std::function<void(AvoinSanakentta&)> tarkista;
    } rivit[] = {
        {"Ctrl+W, then Save",
         [](AvoinSanakentta& t) {
             t.vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
             t.näppäin(Qt::Key_W, Qt::ControlModifier);
         },
         [](AvoinSanakentta& t) {
             EXPECT_EQ(t.vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Tuulilaulu")});
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             EXPECT_FALSE(t.ikkuna);
             EXPECT_EQ(t.tiedostonSanat(0), sanatKentässä);
         }},
        {"Ctrl+W, then Cancel",
         [](AvoinSanakentta& t) { t.näppäin(Qt::Key_W, Qt::ControlModifier); },
         [](AvoinSanakentta& t) {
             EXPECT_EQ(t.vastaukset->sulkemiskysymykset.size(), 1);
             ASSERT_TRUE(t.ikkuna && t.ikkuna->isVisible());
             ASSERT_TRUE(t.kenttä());
             EXPECT_EQ(t.kenttä()->toPlainText(), sanatKentässä);
             EXPECT_EQ(sanat(t.dokumentti().kappale(), 0), sanatKentässä);
         }},
        {"Ctrl+Q, then Don't Save",
         [](AvoinSanakentta& t) {
             t.vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
             t.ikkuna->findChild<QAction*>(QStringLiteral("tiedosto.lopeta"))->trigger();
         },
         [](AvoinSanakentta& t) {
             EXPECT_EQ(t.vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Tuulilaulu")});
             EXPECT_TRUE(t.app.ikkunat().isEmpty());
             EXPECT_EQ(t.tiedostonSanat(0), QString()) << "given up as the user chose";
         }},
        {"Ctrl+P",
         [](AvoinSanakentta& t) {
             t.vastaukset->tulostustiedosto = t.kansio.filePath(QStringLiteral("tuloste.pdf"));
             t.näppäin(Qt::Key_P, Qt::ControlModifier);
             EXPECT_EQ(t.vastaukset->tulostusdialogeja, 1);
         },
         [](AvoinSanakentta& t) {
             QFile f(t.kansio.filePath(QStringLiteral("tuloste.pdf")));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QString teksti = piirtotesti::pdfSivujenTekstit(f.readAll()).join(u'\n');
             EXPECT_TRUE(teksti.contains(QStringLiteral("tuuli")) && teksti.contains(QStringLiteral("tuli")))
                 << teksti.toStdString();
         }},
        {"Share ▸ Share as PDF",
         [](AvoinSanakentta& t) {
             t.vastaukset->pdfPaikat.enqueue(t.kansio.filePath(QStringLiteral("jaettu.pdf")));
             t.ikkuna->findChild<QAction*>(QStringLiteral("jako.pdf"))->trigger();
         },
         [](AvoinSanakentta& t) {
             QFile f(t.kansio.filePath(QStringLiteral("jaettu.pdf")));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_TRUE(piirtotesti::pdfSivujenTekstit(f.readAll()).join(u'\n').contains(QStringLiteral("tuuli")));
         }},
        {"the relaunch of a language change",
         [](AvoinSanakentta& t) { EXPECT_TRUE(t.app.tallennaUudelleenkäynnistystä()); },
         [](AvoinSanakentta& t) { EXPECT_EQ(t.tiedostonSanat(0), sanatKentässä); }},
        {"Ctrl+Alt+P",
         [](AvoinSanakentta& t) { t.näppäin(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier); },
         [](AvoinSanakentta&) {
             QList<EsitysNakyma*> esitykset;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (auto* e = qobject_cast<EsitysNakyma*>(w); e && e->isVisible())
                     esitykset.append(e);
             ASSERT_EQ(esitykset.size(), 1);
             EXPECT_EQ(sanat(esitykset.front()->pyyntö().kappale, 0), sanatKentässä);
         }},
        {"Play",
         [](AvoinSanakentta& t) { t.ikkuna->findChild<QAction*>(QStringLiteral("editori.soita"))->trigger(); },
         [](AvoinSanakentta& t) { EXPECT_EQ(sanat(t.dokumentti().kappale(), 0), sanatKentässä); }},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        if (!ikkuna)
            SetUp();
        vastaukset->sulkemiskysymykset.clear();
        Sanakentta* k = avaaKenttä(0);
        ASSERT_TRUE(k);
        QTest::keyClicks(k, sanatKentässä);
        rivi.toimi(*this);
        QCoreApplication::processEvents();
        rivi.tarkista(*this);
        TearDown();
    }
}

TEST_F(AvoinSanakentta, HylattyTekstiJattaaKentanAuki)
{
    const QString liianPitkä(Lukurajat::tavunMerkkejä + 1, u'a');
    // Return: the song refuses the syllable; the field keeps it and says why.
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    k->insertPlainText(liianPitkä);
    näppäin(Qt::Key_Return);
    ASSERT_TRUE(Odotus::kunnes([&] { return !vastaukset->ilmoitukset.isEmpty(); }));
    EXPECT_TRUE(vastaukset->ilmoitukset.front().viesti.startsWith(QStringLiteral("Muutosta ei tehty")));
    ASSERT_EQ(kenttä(), k);
    EXPECT_EQ(k->toPlainText(), liianPitkä);
    EXPECT_EQ(dokumentti().historia().count(), 0);
    // Saving does not save the song without the words.
    näppäin(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Odotus::kunnes([&] { return vastaukset->ilmoitukset.size() == 2; }));
    EXPECT_EQ(tiedostonSanat(0), QString());
    ASSERT_EQ(kenttä(), k);
    // A tap elsewhere on the page, which closes the field, keeps it too.
    Muokkaustila muualle = ikkuna->ohjain()->tila();
    muualle.sanatMuokattavana.reset();
    ikkuna->ohjain()->asetaTila(muualle);
    QCoreApplication::processEvents();
    ASSERT_EQ(kenttä(), k);
    EXPECT_EQ(k->toPlainText(), liianPitkä);
    EXPECT_EQ(ikkuna->ohjain()->tila().sanatMuokattavana, 0);
    k->setFocus();
    // Mended, Return moves on as ever.
    k->selectAll();
    QTest::keyClicks(k, QStringLiteral("la"));
    näppäin(Qt::Key_Return);
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QStringLiteral("la"));
    ASSERT_TRUE(kenttä());
    EXPECT_EQ(kenttä()->tahti(), 1);

    // Esc: the same.
    k = kenttä();
    k->insertPlainText(liianPitkä);
    const qsizetype ilmoituksia = vastaukset->ilmoitukset.size();
    näppäin(Qt::Key_Escape);
    ASSERT_TRUE(Odotus::kunnes([&] { return vastaukset->ilmoitukset.size() == ilmoituksia + 1; }));
    ASSERT_EQ(kenttä(), k);
    EXPECT_EQ(k->toPlainText(), liianPitkä);
    k->selectAll();
    QTest::keyClicks(k, QStringLiteral("lu"));
    näppäin(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(kenttä(), nullptr);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("lu"));
    EXPECT_EQ(ikkuna->ohjain()->tila().sanatMuokattavana, std::nullopt);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(ikkuna->sivu()));
}

TEST_F(AvoinSanakentta, PalautuskopioOttaaKentanSanat)
{
    HetiKopioitavat palautus;
    ASSERT_TRUE(palautus.kopiot.onKäytössä());
    auto* ajastin = palautus.ajastin(dokumentti());
    QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    // The copy holds the words while the song does not yet: nothing is written meanwhile.
    ASSERT_TRUE(Odotus::kunnes([&] {
        QFile f(ajastin->tiedosto());
        const std::optional<Palautuskopio> kopio =
            f.open(QIODevice::ReadOnly) ? Palautuskopio::koodatusta(f.readAll()) : std::nullopt;
        return kopio && sanat(Sarvutiedosto::lue(kopio->kappaletiedosto).kappale, 0) == sanatKentässä;
    }));
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QString());
    EXPECT_EQ(dokumentti().historia().count(), 0);
    ASSERT_EQ(kenttä(), k);
    // Typed away again, there is nothing to recover.
    k->clear();
    EXPECT_FALSE(QFile::exists(ajastin->tiedosto()));
    delete ajastin; // before the copies it writes to
}

TEST_F(AvoinSanakentta, KumoaminenValikostaNayttaaKappaleenSanat)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    näppäin(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(tiedostonSanat(0), sanatKentässä);

    // Undo takes back the saved words: the field shows the song without them, unsaved.
    valikosta("muokkaa.kumoa");
    ASSERT_EQ(kenttä(), k);
    odota(0, QString(), true);
    EXPECT_FALSE(dokumentti().onKeskeneräistä());
    näppäin(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(tiedostonSanat(0), QString()) << "the words no longer shown are not saved";
    EXPECT_FALSE(ikkuna->isWindowModified());

    // Redo brings them back into the field and the song, unsaved, and closing asks.
    valikosta("muokkaa.teeUudelleen");
    odota(0, sanatKentässä, true);
    näppäin(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Tuulilaulu")});
    ASSERT_TRUE(ikkuna && ikkuna->isVisible());

    // Typing goes on in the field, and what it shows is what is saved.
    ASSERT_EQ(kenttä(), k);
    k->setFocus();
    QTest::keyClicks(k, QStringLiteral(" la"));
    näppäin(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(tiedostonSanat(0), QStringLiteral("tuuli tuli la"));
    EXPECT_EQ(k->toPlainText(), QStringLiteral("tuuli tuli la"));
}

TEST_F(AvoinSanakentta, KumoaminenOttaaKirjoitetutSanatOmaksiAskeleekseen)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    EXPECT_FALSE(käytössä("muokkaa.kumoa")) << "nothing done yet";
    QTest::keyClicks(k, sanatKentässä);
    // The words typed are the newest change: undoable with an empty history.
    EXPECT_TRUE(käytössä("muokkaa.kumoa"));
    valikosta("muokkaa.kumoa");
    ASSERT_EQ(kenttä(), k);
    odota(0, QString(), false);
    EXPECT_FALSE(dokumentti().onMuokattu());
    valikosta("muokkaa.teeUudelleen");
    odota(0, sanatKentässä, true);

    // Words typed after an undo are a new change, which leaves nothing to redo.
    valikosta("muokkaa.kumoa");
    odota(0, QString(), false);
    k->setFocus();
    QTest::keyClicks(k, QStringLiteral("la"));
    EXPECT_FALSE(käytössä("muokkaa.teeUudelleen"));
    EXPECT_TRUE(ikkuna->isWindowModified());
    valikosta("muokkaa.kumoa");
    odota(0, QString(), false);
    valikosta("muokkaa.teeUudelleen");
    odota(0, QStringLiteral("la"), true);
    EXPECT_FALSE(käytössä("muokkaa.teeUudelleen"));
}

TEST_F(AvoinSanakentta, KentanTahdinLisanneenAskeleenKumoaminenEiHukkaaSanoja)
{
    // A chord sheet: Return in its last bar adds a bar and opens its field.
    Kappale lehti = kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"});
    lehti.laji = Kappalelaji::sointulehti;
    ASSERT_TRUE(dokumentti().asetaKappale(lehti));
    dokumentti().historia().clear();
    Sanakentta* k = avaaKenttä(1);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, QStringLiteral("la"));
    näppäin(Qt::Key_Return);
    ASSERT_EQ(dokumentti().kappale().tahdit.size(), 3);
    ASSERT_TRUE(kenttä());
    ASSERT_EQ(kenttä()->tahti(), 2);
    QTest::keyClicks(kenttä(), QStringLiteral("lu"));

    // The first undo takes back the words typed in the new bar, the second the bar.
    valikosta("muokkaa.kumoa");
    odota(2, QString(), true);
    valikosta("muokkaa.kumoa");
    EXPECT_EQ(kenttä(), nullptr);
    EXPECT_EQ(ikkuna->ohjain()->tila().sanatMuokattavana, std::nullopt);
    EXPECT_EQ(dokumentti().kappale().tahdit.size(), 2);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QString());
    EXPECT_FALSE(dokumentti().onMuokattu());

    // Redo brings back both, as they were.
    valikosta("muokkaa.teeUudelleen");
    valikosta("muokkaa.teeUudelleen");
    ASSERT_EQ(dokumentti().kappale().tahdit.size(), 3);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QStringLiteral("la"));
    EXPECT_EQ(sanat(dokumentti().kappale(), 2), QStringLiteral("lu"));
    EXPECT_FALSE(käytössä("muokkaa.teeUudelleen"));
}

TEST_F(AvoinSanakentta, HylattyTavuEiEstaPalautuskopiotaEikaHylkaamista)
{
    const QString liianPitkä(Lukurajat::tavunMerkkejä + 1, u'a');
    const struct {
        const char* nimi;
        Sulkemisvastaus vastaus;
        bool suljettu;
        qsizetype ilmoituksia;
    } rivit[] = {
        {"Don't Save", Sulkemisvastaus::hylkää, true, 0},
        {"Save: the refusal says why", Sulkemisvastaus::tallenna, false, 1},
        {"Cancel", Sulkemisvastaus::peru, false, 0},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        if (!ikkuna)
            SetUp();
        vastaukset->ilmoitukset.clear();
        HetiKopioitavat palautus;
        ASSERT_TRUE(palautus.kopiot.onKäytössä());
        auto* ajastin = palautus.ajastin(dokumentti());
        ajastin->kerroEpäonnistumisesta(ikkuna);
        QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
        QSignalSpy epäonnistui(ajastin, &Palautusajastin::kopioEpaonnistui);
        Sanakentta* k = avaaKenttä(0);
        ASSERT_TRUE(k);
        QTest::keyClicks(k, QStringLiteral("la"));
        näppäin(Qt::Key_Return);
        ASSERT_TRUE(Odotus::kunnes([&] { return kopionSanat(*ajastin, 0) == QStringLiteral("la"); }));

        // A syllable past the limit in the next bar's field: the copy is
        // made without it, and no alert comes while nothing is committed.
        ASSERT_TRUE(kenttä());
        kenttä()->insertPlainText(liianPitkä);
        const qsizetype ennen = kirjoitettu.size();
        ASSERT_TRUE(Odotus::kunnes([&] { return kirjoitettu.size() > ennen; }));
        EXPECT_EQ(kopionSanat(*ajastin, 0), QStringLiteral("la"));
        EXPECT_EQ(kopionSanat(*ajastin, 1), QString());
        EXPECT_TRUE(epäonnistui.isEmpty());
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());

        // Closing asks, and the answer holds.
        vastaukset->sulkemiskysymykset.clear();
        vastaukset->sulkemisvastaukset.enqueue(rivi.vastaus);
        näppäin(Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Tuulilaulu")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!ikkuna, rivi.suljettu);
        EXPECT_EQ(vastaukset->ilmoitukset.size(), rivi.ilmoituksia);
        EXPECT_EQ(tiedostonSanat(0), QString()) << "nothing saved with the refused syllable";
        if (ikkuna) {
            ASSERT_TRUE(kenttä());
            EXPECT_EQ(kenttä()->toPlainText(), liianPitkä);
            EXPECT_TRUE(Odotus::kunnes([&] { return kopionSanat(*ajastin, 0) == QStringLiteral("la"); }));
            delete ajastin; // before the copies it writes to
        }
        TearDown();
    }
}

TEST_F(AvoinSanakentta, ToinenIkkunaEiSuljeKenttaa)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    // Another window (an alert, a question) takes the keys for a while.
    QWidget toinen;
    toinen.show();
    toinen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toinen));
    QCoreApplication::processEvents();
    EXPECT_EQ(kenttä(), k);
    EXPECT_EQ(dokumentti().historia().count(), 0) << "nothing is committed behind the user's back";
    EXPECT_TRUE(dokumentti().onKeskeneräistä());
    toinen.close();
    ikkuna->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
    // The keys come back to the field, and typing goes on there.
    EXPECT_TRUE(k->hasFocus());
    QTest::keyClicks(k, QStringLiteral(" la"));
    näppäin(Qt::Key_Return);
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QStringLiteral("tuuli tuli la"));
}

TEST_F(AvoinSanakentta, TuontiEiKirjoitaKentanSanojaTuotuunKappaleeseen)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    Kappale tuotu = kappale({"e4 e4 e4 e4", "d4 d4 d4 d4", "c1"});
    tuotu.nimi = QStringLiteral("Tuotu");
    auto* tuonti = ikkuna->findChild<Tuontivalikko*>();
    ASSERT_TRUE(tuonti);
    vastaukset->vastaukset.enqueue(true); // "Korvaa tuodulla"
    tuonti->tuoKappale(tuotu);
    QCoreApplication::processEvents();

    // The imported song comes in as it was read; the typed words went to
    // the song they were typed into, a step of their own before the import.
    EXPECT_EQ(dokumentti().kappale(), tuotu);
    EXPECT_FALSE(kenttä() && kenttä()->tahti() == 0 && kenttä()->toPlainText() == sanatKentässä);
    valikosta("muokkaa.kumoa");
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), sanatKentässä);
    EXPECT_EQ(dokumentti().kappale().nimi, QStringLiteral("Tuulilaulu"));
    valikosta("muokkaa.kumoa");
    EXPECT_EQ(sanat(dokumentti().kappale(), 0), QString());
}

TEST_F(AvoinSanakentta, HylattyTekstiPysayttaaTuonnin)
{
    const QString liianPitkä(Lukurajat::tavunMerkkejä + 1, u'a');
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    k->insertPlainText(liianPitkä);
    const Kappale ennen = dokumentti().kappale();
    int siivouksia = 0;
    vastaukset->vastaukset.enqueue(true);
    ikkuna->findChild<Tuontivalikko*>()->tuoKappale(kappale({"c1"}), [&] { ++siivouksia; });
    QCoreApplication::processEvents();
    // The song and the field stay as they were, the alert says why, and the
    // import's leftovers are cleaned up.
    EXPECT_EQ(dokumentti().kappale(), ennen);
    ASSERT_EQ(kenttä(), k);
    EXPECT_EQ(k->toPlainText(), liianPitkä);
    ASSERT_FALSE(vastaukset->ilmoitukset.isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.front().viesti.startsWith(QStringLiteral("Muutosta ei tehty")));
    EXPECT_TRUE(vastaukset->kysymykset.isEmpty());
    EXPECT_EQ(siivouksia, 1);
}

TEST_F(AvoinSanakentta, HylattyTavuJattaaKopioonViimeisetKelvanneetSanat)
{
    const QString hyvät = QStringLiteral("hy-vaa yo-ta");
    const QString liianPitkä(Lukurajat::tavunMerkkejä + 1, u'a');
    HetiKopioitavat palautus;
    ASSERT_TRUE(palautus.kopiot.onKäytössä());
    auto* ajastin = palautus.ajastin(dokumentti());
    QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
    Sanakentta* k = avaaKenttä(1);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, hyvät);
    ASSERT_TRUE(Odotus::kunnes([&] { return kopionSanat(*ajastin, 1) == hyvät && !ajastin->seuraavaanKopioon(); }));
    const qsizetype ennen = kirjoitettu.size();

    // A syllable past the limit: the copy written after it keeps the words
    // it held, and so would any copy taken now.
    k->moveCursor(QTextCursor::End);
    k->insertPlainText(u' ' + liianPitkä);
    ASSERT_TRUE(Odotus::kunnes([&] { return kirjoitettu.size() > ennen && !ajastin->seuraavaanKopioon(); }));
    EXPECT_EQ(kopionSanat(*ajastin, 1), hyvät);
    EXPECT_EQ(sanat(dokumentti().arvoKeskeneräisineen().tiedosto.kappale, 1), hyvät);
    EXPECT_EQ(sanat(dokumentti().kappale(), 1), QString()) << "the song itself takes nothing";
    EXPECT_EQ(k->toPlainText(), hyvät + u' ' + liianPitkä) << "the field keeps all that was typed";

    // Mended and saved, the song holds newer words than those kept: a
    // syllable refused again leaves the copy with the saved words.
    QTextCursor kohdistin = k->textCursor();
    kohdistin.movePosition(QTextCursor::End);
    kohdistin.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(liianPitkä.size()) + 1);
    kohdistin.removeSelectedText();
    k->setTextCursor(kohdistin);
    QTest::keyClicks(k, QStringLiteral(" la"));
    näppäin(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(tiedostonSanat(1), hyvät + QStringLiteral(" la"));
    ASSERT_EQ(kenttä(), k);
    k->moveCursor(QTextCursor::End);
    k->insertPlainText(liianPitkä);
    EXPECT_EQ(sanat(dokumentti().arvoKeskeneräisineen().tiedosto.kappale, 1), hyvät + QStringLiteral(" la"));
    delete ajastin; // before the copies it writes to
}

TEST_F(AvoinSanakentta, KumoamisnappaimetOvatKentanKunSillaOnOmaaKirjoitusta)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    // The field's own typing: Ctrl+Z and Ctrl+Shift+Z take it back and bring
    // it again, and the song's history is left alone.
    näppäin(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(k->toPlainText(), QString());
    näppäin(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(k->toPlainText(), sanatKentässä);
    EXPECT_EQ(dokumentti().historia().count(), 0);

    // Edit ▸ Undo with the mouse takes back the words; the field has nothing
    // of its own left, and the keys reach the song as the menu does.
    valikosta("muokkaa.kumoa");
    odota(0, QString(), false);
    ASSERT_TRUE(käytössä("muokkaa.teeUudelleen"));
    k->setFocus();
    näppäin(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    odota(0, sanatKentässä, true);
    EXPECT_FALSE(käytössä("muokkaa.teeUudelleen"));
    näppäin(Qt::Key_Z, Qt::ControlModifier);
    odota(0, QString(), false);
    ASSERT_EQ(kenttä(), k);
    EXPECT_TRUE(k->hasFocus());
}

TEST_F(AvoinSanakentta, EscapeSulkeeAvoimenValikonMuttaEiKenttaa)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    // The Edit menu opened with the mouse from the menu bar, then Escape.
    QMenuBar* palkki = ikkuna->menuBar();
    QAction* muokkaa = ikkuna->findChild<QAction*>(QStringLiteral("muokkaa"));
    ASSERT_TRUE(palkki && muokkaa);
    QTest::mouseClick(palkki, Qt::LeftButton, Qt::NoModifier, palkki->actionGeometry(muokkaa).center());
    ASSERT_TRUE(Odotus::kunnes([&] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(Odotus::kunnes([&] { return QApplication::activePopupWidget() == nullptr; }));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(kenttä(), k) << "Escape closed the menu only";
    EXPECT_EQ(k->toPlainText(), sanatKentässä);
    EXPECT_EQ(dokumentti().historia().count(), 0);
    EXPECT_TRUE(dokumentti().onKeskeneräistä());
}

TEST_F(AvoinSanakentta, EscapeValikostaAntaaNappaimetKentalle)
{
    Sanakentta* k = avaaKenttä(0);
    ASSERT_TRUE(k);
    QTest::keyClicks(k, sanatKentässä);
    QMenuBar* palkki = ikkuna->menuBar();
    ASSERT_TRUE(palkki && k->hasFocus());
    // What Escape out of a menu of the menu bar does on a desktop, in one
    // event (the offscreen platform leaves the closed menu the active window):
    // the keys come back to the field from the menu, and the menu bar takes
    // them at once for its keyboard navigation.
    QFocusEvent takaisin(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(k, &takaisin);
    palkki->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(palkki->hasFocus());
    // The keys are back in the field before the next key: all of it lands there.
    QCoreApplication::processEvents();
    EXPECT_TRUE(k->hasFocus());
    k->moveCursor(QTextCursor::End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" kol"));
    EXPECT_EQ(k->toPlainText(), sanatKentässä + QStringLiteral(" kol"));
    EXPECT_EQ(kenttä(), k);
    EXPECT_EQ(dokumentti().historia().count(), 0);

    // The menu bar taken on purpose (the Alt key) keeps the keys until its
    // Escape, which gives them back.
    palkki->setFocus(Qt::MenuBarFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(palkki->hasFocus());
    QTest::keyClick(palkki, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(k->hasFocus());
    EXPECT_EQ(kenttä(), k);
}
