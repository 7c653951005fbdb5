/*
 * Drives a whole TessivoApp through starting, opening, importing, dropping, saving and closing,
 * and checks the windows, songs and messages that come of it. The answers to dialogs are queued in
 * a Vastaukset before the action that asks for them; the questions, suggestions and messages it
 * has recorded are compared afterwards. Files are read on worker threads, so a test that opens one
 * runs the event loop until the window, the message or the closing signal has come. After closing
 * windows, the tests call poistaSuljetut before they look at the list of windows again.
 */
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "Tessivo/jakaminen/tuontiodotus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/perusta/viimeisimmat.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "Tessivo/tests/tuki/yksipooli.h"
#include "kieli.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QDropEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A menu action by its object name, whatever the language of its label.
QAction* toiminto(QMainWindow* ikkuna, const QString& nimi)
{
    // Only the direct entries of the menu bar's menus are searched. An entry that opens a submenu
    // is found, as "tiedosto.viimeaikaiset" is, but an action inside that submenu gives a null
    // pointer.
    for (QAction* valikko : ikkuna->menuBar()->actions())
        if (valikko->menu())
            for (QAction* a : valikko->menu()->actions())
                if (a->objectName() == nimi)
                    return a;
    return nullptr;
}

// A song file as a later version of the program would save it.
QByteArray uudempi()
{
    // The replacement needs the exact text, with one space after the colon. If the song file were
    // laid out otherwise, nothing would be replaced and the caller would get an ordinary version 1
    // song.
    QFile f(testikappale("jaakko-kulta"));
    f.open(QIODevice::ReadOnly);
    return f.readAll().replace("\"versio\": 1", "\"versio\": 3");
}

// Runs the event loop until the application has `määrä` windows; files
// after the first open in later turns of the loop. The limit is far above
// any machine's need.
bool odotaIkkunoita(const TessivoApp& app, qsizetype määrä)
{
    QDeadlineTimer raja(60'000);
    while (app.ikkunat().size() < määrä && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The loop stops as soon as the count is reached, so a window that opens later goes unnoticed
    // here. A test that must rule out a surplus runs the events once more and counts again.
    return app.ikkunat().size() == määrä;
}

// Gives the tests the smallest edit they can hand to asetaKappale. The change is made on a copy
// because the source is often the document's own current song, which must stay as it is until the
// document is given the new one.
Kappale nimetty(const Kappale& k, const QString& nimi)
{
    Kappale uusi = k;
    uusi.nimi = nimi;
    return uusi;
}

} // namespace

TEST(TessivoApp, KaynnistysIlmanTiedostoaAvaaUudenSointulehden)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    // The defaults must be stored before the start, since the new song is built from them. The 3/4
    // time shows below as three quarter rests in each of the four bars, and the tempo as 132.
    tallennaOletukset({3, 4}, *sävellajiTekstistä(QStringLiteral("d-molli")), 132);
    TessivoApp app;
    ASSERT_TRUE(app.käynnistä({}));
    ASSERT_EQ(app.ikkunat().size(), 1);
    DokumenttiIkkuna* ikkuna = app.ikkunat().front();
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_EQ(ikkuna->size(), QSize(1100, 800));
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as it stands, so
    // the text is the same for a changed and an unchanged song and the mark has to be checked with
    // isWindowModified().
    EXPECT_EQ(ikkuna->windowTitle(), QStringLiteral("Nimetön kappale[*]"));
    EXPECT_FALSE(ikkuna->isWindowModified());

    const Kappale& k = ikkuna->dokumentti().kappale();
    EXPECT_EQ(k.laji, Kappalelaji::sointulehti);
    EXPECT_TRUE(k.nimi.isEmpty());
    ASSERT_EQ(k.tahdit.size(), 4);
    for (const Tahti& t : k.tahdit) {
        EXPECT_TRUE(t.soinnut.isEmpty());
        ASSERT_EQ(t.tapahtumat.size(), 3);
        for (const Tapahtuma& e : t.tapahtumat)
            EXPECT_TRUE(e.onTauko() && e.kesto() == Kesto::neljäsosa && !e.tavu());
    }
    EXPECT_EQ(k.tahtilaji, (Tahtilaji{3, 4}));
    EXPECT_EQ(teksti(k.sävellaji), QStringLiteral("d-molli"));
    EXPECT_EQ(k.tempo, 132.0);
    // A new song has no path until it is saved for the first time.
    EXPECT_FALSE(ikkuna->dokumentti().polku());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
}

