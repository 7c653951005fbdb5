// Zoom and view kept per song file: restored when the file opens again,
// bounded to the files used last, unreadable entries ignored.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/zoomausohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/perusta/tiedostonakymat.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using Tiedostonakymat::Tila;

namespace {

// The window of a file; the files given at start open one after another.
DokumenttiIkkuna* ikkunaTiedostolle(const TessivoApp& app, const QString& polku)
{
    // Windows open from the event loop, so it must be run here while waiting. After 60 seconds the
    // result is null, which callers have to check before using it.
    QDeadlineTimer raja(60000);
    while (!app.ikkunaTiedostolle(polku) && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return app.ikkunaTiedostolle(polku);
}

// Finds a command by its object name; null when the window has none with that name.
QAction* komento(QWidget& ikkuna, const char* nimi)
{
    return ikkuna.findChild<QAction*>(QString::fromLatin1(nimi));
}

} // namespace

// A file never saved gives nullopt, which is not the same as a stored zoom of 0. Saving a file
// again replaces its entry and moves it to the front.
TEST(Tiedostonakymat, TallennettuLuetaanJaUusinTuleeEnsin)
{
    TyhjatAsetukset asetukset;
    EXPECT_EQ(Tiedostonakymat::lue(QStringLiteral("/a.sarvut.json")), std::nullopt);
    Tiedostonakymat::tallenna(QStringLiteral("/a.sarvut.json"), {.zoomaus = 1.44, .näkymä = Näkymä::soinnut});
    Tiedostonakymat::tallenna(QStringLiteral("/b.sarvut.json"), {.zoomaus = 0, .näkymä = Näkymä::melodia});
    Tiedostonakymat::tallenna(QStringLiteral("/a.sarvut.json"), {.zoomaus = 0.6, .näkymä = Näkymä::soinnut});
    EXPECT_EQ(Tiedostonakymat::lue(QStringLiteral("/a.sarvut.json")), (Tila{.zoomaus = 0.6, .näkymä = Näkymä::soinnut}));
    EXPECT_EQ(Tiedostonakymat::lue(QStringLiteral("/b.sarvut.json")), (Tila{.zoomaus = 0, .näkymä = Näkymä::melodia}));
    // One entry per file, the one changed last first.
    const QStringList merkinnät = Asetus::tekstilista(Tiedostonakymat::avain).value();
    // Three saves for two files leave two entries. With /a saved last, it stands before /b.
    ASSERT_EQ(merkinnät.size(), 2);
    EXPECT_TRUE(merkinnät.first().contains(QStringLiteral("/a.sarvut.json")));
}

// The list is kept in order of use, so the entries dropped at the limit are the ones saved longest
// ago.
TEST(Tiedostonakymat, VainViimeisimmat200Muistetaan)
{
    TyhjatAsetukset asetukset;
    const auto polku = [](int i) { return QStringLiteral("/laulut/%1.sarvut.json").arg(i); };
    for (int i = 0; i < 205; ++i)
        Tiedostonakymat::tallenna(polku(i), {.zoomaus = 1.2, .näkymä = Näkymä::melodia});
    // 205 files are saved and 200 kept, so files 0 to 4 fall off and 5 to 204 remain.
    EXPECT_EQ(Asetus::tekstilista(Tiedostonakymat::avain)->size(), Tiedostonakymat::enimmäismäärä);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tiedostonakymat::lue(polku(i)), std::nullopt) << i;
    for (int i = 5; i < 205; ++i)
        EXPECT_TRUE(Tiedostonakymat::lue(polku(i))) << i;
    // Opening an old one again brings it to the front, so it stays.
    Tiedostonakymat::tallenna(polku(5), {.zoomaus = 2, .näkymä = Näkymä::soinnut});
    // The list is full again with 5 at the front and 6 now the oldest. Adding 300 pushes out 6;
    // had saving 5 not moved it, 5 would have gone instead.
    Tiedostonakymat::tallenna(polku(300), {.zoomaus = 2, .näkymä = Näkymä::soinnut});
    EXPECT_TRUE(Tiedostonakymat::lue(polku(5)));
    EXPECT_EQ(Tiedostonakymat::lue(polku(6)), std::nullopt);
}

