// The sheet-music-from-photo sheet against a fake service and a fake text
// reader: its contents, a job from picture to hand-over, failures, progress
// that comes late, cancelling at each stage, and the extra-verse question.

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "Tessivo/jakaminen/nuottikuvaarkki.h"
#include "Tessivo/jakaminen/nuottikuvatyo.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "kuvatesti.h"
#include "odotus.h"
#include "piirtotesti.h"
#include "valepalvelu.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

using namespace piirtotesti;

namespace {

// Drives NuottikuvaArkki from a delivered picture to its end and checks what it shows, hands over
// and has deleted; where the job's own result matters, Nuottikuvatyo::aja runs without the sheet.
// The fixture installs a fake reader and a fake service as the shared ones before its test bodies
// and removes them after waiting for background work. Songs and their cleanups come back into two
// parallel lists. Tests set pidätä to hold the service or the readings at a chosen point, act on
// the sheet, and let go with päästä().
class Nuottikuvatesti : public ::testing::Test {
protected:
    // The fake service answers with a song of one bar. The extra-verse test counts on that: one
    // bar sung to three verses becomes three bars.
    void SetUp() override
    {
        Tekstinluku::asetaLukija(lukija);
        palvelu->kappale = kappale({tahti({nuotti(Sävelnimi::c), nuotti(Sävelnimi::d)})});
        palvelu->kappale.nimi = QStringLiteral("Kuvattu");
        Tunnistuspalvelu::asetaJaettu(palvelu);
    }
    void TearDown() override
    {
        // Held workers have to be let go before the wait, or the wait would run into its limit.
        // The shared reader and service are removed only after it, so a job that is still ending
        // does not lose them halfway.
        palvelu->pidätä = false;
        lukija->pidätä = false;
        lukija->päästä(1000);
        odotaTaustatyöt();
        Tunnistuspalvelu::asetaJaettu(nullptr);
        Tekstinluku::asetaLukija(nullptr);
    }

    // Lets every worker end and its answer reach the main thread.
    static void odotaTaustatyöt()
    {
        // One wait is not enough, since an answer delivered on the main thread can start new
        // background work, such as deleting a job. Each round waits for the pools and then runs
        // the event loop for 5 ms, 50 rounds in all. The leading :: picks the global function; the
        // member of the same name would hide it.
        for (int i = 0; i < 50; ++i) {
            ::odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
            QTest::qWait(5);
        }
    }

    // The callback writes into the fixture, so a sheet must not outlive its test. The song and its
    // cleanup are appended together and share an index in the two lists.
    NuottikuvaArkki* uusiArkki()
    {
        auto* arkki = new NuottikuvaArkki([this](const Kappale& k, Siivous s) {
            tuodut.append(k);
            siivoukset.append(std::move(s));
        });
        // Closing the sheet also deletes it, by a deferred delete. Tests that close it therefore
        // watch it through a QPointer and call poistaSuljetut() before they expect null; tests
        // where it stays open delete it themselves.
        arkki->setAttribute(Qt::WA_DeleteOnClose);
        return arkki;
    }

    std::shared_ptr<Kuvatesti::Valelukija> lukija = std::make_shared<Kuvatesti::Valelukija>();
    std::shared_ptr<Valepalvelu> palvelu = std::make_shared<Valepalvelu>();
    QList<Kappale> tuodut;
    // Cleanups are only stored here, never run by the fixture. A test that wants the service's job
    // deleted calls the stored one itself, in the place of the importer.
    QList<Siivous> siivoukset;
    Vastaukset vastaukset;
};

// The picture is page 0 of the test pictures, so text that a test puts under key 0 of
// lukija->sivut is what the reader finds in it.
Kuvatoimitus kuva() { return {Kuvatesti::png(0), QStringLiteral("image/png"), std::nullopt}; }

} // namespace