// The level is settled at start. A valid stored level is kept; otherwise the settings left by
// earlier use decide between "kaikki" and "perus", and the result is stored so that the next start
// finds it.
TEST(TessivoApp, OminaisuustasoRatkaistaanJaTallennetaanKerran)
{
    {
        TyhjatAsetukset asetukset;
        TessivoApp app;
        app.käynnistä({});
        EXPECT_EQ(asetukset.varasto().arvo(ominaisuustasonAvain), QStringLiteral("perus"));
        // Later use does not move a settled level.
        Asetus::aseta(QStringLiteral("tempo"), 120);
        TessivoApp toinen;
        toinen.käynnistä({});
        EXPECT_EQ(asetukset.varasto().arvo(ominaisuustasonAvain), QStringLiteral("perus"));
    }
    // An invalid tallennettu means that no level is stored before the start, and a null avain that
    // no other setting is. odotettu is the level stored after the start.
    struct Tapaus {
        QVariant tallennettu;
        const char* avain;
        const char* odotettu;
    };
    // The stored value is case sensitive. "Kaikki" is no level, so the other settings decide: with
    // "tuloste.opaste" present the result is "kaikki", without it "perus". A valid "perus" stays
    // although "tempo" is set, which alone would give "kaikki". "nuotit.tyyli" does not count as
    // earlier use.
    const QList<Tapaus> tapaukset{
        {{}, "tempo", "kaikki"},
        {{}, "midi.tila", "kaikki"},
        {{}, "nuotit.tyyli", "perus"},
        {QStringLiteral("Kaikki"), "tuloste.opaste", "kaikki"},
        {QStringLiteral("Kaikki"), nullptr, "perus"},
        {QStringLiteral("kaikki"), nullptr, "kaikki"},
        {QStringLiteral("perus"), "tempo", "perus"},
    };
    for (const Tapaus& t : tapaukset) {
        // Each row needs settings of its own, since the level stored by one start would otherwise
        // decide the next.
        TyhjatAsetukset asetukset;
        if (t.tallennettu.isValid())
            Asetus::aseta(ominaisuustasonAvain, t.tallennettu);
        if (t.avain)
            Asetus::aseta(QString::fromUtf8(t.avain), 1);
        TessivoApp app;
        app.käynnistä({});
        EXPECT_EQ(asetukset.varasto().arvo(ominaisuustasonAvain), QString::fromUtf8(t.odotettu))
            << t.tallennettu.toString().toStdString() << " " << (t.avain ? t.avain : "");
    }
}

TEST(TessivoApp, KelvollinenTiedostoAukeaaOmaanIkkunaansa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    // käynnistä returns before the files have been read, so the windows must be waited for. They
    // come in the order of the paths, which the checks by index rely on.
    ASSERT_TRUE(app.käynnistä({testikappale("iltalaulu"), testikappale("jaakko-kulta")}));
    ASSERT_TRUE(odotaIkkunoita(app, 2));
    EXPECT_EQ(app.ikkunat().at(0)->windowTitle(), QStringLiteral("Iltalaulu[*]"));
    EXPECT_EQ(app.ikkunat().at(1)->windowTitle(), QStringLiteral("Jaakko kulta[*]"));
    EXPECT_EQ(app.ikkunat().at(0)->dokumentti().kappale().nimi, QStringLiteral("Iltalaulu"));
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    EXPECT_EQ(Viimeisimmat::lista().size(), 2);
}

TEST(TessivoApp, KelvotonTiedostoNayttaaLukijanViestinEikaAvaaIkkunaa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    struct Tapaus {
        QByteArray sisältö;
        const char* viesti;
        const char* ohje;
    };
    // Three ways for a reading to fail: text that is not JSON, JSON that holds no song, and a
    // whole song whose version number, 3, is higher than the reader takes. Each has its own
    // message and its own advice.
    const QList<Tapaus> tapaukset{
        {"ei jsonia", "Tiedosto ei ole kelvollista JSONia.", "Valitse .sarvut.json-tiedosto."},
        {R"({"versio": 1})", "Tiedoston sisältö ei ole sarvukappale.",
         "Tarkista että valitsit tällä sovelluksella tallennetun tiedoston."},
        {uudempi(), "Tiedosto on tallennettu uudemmalla versiolla (3).",
         "Päivitä sovellus, niin tiedosto aukeaa."},
    };
    TessivoApp app;
    for (const Tapaus& t : tapaukset) {
        // The rows share one file name, so the content of the last row, the song with the newer
        // version, is still on disk for the start tested after the loop.
        const QString polku = kansio.filePath(QStringLiteral("rikki.sarvut.json"));
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.sisältö);
        f.close();
        // The application and the recorded messages live through all rows, so the list is emptied
        // to make the count of one below concern this row alone.
        vastaukset->ilmoitukset.clear();
        EXPECT_EQ(avaaJaOdota(app, polku), nullptr);
        EXPECT_TRUE(app.ikkunat().isEmpty());
        ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
        EXPECT_EQ(vastaukset->ilmoitukset.front().viesti, QString::fromUtf8(t.viesti));
        EXPECT_EQ(vastaukset->ilmoitukset.front().ohje, QString::fromUtf8(t.ohje));
        EXPECT_EQ(vastaukset->ilmoitukset.front().tiedosto, polku);
    }
    // At start, a file that cannot be read leaves the application without
    // windows, and so it ends.
    QSignalSpy loppu(&app, &TessivoApp::viimeinenSuljettu);
    app.käynnistä({kansio.filePath(QStringLiteral("rikki.sarvut.json"))});
    // QSignalSpy::wait notices only signals that come after it is called. The signal may have come
    // already while käynnistä ran, so the count is looked at first; waiting alone could then run
    // to its limit and fail.
    ASSERT_TRUE(loppu.count() == 1 || loppu.wait(Odotus::raja));
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_FALSE(app.onNäyttänytIkkunan()) << "the start ends as a failure";
}