TEST(Tiedostonakymat, LukukelvotonMerkintaOhitetaan)
{
    TyhjatAsetukset asetukset;
    // One stored entry as raw text, and what reading it must give; nullopt means it counts as not
    // stored.
    struct Rivi {
        const char* merkintä;
        std::optional<Tila> odotettu;
    };
    // Zoom 0 is accepted although it lies below the smallest zoom, because it stands for fit to
    // width. Other rows break one thing at a time, and an entry with one bad field is dropped
    // whole: a good zoom is not kept when the view is missing.
    const Rivi rivit[] = {
        {R"({"polku":"/x","zoomaus":1.5,"nakyma":"soinnut"})", Tila{.zoomaus = 1.5, .näkymä = Näkymä::soinnut}},
        {R"({"polku":"/x","zoomaus":0,"nakyma":"melodia"})", Tila{.zoomaus = 0, .näkymä = Näkymä::melodia}},
        {R"({"polku":"/x","zoomaus":0.3,"nakyma":"melodia"})", std::nullopt},  // below the smallest zoom
        {R"({"polku":"/x","zoomaus":9,"nakyma":"melodia"})", std::nullopt},    // above the largest
        {R"({"polku":"/x","zoomaus":"1.5","nakyma":"melodia"})", std::nullopt}, // not a number
        {R"({"polku":"/x","zoomaus":1.5,"nakyma":"Soinnut"})", std::nullopt},  // no such view
        {R"({"polku":"/x","zoomaus":1.5})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.merkintä);
        // Replaces the whole list, so each row is read with no other entry for "/x" to fall back
        // on.
        Asetus::aseta(Tiedostonakymat::avain, QStringList{QString::fromUtf8(r.merkintä)});
        EXPECT_EQ(Tiedostonakymat::lue(QStringLiteral("/x")), r.odotettu);
    }
    // Unreadable entries give way when the list is written again.
    Asetus::aseta(Tiedostonakymat::avain, QStringList{QStringLiteral("rikki"), QStringLiteral("{}")});
    // Saving rewrites the list with only readable entries: "rikki" and "{}" disappear and /y is
    // the one left.
    Tiedostonakymat::tallenna(QStringLiteral("/y"), {.zoomaus = 1.2, .näkymä = Näkymä::melodia});
    EXPECT_EQ(Asetus::tekstilista(Tiedostonakymat::avain)->size(), 1);
}

// A song zoomed and switched to lyrics and chords opens again so; another
// file keeps its own state, and a song saved under a new name takes it along.
TEST(Tiedostonakymat, IkkunaAvautuuSitenKuinSeJatettiin)
{
    // Keeps the settings alive across both runs of the program below, as they are what carries the
    // state from one to the other.
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString laulu = kopio(kansio, "jaakko-kulta");
    const QString toinen = kopio(kansio, "tuiki-tuiki-tahtonen");
    double zoomattu = 0;
    {
        // The first program lives only in this block, so the second one can't find the zoom or
        // view in a window still open.
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({laulu, toinen}));
        DokumenttiIkkuna* ikkuna = ikkunaTiedostolle(app, laulu);
        ASSERT_TRUE(ikkuna);
        ASSERT_TRUE(komento(*ikkuna, "editori.suurenna"));
        komento(*ikkuna, "editori.suurenna")->trigger();
        komento(*ikkuna, "editori.suurenna")->trigger();
        // Taken from the page instead of written as a number, so the second run is compared with
        // what the zoom steps really gave.
        zoomattu = ikkuna->sivu()->zoomaus().tallennettu;
        EXPECT_GT(zoomattu, 1.2);
        auto* sanat = ikkuna->findChild<QToolButton*>(QStringLiteral("editori.nakyma.soinnut"));
        ASSERT_TRUE(sanat);
        sanat->click();
        EXPECT_EQ(ikkuna->sivu()->nakyma(), Näkymä::soinnut);
        app.lopeta();
        poistaSuljetut();
    }
    {
        TessivoApp app;
        // Opened in the opposite order from the first run: the state has to follow the path, not
        // the place in the list.
        ASSERT_TRUE(app.käynnistä({toinen, laulu}));
        DokumenttiIkkuna* ikkuna = ikkunaTiedostolle(app, laulu);
        ASSERT_TRUE(ikkuna);
        EXPECT_DOUBLE_EQ(ikkuna->sivu()->zoomaus().tallennettu, zoomattu);
        EXPECT_EQ(ikkuna->sivu()->nakyma(), Näkymä::soinnut);
        EXPECT_TRUE(ikkuna->findChild<QToolButton*>(QStringLiteral("editori.nakyma.soinnut"))->isChecked());
        // The editor's panel has to follow the restored view, not only the page and the button.
        EXPECT_EQ(ikkuna->ohjain()->tila().paneeli, Paneeli::soinnut);
        // The other file was left as it was.
        DokumenttiIkkuna* muu = ikkunaTiedostolle(app, toinen);
        ASSERT_TRUE(muu);
        // 0 is fit to width, the state of a file whose zoom was never changed; the other song's
        // zoom must not have leaked into it.
        EXPECT_DOUBLE_EQ(muu->sivu()->zoomaus().tallennettu, 0);
        EXPECT_EQ(muu->sivu()->nakyma(), Näkymä::melodia);
        // Fit to width is remembered as well.
        komento(*ikkuna, "editori.sovita")->trigger();
        // The answer has to be in place before tallennaNimellä() asks where to save.
        vastaukset->tallennuspaikat.append(kansio.filePath(QStringLiteral("uusi.sarvut.json")));
        ASSERT_TRUE(ikkuna->tallennaNimellä());
        app.lopeta();
        poistaSuljetut();
    }
    // The old name keeps the state it had up to the save, with the zoom now 0 instead of the value
    // from the first run, and the new name starts with the same state.
    EXPECT_EQ(Tiedostonakymat::lue(laulu), (Tila{.zoomaus = 0, .näkymä = Näkymä::soinnut}));
    EXPECT_EQ(Tiedostonakymat::lue(kansio.filePath(QStringLiteral("uusi.sarvut.json"))),
              (Tila{.zoomaus = 0, .näkymä = Näkymä::soinnut}));
}