TEST_F(Nuottikuvatesti, IlmanPalveluaOhjeJaKuvaEiTeeMitaan)
{
    // Takes away the service that SetUp installed. It has to happen before the sheet is built,
    // because the view is checked straight after construction.
    Tunnistuspalvelu::asetaJaettu(nullptr);
    NuottikuvaArkki arkki({});
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::eiPalvelua);
    EXPECT_TRUE(arkki.näkyvätTekstit().contains(QStringLiteral("Tunnistuspalvelua ei ole määritetty")));
    // A picture that arrives without a service must start no job and must leave the instructions
    // in view.
    arkki.vastaanota(kuva());
    EXPECT_FALSE(arkki.työKäynnissä());
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::eiPalvelua);
}

TEST_F(Nuottikuvatesti, AloitusnakymaKertooPalvelunJaSivurajan)
{
    NuottikuvaArkki arkki({});
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::aloitus);
    // The notice is expected to be the last of the visible texts, with the service's host in
    // brackets and the page limit as its closing sentence.
    const QString huomautus = arkki.näkyvätTekstit().constLast();
    EXPECT_TRUE(huomautus.contains(QStringLiteral("(omr.example.org)"))) << huomautus.toStdString();
    EXPECT_TRUE(huomautus.endsWith(QStringLiteral("Enintään 10 sivua kerralla."))) << huomautus.toStdString();
}

TEST_F(Nuottikuvatesti, OnnistunutTyoLuovuttaaKappaleenJaSiivouksenKerran)
{
    struct Tapaus {
        const char* nimi;
        Kuvatoimitus toimitus;
        QString lähetetty;
    };
    const Tapaus tapaukset[] = {
        {"PNG", kuva(), QStringLiteral("nuotti.png")},
        {"PDF", {Kuvatesti::pdf(1), QStringLiteral("application/pdf"), std::nullopt}, QStringLiteral("nuotti.pdf")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tuodut.clear();
        siivoukset.clear();
        // Both cases share one fake service, so its records are emptied between them. Otherwise
        // the PDF case would find two sent names, nuotti.png and nuotti.pdf, where it expects one.
        palvelu->poistoja = 0;
        palvelu->nimet.clear();
        // The sheet deletes itself after the hand-over, so a plain pointer would dangle by the
        // time the test asks whether it is gone.
        QPointer<NuottikuvaArkki> arkki = uusiArkki();
        arkki->vastaanota(t.toimitus);
        // Checked before the event loop turns again: vastaanota() itself must switch to the
        // progress view, not some later report from the job.
        EXPECT_EQ(arkki->näkymä(), NuottikuvaArkki::Näkymä::edistyminen);
        EXPECT_TRUE(arkki->näkyvätTekstit().contains(QStringLiteral("Lähetetään…")));
        ASSERT_TRUE(Odotus::kunnes([&] { return !tuodut.isEmpty(); }));
        poistaSuljetut();
        EXPECT_TRUE(arkki.isNull());
        ASSERT_EQ(tuodut.size(), 1);
        EXPECT_EQ(tuodut[0].nimi, QStringLiteral("Kuvattu"));
        EXPECT_EQ(palvelu->nimet, QStringList{t.lähetetty});
        EXPECT_EQ(palvelu->poistoja, 0); // the job stays until the import menu is done with the song
        // Plays the importer finishing with the song. Only this call may delete the job at the
        // service, and the count is read after background work has ended.
        siivoukset[0]();
        odotaTaustatyöt();
        EXPECT_EQ(palvelu->poistetut.value(0), QStringLiteral("tyo-1"));
        EXPECT_EQ(palvelu->poistoja, 1);
    }
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
}

TEST_F(Nuottikuvatesti, PalvelunVirheNayttaaHalytyksenEikaMyohainenEdistyminenPalaa)
{
    palvelu->prosentit = {40};
    palvelu->virhe = Syötevirhe(QStringLiteral("Tunnistus kesti liian kauan."), QStringLiteral("Kokeile uudelleen."));
    NuottikuvaArkki* arkki = uusiArkki();
    // The spy is connected before the picture is delivered, so the end of the job cannot slip past
    // it.
    QSignalSpy päättyi(arkki, &NuottikuvaArkki::tyoPaattyi);
    arkki->vastaanota(kuva());
    ASSERT_TRUE(päättyi.wait(Odotus::raja));
    EXPECT_EQ(arkki->näkymä(), NuottikuvaArkki::Näkymä::aloitus);
    // One failure gives one notice, with the error's two texts kept apart as message and advice.
    ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, QStringLiteral("Tunnistus kesti liian kauan."));
    EXPECT_EQ(vastaukset->ilmoitukset[0].ohje, QStringLiteral("Kokeile uudelleen."));
    // A report that comes after the failure changes nothing.
    palvelu->viimeVaihe({Nuottikuva::Vaihe::Laji::tunnistetaan, 60});
    // Runs the event loop for a moment, so that a report queued for the main thread would get its
    // chance to change the view before the checks.
    QTest::qWait(20);
    EXPECT_EQ(arkki->näkymä(), NuottikuvaArkki::Näkymä::aloitus);
    EXPECT_FALSE(arkki->vaihe());
    EXPECT_TRUE(tuodut.isEmpty());
    // The sheet deletes nothing itself: the client has cleaned up after its failed job.
    EXPECT_EQ(palvelu->poistoja, 0);
    // After a failure the sheet stays open for another try, so nothing has closed and deleted it.
    delete arkki;
}