TEST(TessivoApp, AukiOlevanTiedostonAvaaminenNostaaSenIkkunan)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString polku = kopio(kansio, "iltalaulu");
    ASSERT_TRUE(QFile::link(polku, kansio.filePath(QStringLiteral("linkki.sarvut.json"))));
    const QString kova = kansio.filePath(QStringLiteral("kova linkki.sarvut.json"));
    // A hard link is a second name of equal standing, with nothing to resolve. Following symbolic
    // links is therefore not enough to see that it is the same file.
    ASSERT_EQ(::link(QFile::encodeName(polku).constData(), QFile::encodeName(kova).constData()), 0);
    // A copy holds the same song, but is another file.
    const QString toinen = kansio.filePath(QStringLiteral("toinen.sarvut.json"));
    ASSERT_TRUE(QFile::copy(polku, toinen));
    TessivoApp app;
    DokumenttiIkkuna* ensimmäinen = avaaJaOdota(app, polku);
    ASSERT_NE(ensimmäinen, nullptr);
    // For a file that is already open, avaa returns its window at once, so these calls need no
    // waiting. The detour through "./", the symbolic link and the hard link must all lead to the
    // first window.
    EXPECT_EQ(app.avaa(kansio.filePath(QStringLiteral("./iltalaulu.sarvut.json"))), ensimmäinen);
    EXPECT_EQ(app.avaa(kansio.filePath(QStringLiteral("linkki.sarvut.json"))), ensimmäinen);
    EXPECT_EQ(app.avaa(kova), ensimmäinen);
    EXPECT_EQ(app.ikkunat().size(), 1);
    EXPECT_NE(avaaJaOdota(app, toinen), ensimmäinen);
    EXPECT_EQ(app.ikkunat().size(), 2);
}

TEST(TessivoApp, JokainenKirjoitusOnYksiKumottavaAskel)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    Dokumentti& d = ikkuna->dokumentti();
    // This must be a copy and not a reference: the document's song changes below, and the undone
    // song is compared with how it was at the start.
    const Kappale alku = d.kappale();
    QAction* kumoa = toiminto(ikkuna, QStringLiteral("muokkaa.kumoa"));
    QAction* uudelleen = toiminto(ikkuna, QStringLiteral("muokkaa.teeUudelleen"));
    ASSERT_TRUE(kumoa && uudelleen);
    EXPECT_FALSE(kumoa->isEnabled());

    d.asetaKappale(nimetty(alku, QStringLiteral("Yksi")));
    d.asetaKappale(nimetty(alku, QStringLiteral("Kaksi")));
    d.asetaKappale(d.kappale()); // the same song again is no step
    // Three calls but two steps: the third handed back the current song, and an equal song is not
    // recorded. Otherwise the user would meet an undo that changes nothing.
    EXPECT_EQ(d.historia().count(), 2);
    EXPECT_TRUE(ikkuna->isWindowModified());
    EXPECT_EQ(ikkuna->windowTitle(), QStringLiteral("Kaksi[*]"));

    kumoa->trigger();
    EXPECT_EQ(d.kappale().nimi, QStringLiteral("Yksi"));
    kumoa->trigger();
    // The modified mark tells whether the song differs from its starting state, not whether it has
    // ever been edited. Two undos clear it and disable undoing, and one redo sets it again.
    EXPECT_EQ(d.kappale(), alku);
    EXPECT_FALSE(kumoa->isEnabled());
    EXPECT_FALSE(ikkuna->isWindowModified());
    uudelleen->trigger();
    EXPECT_EQ(d.kappale().nimi, QStringLiteral("Yksi"));
    EXPECT_TRUE(ikkuna->isWindowModified());
}

TEST(TessivoApp, MuutetunKappaleenSulkeminenKysyy)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString polku = kopio(kansio, "jaakko-kulta");
    TessivoApp app;
    QSignalSpy loppu(&app, &TessivoApp::viimeinenSuljettu);
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, polku);
    ASSERT_NE(ikkuna, nullptr);
    Dokumentti& d = ikkuna->dokumentti();

    d.asetaKappale(nimetty(d.kappale(), QStringLiteral("Jaakko")));
    // The question is asked inside close(), so the answer has to be in the queue before the call.
    // Cancelling makes close() return false and leaves the window in the application's list.
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::peru);
    EXPECT_FALSE(ikkuna->close());
    EXPECT_EQ(vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Jaakko")});
    EXPECT_EQ(app.ikkunat().size(), 1);

    // The song was opened from a file and has a path, so saving asks for no place and none is
    // queued.
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
    EXPECT_TRUE(ikkuna->close());
    poistaSuljetut();
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_EQ(loppu.count(), 1);
    // The song is read back from disk apart from any window, which shows that the closing really
    // wrote the new name.
    std::unique_ptr<Dokumentti> tallennettu(Dokumentti::avaa(polku));
    EXPECT_EQ(tallennettu->kappale().nimi, QStringLiteral("Jaakko"));

    // Discarding leaves the file as it was.
    ikkuna = avaaJaOdota(app, polku);
    ASSERT_NE(ikkuna, nullptr);
    ikkuna->dokumentti().asetaKappale(nimetty(ikkuna->dokumentti().kappale(), QStringLiteral("Hylätty")));
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
    EXPECT_TRUE(ikkuna->close());
    // "Jaakko" is the name saved in the round before. Finding "Hylätty" here would mean that
    // discarding had written the file.
    std::unique_ptr<Dokumentti> ennallaan(Dokumentti::avaa(polku));
    EXPECT_EQ(ennallaan->kappale().nimi, QStringLiteral("Jaakko"));

    // An untitled song is saved where the user chooses; cancelling keeps the window.
    poistaSuljetut();
    DokumenttiIkkuna* uusi = app.uusiKappale();
    uusi->dokumentti().asetaKappale(nimetty(uusi->dokumentti().kappale(), QStringLiteral("Uusi laulu")));
    // Saving an untitled song takes two answers: the first chooses to save, the second gives the
    // place. std::nullopt is a cancelled file dialog, and it calls off the closing as well, so
    // nothing is lost.
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
    vastaukset->tallennuspaikat.enqueue(std::nullopt);
    EXPECT_FALSE(uusi->close());
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
    vastaukset->tallennuspaikat.enqueue(kansio.filePath(QStringLiteral("uusi laulu")));
    EXPECT_TRUE(uusi->close());
    // The suggestion is made from the song's name, but the file is named by what the user chose,
    // with the ending added: "uusi laulu" becomes "uusi laulu.sarvut.json".
    EXPECT_TRUE(vastaukset->tallennusehdotukset.constLast().endsWith(QStringLiteral("/Uusi laulu.sarvut.json")));
    EXPECT_TRUE(QFile::exists(kansio.filePath(QStringLiteral("uusi laulu.sarvut.json"))));
}

TEST(TessivoApp, TallennusNimellaEiKorvaaKysymatta)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString olemassa = kopio(kansio, "iltalaulu");
    // The content is taken before the application touches the folder, to be compared at the end.
    const QByteArray vanha = [&] {
        QFile f(olemassa);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    // "iltalaulu" gets the ending and so names the existing file.
    vastaukset->tallennuspaikat.enqueue(kansio.filePath(QStringLiteral("iltalaulu")));
    // The refusal answers the question about replacing the file, not the file dialog.
    // tallennaNimellä then has to return false without having opened the old file for writing.
    vastaukset->vastaukset.enqueue(false);
    EXPECT_FALSE(ikkuna->tallennaNimellä());
    ASSERT_EQ(vastaukset->kysymykset.size(), 1);
    EXPECT_EQ(vastaukset->kysymykset.front().viesti,
              QStringLiteral("Tiedosto ”iltalaulu.sarvut.json” on jo olemassa. Korvataanko se?"));
    QFile f(olemassa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing bytes instead of songs also catches a file that was emptied or written anew with
    // the same content.
    EXPECT_EQ(f.readAll(), vanha);
}

TEST(TessivoApp, LopetaSulkeeKaikkiJaPysahtyyPeruttuun)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    QSignalSpy loppu(&app, &TessivoApp::viimeinenSuljettu);
    DokumenttiIkkuna* muutettu = app.uusiKappale();
    app.uusiKappale();
    muutettu->dokumentti().asetaKappale(nimetty(muutettu->dokumentti().kappale(), QStringLiteral("Kesken")));
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::peru);
    // Cancelling one question stops the quitting, but it does not bring back a window that has
    // closed. The modified song stays open and the unchanged one has gone.
    EXPECT_FALSE(app.lopeta());
    poistaSuljetut();
    // The unchanged song closed without a question.
    EXPECT_EQ(vastaukset->sulkemiskysymykset, QStringList{QStringLiteral("Kesken")});
    EXPECT_EQ(app.ikkunat(), QList<DokumenttiIkkuna*>{muutettu});
    // The signal belongs to the last window. One is still open here, so it must not come until the
    // second lopeta has closed that one too.
    EXPECT_EQ(loppu.count(), 0);

    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::hylkää);
    EXPECT_TRUE(app.lopeta());
    poistaSuljetut();
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_EQ(loppu.count(), 1);
}

TEST(TessivoApp, ViimeaikaisetOvatValikossa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString a = kopio(kansio, "iltalaulu");
    const QString b = kopio(kansio, "jaakko-kulta");
    TessivoApp app;
    avaaJaOdota(app, a);
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, b);
    ASSERT_NE(ikkuna, nullptr);
    // The file opened last comes first, and the rows of the menu below follow the same order.
    EXPECT_EQ(Viimeisimmat::lista(), (QStringList{b, a}));

    QAction* valikko = toiminto(ikkuna, QStringLiteral("tiedosto.viimeaikaiset"));
    ASSERT_TRUE(valikko && valikko->menu());
    // The menu is never shown on screen in the test, so the signal Qt sends before showing it is
    // emitted by hand. The rows are read only after that.
    Q_EMIT valikko->menu()->aboutToShow();
    const QList<QAction*> rivit = valikko->menu()->actions();
    ASSERT_GE(rivit.size(), 2);
    // The ampersand makes the digit the row's mnemonic key, so pressing 1 in the menu picks the
    // song opened last.
    EXPECT_EQ(rivit.at(0)->text(), QStringLiteral("&1  jaakko-kulta.sarvut.json"));
    EXPECT_EQ(rivit.at(1)->text(), QStringLiteral("&2  iltalaulu.sarvut.json"));

    // A file that has gone away is reported and leaves the list.
    QFile::remove(a);
    // The first window shows the removed file. It is closed so that the row has to open the file
    // again and cannot just raise a window. The rows belong to the menu of the other window, which
    // stays open, so their pointers remain valid.
    app.ikkunat().front()->suljeKysymättä();
    poistaSuljetut();
    rivit.at(1)->trigger();
    // The missing file is reported by the opening it starts, so the message and the list are
    // looked at only when no opening is under way.
    ASSERT_TRUE(Odotus::kunnes([&] { return !app.avataan(); }));
    EXPECT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(Viimeisimmat::lista(), QStringList{b});
}