TEST_F(Nuottikuvatesti, EdistyminenNakyyProsentteina)
{
    palvelu->prosentit = {40};
    // Holding the service keeps the job at 40 %. Without it the job could finish and the sheet be
    // deleted before the poll below sees the progress.
    palvelu->pidätä = true;
    NuottikuvaArkki* arkki = uusiArkki();
    arkki->vastaanota(kuva());
    // vaihe() is empty until a first report arrives, so it is tested before its percentage is
    // read.
    ASSERT_TRUE(Odotus::kunnes([&] { return arkki->vaihe() && arkki->vaihe()->prosenttia == 40; }));
    EXPECT_TRUE(arkki->näkyvätTekstit().contains(QStringLiteral("Tunnistetaan nuotteja… 40 %")));
    // A second picture while the job runs is ignored.
    arkki->vastaanota(kuva());
    palvelu->päästä();
    ASSERT_TRUE(Odotus::kunnes([&] { return !tuodut.isEmpty(); }));
    // Counted after the song has arrived: a second job started by the second picture would have
    // made this 2.
    EXPECT_EQ(palvelu->tunnistuksia, 1);
    poistaSuljetut();
}

TEST_F(Nuottikuvatesti, PeruutusLahetettaessaEiNaytaEikaLuovutaMitaan)
{
    palvelu->pidätä = true;
    QPointer<NuottikuvaArkki> arkki = uusiArkki();
    arkki->vastaanota(kuva());
    // Cancelling waits until the service has the picture but has not answered, which is the stage
    // this test is about.
    ASSERT_TRUE(Odotus::kunnes([&] { return palvelu->tunnistuksia == 1; }));
    arkki->findChild<QPushButton*>(QStringLiteral("nuottikuva.peruuta"))->click();
    poistaSuljetut();
    EXPECT_TRUE(arkki.isNull());
    odotaTaustatyöt();
    EXPECT_TRUE(tuodut.isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    // The service never answered, so the sheet has no finished job to delete. Compare the cancel
    // after an answer, which deletes exactly one.
    EXPECT_EQ(palvelu->poistoja, 0);
}

// "Peruuta" while the service works reaches the two readings of the picture
// on this machine: each is told to stop and stops, rather than reading on up
// to its time limit after the sheet has gone.
TEST_F(Nuottikuvatesti, PeruutusPysayttaaKoneenLuvut)
{
    const auto pysähtyvä = std::make_shared<Kuvatesti::Pysahtyva>();
    // Replaces the reader from SetUp before the job starts, so both readings use the one that
    // counts starts and stops.
    Tekstinluku::asetaLukija(pysähtyvä);
    palvelu->pidätä = true;
    QPointer<NuottikuvaArkki> arkki = uusiArkki();
    arkki->vastaanota(kuva());
    // Waits until both readings and the service call have begun; a cancel before that could pass
    // without stopping any reading.
    ASSERT_TRUE(Odotus::kunnes([&] { return pysähtyvä->alkaneita == 2 && palvelu->tunnistuksia == 1; }));
    arkki->findChild<QPushButton*>(QStringLiteral("nuottikuva.peruuta"))->click();
    ASSERT_TRUE(Odotus::kunnes([&] { return pysähtyvä->pysähtyneitä == 2; }));
    EXPECT_EQ(pysähtyvä->käynnissä, 0);
    odotaTaustatyöt();
    EXPECT_TRUE(tuodut.isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
}

// A job whose service fails stops its readings and waits for them before it
// reports the error: when the error reaches the sheet, nothing reads on.
TEST_F(Nuottikuvatesti, PalvelunVirhePysayttaaLuvutEnnenIlmoitusta)
{
    const auto pysähtyvä = std::make_shared<Kuvatesti::Pysahtyva>();
    Tekstinluku::asetaLukija(pysähtyvä);
    palvelu->pidätä = true;
    // Stays false throughout, so the readings can only be stopped by the service's failure and not
    // by a cancel.
    const std::atomic_bool eiPeruttu{false};
    Nuottikuvatyo::Tulos tulos;
    std::thread työ([&] { tulos = Nuottikuvatyo::aja(kuva(), palvelu, [](const Nuottikuva::Vaihe&) {}, eiPeruttu); });
    // The result is kept and asserted after join(). An ASSERT here would return from the test with
    // the thread still joinable, and destroying such a std::thread ends the process.
    const bool luvutAlkoivat = Odotus::kunnes([&] { return pysähtyvä->alkaneita == 2; });
    // The error is set while the service is still held, so the call that päästä() frees finds it.
    palvelu->virhe = Syötevirhe(QStringLiteral("Tunnistus kesti liian kauan."));
    palvelu->päästä();
    työ.join();
    ASSERT_TRUE(luvutAlkoivat);
    ASSERT_TRUE(std::holds_alternative<Syötevirhe>(tulos));
    EXPECT_EQ(std::get<Syötevirhe>(tulos).viesti(), QStringLiteral("Tunnistus kesti liian kauan."));
    // Read without any further wait: if aja() returned before its readings had ended, these counts
    // could still be short.
    EXPECT_EQ(pysähtyvä->pysähtyneitä, 2);
    EXPECT_EQ(pysähtyvä->käynnissä, 0);
}

TEST_F(Nuottikuvatesti, PeruutusPalvelunVastattuaPoistaaTyonKerran)
{
    lukija->pidätä = true; // the readings on the machine are still running
    QPointer<NuottikuvaArkki> arkki = uusiArkki();
    arkki->vastaanota(kuva());
    // The service has answered, but the held readings keep the job from finishing, so the cancel
    // falls between the answer and the hand-over.
    ASSERT_TRUE(Odotus::kunnes([&] { return palvelu->vastauksia == 1; }));
    arkki->reject();
    poistaSuljetut();
    lukija->päästä(1000);
    odotaTaustatyöt();
    EXPECT_TRUE(tuodut.isEmpty());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    // One deletion means the answered job is neither left at the service nor deleted a second
    // time.
    EXPECT_EQ(palvelu->poistoja, 1);
}

TEST_F(Nuottikuvatesti, SakeistokysymysJaSenVastaukset)
{
    // Two numbered lines on page 0 are what makes the sheet ask about two extra verses.
    lukija->sivut = {{0, {QStringLiteral("2. Toinen säkeistö"), QStringLiteral("3. Kolmas säkeistö")}}};
    struct Tapaus {
        const char* nimi;
        QString painike; // empty: Escape
        int tahteja;
        QStringList lisäsäkeistöt;
    };
    // With the same notes, the song's single bar is repeated for verses 1, 2 and 3, giving 3 bars.
    // As text, it keeps 1 bar and carries both lines along. Escape is expected to give the same
    // song as taking the first verse only.
    const Tapaus tapaukset[] = {
        {"samoilla nuoteilla", QStringLiteral("Samoilla nuoteilla omina säkeistöinään"), 3, {}},
        {"tekstinä", QStringLiteral("Lisäsäkeistöinä tekstinä nuotin alle"), 1,
         {QStringLiteral("2. Toinen säkeistö"), QStringLiteral("3. Kolmas säkeistö")}},
        {"vain ensimmäinen", QStringLiteral("Vain ensimmäinen säkeistö"), 1, {}},
        {"Escape", QString(), 1, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tuodut.clear();
        siivoukset.clear();
        NuottikuvaArkki* arkki = uusiArkki();
        QSignalSpy päättyi(arkki, &NuottikuvaArkki::tyoPaattyi);
        arkki->vastaanota(kuva());
        // The job ends before the song is handed over, because the question is still open at this
        // point. The answer below decides what is delivered.
        ASSERT_TRUE(päättyi.wait(Odotus::raja));
        QMessageBox* kysymys = arkki->säkeistökysymys();
        ASSERT_TRUE(kysymys);
        EXPECT_EQ(kysymys->text(), QStringLiteral("Kuvassa on 2 lisäsäkeistöä"));
        if (t.painike.isEmpty()) {
            kysymys->reject();
        } else {
            // The button is found by its text, so a changed label leaves the question unanswered
            // and the count of songs below fails.
            for (QAbstractButton* b : kysymys->buttons())
                if (b->text() == t.painike)
                    b->click();
        }
        QCoreApplication::processEvents();
        poistaSuljetut();
        ASSERT_EQ(tuodut.size(), 1);
        EXPECT_EQ(siivoukset.size(), 1);
        EXPECT_EQ(tuodut[0].tahdit.size(), t.tahteja);
        EXPECT_EQ(tuodut[0].lisäsäkeistöt, t.lisäsäkeistöt);
        // Only the case with repeated bars has words divided into syllables by the program, so
        // only there must a warning ask the user to check them.
        if (t.tahteja > 1) {
            ASSERT_FALSE(tuodut[0].epävarmuudet.isEmpty());
            EXPECT_EQ(tuodut[0].epävarmuudet.constLast().viesti,
                      QStringLiteral("Säkeistöt 2, 3 luettiin kuvasta ja tavutettiin automaattisesti. Tarkista sanat ja "
                                     "tavutus."));
        }
    }
}

TEST(Nuottikuvatyo, LahetysnimiTyypinPaatteesta)
{
    // PNG and PDF have endings of their own; the other types here, even one that is unknown, fall
    // back to .jpg.
    const std::pair<const char*, const char*> tapaukset[] = {
        {"image/png", "nuotti.png"},
        {"application/pdf", "nuotti.pdf"},
        {"image/jpeg", "nuotti.jpg"},
        {"application/x-tessivo-tuntematon", "nuotti.jpg"},
        {"", "nuotti.jpg"},
    };
    for (const auto& [tyyppi, nimi] : tapaukset) {
        SCOPED_TRACE(tyyppi);
        EXPECT_EQ(Nuottikuvatyo::lähetysnimi(QString::fromLatin1(tyyppi)), QString::fromLatin1(nimi));
    }
}

// A reader running out of memory ends neither the job nor the application:
// the text readings of the picture run on threads of the pool, where an
// escaping exception would end the process, and only add what they read; the
// service failing so is reported as a failed recognition.
TEST_F(Nuottikuvatesti, MuistinLoppuminenLukijassaEiKaadaTyota)
{
    lukija->muistiLoppuu = true;
    const std::atomic_bool eiPeruttu{false};
    const Nuottikuvatyo::Tulos tulos = Nuottikuvatyo::aja(kuva(), palvelu, [](const Nuottikuva::Vaihe&) {}, eiPeruttu);
    ASSERT_TRUE(std::holds_alternative<Nuottikuvatyo::Valmis>(tulos));
    // Shows that the reader was really called and failed; otherwise the finished job would prove
    // nothing.
    EXPECT_GE(lukija->luettuja, 1);
    EXPECT_EQ(std::get<Nuottikuvatyo::Valmis>(tulos).tunnistus.kappale.nimi, QStringLiteral("Kuvattu"));

    // The reader goes on failing too, but now the service's failure decides the outcome, and the
    // job returns an error with a general message instead of throwing.
    palvelu->muistiLoppuu = true;
    const Nuottikuvatyo::Tulos kaatunut = Nuottikuvatyo::aja(kuva(), palvelu, [](const Nuottikuva::Vaihe&) {}, eiPeruttu);
    ASSERT_TRUE(std::holds_alternative<Syötevirhe>(kaatunut));
    EXPECT_EQ(std::get<Syötevirhe>(kaatunut).viesti(), QStringLiteral("Nuottien tunnistus epäonnistui."));
}

// The picture is decoded once for both readings of the machine: a PDF by one
// helper process.
TEST_F(Nuottikuvatesti, PdfLuetaanYhdellaApuohjelmalla)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString oikea = Nuottikuva::pdfApuohjelma();
    ASSERT_FALSE(oikea.isEmpty());
    const QString loki = kansio.filePath(QStringLiteral("kaynnistykset"));
    const QString ohjelma = kansio.filePath(QStringLiteral("pdfsivut"));
    {
        // The inner block closes the file before it is run. Until then the text may sit in a
        // buffer, and Linux refuses to execute a file that is open for writing.
        QFile f(ohjelma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each start adds one line to the log. exec then puts the real helper in the shell's
        // place, with the same process and standard streams, so the job talks to it directly.
        f.write("#!/bin/sh\necho alkoi >> '" + loki.toUtf8() + "'\nexec '" + oikea.toUtf8() + "'\n");
    }
    QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Nuottikuva::asetaPdfApuohjelma(ohjelma);
    // A verse line on one page and a chord line on the other give the machine's readings something
    // to find on both pages.
    lukija->sivut = {{0, {QStringLiteral("2. Toinen säkeistö tässä")}}, {1, {QStringLiteral("G7 C")}}};
    const std::atomic_bool eiPeruttu{false};
    const Nuottikuvatyo::Tulos tulos =
        Nuottikuvatyo::aja({Kuvatesti::pdf(2, Kuvatesti::kaistale), QStringLiteral("application/pdf"), std::nullopt},
                           palvelu, [](const Nuottikuva::Vaihe&) {}, eiPeruttu);
    // Put back before the first ASSERT, which could otherwise leave later tests with a script in a
    // deleted folder.
    Nuottikuva::asetaPdfApuohjelma(oikea);
    ASSERT_TRUE(std::holds_alternative<Nuottikuvatyo::Valmis>(tulos));
    QFile käynnistykset(loki);
    ASSERT_TRUE(käynnistykset.open(QIODevice::ReadOnly));
    // The script appends, so a second start would show as two lines.
    EXPECT_EQ(käynnistykset.readAll(), QByteArray("alkoi\n"));
}

// A drawing (an SVG of shapes used within shapes, which would keep a core
// busy for ever) is refused before anything decodes it or sends it to the
// service, whatever type it is delivered as; nothing is left for the pools.
TEST_F(Nuottikuvatesti, PiirrosHylataanEnnenLahetysta)
{
    // The same drawing comes once under its own type and once as a PNG: its content has to decide,
    // not the type it claims.
    for (const char* tyyppi : {"image/svg+xml", "image/png"}) {
        SCOPED_TRACE(tyyppi);
        QPointer<NuottikuvaArkki> arkki = uusiArkki();
        arkki->vastaanota({Kuvatesti::sisäkkäinenSvg(), QString::fromLatin1(tyyppi), std::nullopt});
        ASSERT_TRUE(Odotus::kunnes([&] { return !vastaukset->ilmoitukset.isEmpty(); }));
        EXPECT_EQ(vastaukset->ilmoitukset.constFirst().viesti,
                  QStringLiteral("Kuva on piirros (SVG), eikä sitä voi tunnistaa."));
        EXPECT_TRUE(::odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
        EXPECT_EQ(palvelu->tunnistuksia, 0);
        EXPECT_TRUE(tuodut.isEmpty());
        // Emptied so that the next round waits for its own notice and does not pass on this one.
        vastaukset->ilmoitukset.clear();
        arkki->reject();
        poistaSuljetut();
    }
}