TEST(TessivoApp, AvaaDialoginTiedostotAukeavat)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    // One entry in the queue is the whole selection of one dialog, here two files. With the new
    // song's window that makes three. The second trigger finds the queue empty, which counts as a
    // cancelled dialog.
    vastaukset->avattavat.enqueue({testikappale("iltalaulu"), testikappale("tuiki-tuiki-tahtonen")});
    toiminto(ikkuna, QStringLiteral("tiedosto.avaa"))->trigger();
    EXPECT_TRUE(odotaIkkunoita(app, 3));
    toiminto(ikkuna, QStringLiteral("tiedosto.avaa"))->trigger(); // cancelled
    EXPECT_EQ(app.ikkunat().size(), 3);
}

TEST(TessivoApp, IstunnonLoppuKysyyMuutetuistaSulkematta)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    TessivoApp app;
    app.uusiKappale();
    DokumenttiIkkuna* muutettu = app.uusiKappale();
    muutettu->dokumentti().asetaKappale(nimetty(muutettu->dokumentti().kappale(), QStringLiteral("Luonnos")));

    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::peru);
    // kysyMuutetut asks the same question as closing does but closes nothing. It returns false
    // when the user cancels and true once the changed song has been dealt with, and both windows
    // are still there at the end.
    EXPECT_FALSE(app.kysyMuutetut());
    vastaukset->sulkemisvastaukset.enqueue(Sulkemisvastaus::tallenna);
    vastaukset->tallennuspaikat.enqueue(kansio.filePath(QStringLiteral("luonnos.sarvut.json")));
    EXPECT_TRUE(app.kysyMuutetut());
    // The name appears twice because each of the two calls asked once. The unchanged song was not
    // asked about in either.
    EXPECT_EQ(vastaukset->sulkemiskysymykset, (QStringList{QStringLiteral("Luonnos"), QStringLiteral("Luonnos")}));
    EXPECT_FALSE(muutettu->dokumentti().onMuokattu());
    EXPECT_EQ(app.ikkunat().size(), 2);
}

TEST(TessivoApp, MuustaTyypistaLuettuTallennetaanKappaletiedostoksi)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    // The content is an ordinary song, but the ending is not that of a song file. It can be
    // opened, yet saving must not write back to it.
    const QString vanha = kansio.filePath(QStringLiteral("laulu.sarvut"));
    QFile::copy(testikappale("iltalaulu"), vanha);
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, vanha);
    ASSERT_NE(ikkuna, nullptr);
    vastaukset->tallennuspaikat.enqueue(std::nullopt);
    // Save behaves as Save As here: it suggests the same folder and base name with the ending of a
    // song file, and a cancelled dialog makes it return false.
    EXPECT_FALSE(ikkuna->tallenna());
    EXPECT_EQ(vastaukset->tallennusehdotukset, QStringList{kansio.filePath(QStringLiteral("laulu.sarvut.json"))});
    vastaukset->tallennuspaikat.enqueue(kansio.filePath(QStringLiteral("laulu.sarvut.json")));
    EXPECT_TRUE(ikkuna->tallenna());
    EXPECT_EQ(ikkuna->dokumentti().polku(), kansio.filePath(QStringLiteral("laulu.sarvut.json")));
    // From now on Save writes the song file without asking.
    EXPECT_TRUE(ikkuna->tallenna());
    // The two suggestions come from the cancelled save and the one after it. The third save added
    // none, since the document's path had by then moved to the song file.
    EXPECT_EQ(vastaukset->tallennusehdotukset.size(), 2);
}

TEST(TessivoApp, TuodunTallennusnimiOnKappaleenNimi)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    // The file name is spelled without the ä's of the title. This tells the two apart, so the
    // suggestion at the end shows that the name comes from the title and only the folder from the
    // imported file.
    const QString partituuri = kansio.filePath(QStringLiteral("Kevatlaulu.musicxml"));
    {
        QFile f(partituuri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><score-partwise><work><work-title>Kevään laulu</work-title></work>"
                "<part-list><score-part id=\"P1\"/></part-list><part id=\"P1\"><measure><note><pitch><step>C"
                "</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note></measure></part>"
                "</score-partwise>");
    }
    TessivoApp app;
    // An import opens its window once a worker thread has read it.
    app.avaa(partituuri);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.ikkunat().isEmpty(); }, 60000));
    DokumenttiIkkuna* ikkuna = app.ikkunat().first();
    // The title is waited for rather than compared at once, so the check does not depend on the
    // song being in place the moment the window appears.
    QTRY_COMPARE_WITH_TIMEOUT(ikkuna->dokumentti().kappale().nimi, QStringLiteral("Kevään laulu"), 60000);
    vastaukset->tallennuspaikat.enqueue(std::nullopt);
    EXPECT_FALSE(ikkuna->tallenna());
    EXPECT_EQ(vastaukset->tallennusehdotukset, QStringList{kansio.filePath(QStringLiteral("Kevään laulu.sarvut.json"))});
}

TEST(TessivoApp, IkkunaanPudotetutTiedostotAukeavat)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    QMimeData tiedot;
    tiedot.setUrls({QUrl::fromLocalFile(testikappale("jaakko-kulta")), QUrl(QStringLiteral("https://example.invalid/a.sarvut.json"))});
    // Of the two dropped addresses only the local file is kept; an address on the web is left out
    // without an error. Dropped text holds no addresses and gives an empty list.
    EXPECT_EQ(DokumenttiIkkuna::pudotetutTiedostot(&tiedot), QStringList{testikappale("jaakko-kulta")});
    QMimeData teksti;
    teksti.setText(QStringLiteral("C Am F G"));
    EXPECT_TRUE(DokumenttiIkkuna::pudotetutTiedostot(&teksti).isEmpty());

    // A drop is imitated with the two events Qt would send. In real use Qt delivers a drop only to
    // a widget that has accepted the drag, and sendEvent skips that rule, so the acceptance is
    // checked by itself.
    QDragEnterEvent tulo(QPoint(100, 100), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ikkuna, &tulo);
    EXPECT_TRUE(tulo.isAccepted());
    QDropEvent pudotus(QPointF(100, 100), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ikkuna, &pudotus);
    ASSERT_TRUE(odotaIkkunoita(app, 2));
    EXPECT_EQ(app.ikkunat().back()->dokumentti().kappale().nimi, QStringLiteral("Jaakko kulta"));
}

TEST(TessivoApp, PudotuksestaAvataanEnintaanKaksikymmentaEikaJaadaOdottamaan)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    QList<QUrl> osoitteet;
    // Twenty-five files are five more than the limit, which gives the 5 in the message. Each has
    // to be a file of its own, since a file that is already open would only have its window
    // raised.
    for (int i = 0; i < 25; ++i) {
        const QString polku = kansio.filePath(QStringLiteral("laulu%1.sarvut.json").arg(i));
        ASSERT_TRUE(QFile::copy(testikappale("iltalaulu"), polku));
        osoitteet.append(QUrl::fromLocalFile(polku));
    }
    QMimeData tiedot;
    tiedot.setUrls(osoitteet);
    QDragEnterEvent tulo(QPoint(100, 100), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ikkuna, &tulo);
    ASSERT_TRUE(tulo.isAccepted());
    QDropEvent pudotus(QPointF(100, 100), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ikkuna, &pudotus);
    // The drop returned at once: the files are read one after another.
    EXPECT_EQ(app.ikkunat().size(), 1);
    EXPECT_TRUE(app.avataan());
    ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(vastaukset->ilmoitukset.front().viesti, QStringLiteral("Avataan vain 20 ensimmäistä tiedostoa."));
    EXPECT_EQ(vastaukset->ilmoitukset.front().ohje,
              QStringLiteral("Avaamatta jäi 5 tiedostoa. Avaa ne pienempinä erinä."));
    ASSERT_TRUE(odotaIkkunoita(app, 1 + TessivoApp::enintäänAvattavia));
    // The wait ended when the 21st window was there: the one open from the start and twenty from
    // the drop. One more round of events gives a surplus file the chance to show before the exact
    // count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(app.ikkunat().size(), 1 + TessivoApp::enintäänAvattavia);
    // Index 19 is the twentieth address, so the files opened are the first twenty, in the order
    // they were dropped.
    EXPECT_EQ(app.ikkunat().back()->dokumentti().polku(), osoitteet.at(19).toLocalFile());
}

namespace {

// The file is closed when f goes out of scope, so the content is on disk before the caller hands
// the path to the application.
QString kirjoitettu(const QTemporaryDir& kansio, const QString& nimi, const QByteArray& sisältö)
{
    const QString polku = kansio.filePath(nimi);
    QFile f(polku);
    f.open(QIODevice::WriteOnly);
    f.write(sisältö);
    return polku;
}

} // namespace

// An import is converted on a worker thread: the call returns at once and the
// window opens when the file has been read; a second request for the same
// file while it is read opens no second window.
TEST(TessivoApp, TuontiAvataanTaustalla)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString polku = kirjoitettu(
        kansio, QStringLiteral("iltalaulu_uusi.musicxml"),
        "<score-partwise><part id='P1'><measure><note><pitch><step>A</step><octave>4</octave></pitch>"
        "<type>whole</type></note></measure></part></score-partwise>");
    TessivoApp app;
    QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
    // A null pointer is no failure here: it means that the file was not open yet and its window
    // will come later. The message list is checked further down to tell the two apart.
    EXPECT_EQ(app.avaa(polku), nullptr);
    EXPECT_EQ(app.avaa(polku), nullptr);
    EXPECT_TRUE(app.ikkunat().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.ikkunat().isEmpty(); }, 60'000));
    // One more turn of the event loop, in which a window from the repeated request could still
    // turn up.
    QTest::qWait(0);
    ASSERT_EQ(app.ikkunat().size(), 1);
    // The score has no title, so the song is named after the file: the underscore becomes a space
    // and the first letter a capital, from "iltalaulu_uusi" to "Iltalaulu uusi".
    EXPECT_EQ(app.ikkunat().first()->dokumentti().kappale().nimi, QStringLiteral("Iltalaulu uusi"));
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    // There was no window while the file was read, but that must not be taken for the closing of
    // the last one, or the application would end in the middle of an import.
    EXPECT_EQ(loppui.count(), 0);
    // Now open: raised, not read again.
    EXPECT_EQ(app.avaa(polku), app.ikkunat().first());
}

// A hostile score (one entity referenced thousands of times) is refused with
// the reader's message, which says the file declares what Tessivo does not
// read; at start with nothing else to open, the application ends rather than
// wait without a window.
TEST(TessivoApp, VihamielinenTuontiHylataanIlmanIkkunaa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    QByteArray viittaukset;
    // With an entity of 4000 characters, 3000 references would grow to 12 million characters from
    // a file of about 13 thousand bytes. The expected message is about the declaration itself, so
    // it does not depend on how far the text would grow.
    for (int i = 0; i < 3000; ++i)
        viittaukset += "&e;";
    const QString polku = kirjoitettu(kansio, QStringLiteral("paisuva.musicxml"),
                                      "<!DOCTYPE score-partwise [<!ENTITY e '" + QByteArray(4000, 'x')
                                          + "'>]><score-partwise><work><work-title>" + viittaukset
                                          + "</work-title></work><part id='P1'><measure/></part></score-partwise>");
    TessivoApp app;
    QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
    // The start counts as successful because the refusal comes only when the file is read. The end
    // of the application is then told by the signal and not by this return value.
    EXPECT_TRUE(app.käynnistä({polku}));
    ASSERT_TRUE(loppui.wait(60'000));
    EXPECT_TRUE(app.ikkunat().isEmpty());
    ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(vastaukset->ilmoitukset.front().viesti, QStringLiteral("Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue."));
    EXPECT_EQ(vastaukset->ilmoitukset.front().tiedosto, polku);
}

// A song file is read on a worker thread: the call returns at once, with the
// busy indicator waiting to show should the reading take a moment. Its cancel
// drops the reading and the files waiting after it: no window opens, and a
// start with nothing else open ends.
TEST(TessivoApp, PeruttuAvausEiJataIkkunaa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString a = kopio(kansio, "iltalaulu");
    const QString b = kopio(kansio, "jaakko-kulta");
    TessivoApp app;
    QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
    app.käynnistä({a, b});
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_TRUE(app.avataan());
    // topLevelWidgets also lists hidden widgets, so the indicator is found here although it has
    // not been shown yet.
    Tuontiodotus* odotus = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<Tuontiodotus*>(w))
            odotus = o;
    ASSERT_NE(odotus, nullptr);
    EXPECT_EQ(odotus->windowTitle(), QStringLiteral("Avataan kappaletta…"));
    // "Peruuta", before the reading's result has come to the window.
    static_cast<QDialog*>(odotus)->reject();
    // For the application the opening ends with the cancel, even if the worker is still reading.
    // The file waiting in the queue is dropped at the same moment, or avataan would still be true.
    EXPECT_FALSE(app.avataan());
    ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
    // The reading that was under way ends on its worker; its song is dropped.
    odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
    QCoreApplication::processEvents();
    // processEvents does not by itself carry out deletions asked for with deleteLater when no
    // event loop is running, so they are sent separately. The order matters: first the worker
    // ends, then its result is handled, and then the objects are deleted and can be looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<Tuontiodotus*>(w), nullptr) << "the indicator has gone";

    SCOPED_TRACE("opened again, the song opens");
    // This file was waiting when the cancel came. It must not be left marked as being opened, or
    // asking for it again would give no window.
    EXPECT_NE(avaaJaOdota(app, b), nullptr);
}

namespace {

// A reading that takes as long as the test wants: it runs until the user no
// longer waits for it, then gives the song it was asked for. Its state
// outlives the test, as its worker may.
struct Pitkaluku {
    // The worker writes these and the test's thread polls them, so they are atomic. alkoi is set
    // on entering the reader, peruttiin tells whether the wait ended in a cancel, and loppui is
    // set last.
    struct Tila {
        std::atomic_bool alkoi{false};
        std::atomic_bool peruttiin{false};
        std::atomic_bool loppui{false};
    };
    std::shared_ptr<Tila> tila = std::make_shared<Tila>();

    TessivoApp::Kappaleenlukija lukija() const
    {
        // The lambda takes its own copy of the shared pointer. Capturing this instead would leave
        // the worker with a dangling pointer if the test's Pitkaluku went first.
        return [tila = tila](const QString& polku, const std::atomic_bool& peruttu) {
            tila->alkoi = true;
            // The limit ends the wait even if no cancel arrives, so a failing test does not hang.
            // peruttiin is then false, which shows the cause.
            QDeadlineTimer raja(Odotus::raja);
            while (!peruttu && !raja.hasExpired())
                QThread::msleep(1);
            tila->peruttiin = peruttu.load();
            // The cancel flag is not passed on, so the song is read in full even after a cancel.
            // The application has to drop it itself, and the test can see whether it does.
            auto luettu = Dokumentti::lue(polku);
            // Set after peruttiin, so a test that has seen loppui can rely on the value of
            // peruttiin.
            tila->loppui = true;
            return luettu;
        };
    }
};

Tuontiodotus* näkyväOdotus()
{
    // Only an indicator that is on screen counts. A null pointer therefore means that it is still
    // waiting to show or has gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<Tuontiodotus*>(w); o && o->isVisible())
            return o;
    return nullptr;
}

} // namespace

// As on a machine of one core: a song that takes long to read leaves the
// busy indicator painting, since the reading holds no thread of the pool
// that Qt's painter waits for, and Escape on it stops the reading itself.
// No window opens, and a start with nothing else open ends.
TEST(TessivoApp, PitkaAvausMaalautuuJaPeruutusPysayttaaLuvun)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString polku = kopio(kansio, "iltalaulu");
    const YksiPoolinSäie yksiSäie;
    const Pitkaluku luku;
    TessivoApp app;
    // The reader has to be replaced before käynnistä, which sets the reading going.
    app.asetaLukija(luku.lukija());
    QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
    app.käynnistä({polku});
    // The reading must be under way before the pool is looked at. Otherwise the thread could be
    // free only because nothing had started yet.
    ASSERT_TRUE(Odotus::kunnes([&] { return bool(luku.tila->alkoi); }));
    ASSERT_TRUE(YksiPoolinSäie::vapaa()) << "the reading holds the painter's pool";
    // The indicator shows after a delay, so the test waits for it to become visible; until then
    // there is nothing to measure or to send a key to.
    ASSERT_TRUE(QTest::qWaitFor([] { return näkyväOdotus() != nullptr; }, Odotus::raja));
    Tuontiodotus* odotus = näkyväOdotus();
    // More than two colours are asked for, so that an indicator left as a plain surface does not
    // pass for a painted one.
    EXPECT_GT(maalatutVärit(*odotus), 2);
    QTest::keyClick(odotus, Qt::Key_Escape);
    ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
    // The end of the application does not tell that the worker has ended. The reader's own mark is
    // waited for before peruttiin is read.
    ASSERT_TRUE(Odotus::kunnes([&] { return bool(luku.tila->loppui); }));
    // True only if Escape reached the reader through the flag; a reading that ran to its time
    // limit leaves this false.
    EXPECT_TRUE(luku.tila->peruttiin);
    odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app.ikkunat().isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    EXPECT_EQ(näkyväOdotus(), nullptr);
}

// A reading that is cancelled gives no song, whatever it had read.
TEST(TessivoApp, PeruttuLukuEiAnnaKappaletta)
{
    QTemporaryDir kansio;
    const QString polku = kopio(kansio, "iltalaulu");
    // The first reading is the control: the same file gives a song while the flag is down, so the
    // error of the second comes from the flag and not from the file. The second flag is up before
    // the reading begins.
    const std::atomic_bool eiPeruttu{false}, peruttu{true};
    EXPECT_TRUE(std::holds_alternative<Dokumentti::Luettu>(Dokumentti::lue(polku, &eiPeruttu)));
    EXPECT_TRUE(std::holds_alternative<Syötevirhe>(Dokumentti::lue(polku, &peruttu)));
}

// Save As and a PDF copy open in the song's folder; an untitled song's
// Save As in the folder used last.
TEST(TessivoApp, TiedostodialogitKappaleenKansiossa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir eilinen;
    QTemporaryDir oma;
    // Only the path goes into the list and no such file is ever made. The list serves here to tell
    // which folder was used last.
    Viimeisimmat::lisää(eilinen.filePath(QStringLiteral("eilen.sarvut.json")));
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ikkuna->dokumentti().asetaKappale(nimetty(ikkuna->dokumentti().kappale(), QStringLiteral("Uusi laulu")));
    vastaukset->tallennuspaikat.enqueue(std::nullopt);
    EXPECT_FALSE(ikkuna->tallenna());
    // The folder comes from the latest entry of the recent files and the file name from the song.
    EXPECT_EQ(vastaukset->tallennusehdotukset.constLast(), eilinen.filePath(QStringLiteral("Uusi laulu.sarvut.json")));

    const QString polku = oma.filePath(QStringLiteral("laulu.sarvut.json"));
    vastaukset->tallennuspaikat.enqueue(polku);
    ASSERT_TRUE(ikkuna->tallenna());
    vastaukset->tallennuspaikat.enqueue(std::nullopt);
    toiminto(ikkuna, QStringLiteral("tiedosto.tallennaNimella"))->trigger();
    // Once saved, the song suggests its own path, in its own folder and under the name it was
    // saved with: "laulu" and no longer "Uusi laulu".
    EXPECT_EQ(vastaukset->tallennusehdotukset.constLast(), polku);
    QAction* pdf = ikkuna->findChild<QAction*>(QStringLiteral("jako.pdf"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    ASSERT_FALSE(vastaukset->pdfEhdotukset.isEmpty());
    // Only the folder of the suggestion is compared. It must be the song's own and not the one
    // used the day before.
    EXPECT_EQ(QFileInfo(vastaukset->pdfEhdotukset.constLast()).absolutePath(), oma.path());
    Viimeisimmat::tyhjennä();
}
