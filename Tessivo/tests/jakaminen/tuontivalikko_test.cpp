// The import menu: its entries per feature level, the replace question, one
// undo step per import, the clean-up run once on every path, file imports
// off the main thread, the clipboard's chord sheet, and the application's
// "Sointulappu kuvasta…" command.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/jakaminen/huomautuspainike.h"
#include "Tessivo/jakaminen/kuvapyynto.h"
#include "Tessivo/jakaminen/sointulappuarkki.h"
#include "Tessivo/jakaminen/tuontivalikko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "odotus.h"
#include "piirtotesti.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QSemaphore>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// Drives one import menu over an empty song sheet held in a bare window, and checks what reaches
// the document and how often each clean-up runs. A song goes from a menu entry, a file conversion
// or a callback through the menu into the document, with a question in between when there is
// content to lose. Questions and alerts are recorded by the fake interaction instead of being
// shown. The document and the window are declared before the menu, which is built from both. Tests
// that leave work to a thread or to the event loop must wait for it before they look at the
// result.
class Tuontitesti : public ::testing::Test {
protected:
    // The feature level is a stored setting that outlives a test, so it is removed before and
    // after each one; otherwise a level set in one test would decide the entries seen in the next.
    void SetUp() override { Asetus::poista(ominaisuustasonAvain); }
    void TearDown() override
    {
        Asetus::poista(ominaisuustasonAvain);
        // Runs while the members are still alive, so that a file import left running has ended
        // before the menu and the document are destroyed.
        odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
    }

    // A song of one bar with two notes: enough content for the menu to ask before replacing it.
    Kappale sisällöllä(const QString& nimi)
    {
        Kappale k = kappale({tahti({nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)})}, nimi);
        return k;
    }

    // A new sheet without a name counts as empty, so an import into it goes through without a
    // question. Tests of the question first put in a song with notes.
    Dokumentti dokumentti{SarvuDokumentti{Sarvutiedosto(uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa()))}};
    QWidget ikkuna;
    // Raised by the callback given to the menu, once per song taken in; a refused or failed import
    // leaves it as it was.
    int tuotuja = 0;
    Tuontivalikko* valikko = new Tuontivalikko(dokumentti, [this] { ++tuotuja; }, &ikkuna);
    Vastaukset vastaukset;
};

} // namespace

TEST_F(Tuontitesti, KohdatOminaisuustasonMukaan)
{
    const QStringList perus{QStringLiteral("tuo.sointulappu"), QStringLiteral("tuo.sointulappuKuvasta"),
                            QStringLiteral("tuo.skanneri"), QStringLiteral("-"), QStringLiteral("tuo.nuottikuva")};
    // With the setting removed the entries are the same as with the level "perus", which the end
    // of the test sets.
    EXPECT_EQ(valikko->näkyvätKohdat(), perus);
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    // The same menu object answers differently once the setting changes, so the entries follow the
    // level without the menu being built again.
    EXPECT_EQ(valikko->näkyvätKohdat(), QStringList{QStringLiteral("tuo.tiedosto")} + perus);
    // The audio entry comes with the window's audio import, never as a dead entry.
    int äänisivuja = 0;
    valikko->asetaÄänituonti([&](QWidget*, std::function<void(const Kappale&)> tuo) {
        ++äänisivuja;
        tuo(sisällöllä(QStringLiteral("Äänestä")));
    });
    EXPECT_EQ(valikko->näkyvätKohdat(), QStringList{QStringLiteral("tuo.tiedosto")} + perus
                                            + QStringList{QStringLiteral("tuo.aani")});
    valikko->findChild<QAction*>(QStringLiteral("tuo.aani"))->trigger();
    EXPECT_EQ(äänisivuja, 1);
    EXPECT_EQ(dokumentti.kappale().nimi, QStringLiteral("Äänestä"));
    // The file shortcut goes with its entry, and works with the menu closed.
    QAction* tiedosto = valikko->findChild<QAction*>(QStringLiteral("tuo.tiedosto"));
    EXPECT_EQ(tiedosto->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    EXPECT_TRUE(ikkuna.actions().contains(tiedosto));
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
    // Qt does not fire the shortcut of an invisible action, so hiding the entry takes its key away
    // too, although the action stays on the window.
    EXPECT_FALSE(tiedosto->isVisible());
    EXPECT_EQ(valikko->näkyvätKohdat(), perus);
}

TEST_F(Tuontitesti, TyhjaKorvataanHeti)
{
    int siivouksia = 0;
    valikko->tuoKappale(sisällöllä(QStringLiteral("Uusi")), [&] { ++siivouksia; });
    EXPECT_TRUE(vastaukset->kysymykset.isEmpty());
    EXPECT_EQ(dokumentti.kappale().nimi, QStringLiteral("Uusi"));
    EXPECT_EQ(tuotuja, 1);
    EXPECT_EQ(siivouksia, 1);
}

TEST_F(Tuontitesti, SisallollinenKysytaanJaYksiKumoaminenPalauttaa)
{
    dokumentti.asetaKappale(sisällöllä(QStringLiteral("Vanha")));
    const Kappale vanha = dokumentti.kappale();
    // Counted after the old song is in place, so that step is not part of the sum checked at the
    // end.
    const int askeleita = dokumentti.historia().count();
    struct Tapaus {
        const char* nimi;
        bool vastaus;
    };
    // The refusal must come first: it leaves the old song in the document, so the second round has
    // something to ask about, and the running import count goes from 0 to 1.
    for (const Tapaus t : {Tapaus{"Peruuta", false}, Tapaus{"Korvaa tuodulla", true}}) {
        SCOPED_TRACE(t.nimi);
        vastaukset->kysymykset.clear();
        // The answer is queued before the import, because the fake takes it from the queue while
        // the question is being asked.
        vastaukset->vastaukset.enqueue(t.vastaus);
        int siivouksia = 0;
        valikko->tuoKappale(sisällöllä(QStringLiteral("<b>Tuotu</b>")), [&] { ++siivouksia; });
        ASSERT_EQ(vastaukset->kysymykset.size(), 1);
        EXPECT_EQ(vastaukset->kysymykset[0].viesti, QStringLiteral("Korvataanko kappale?"));
        // The name holds markup on purpose: it must appear in the question letter for letter, and
        // not be dropped or escaped.
        EXPECT_TRUE(vastaukset->kysymykset[0].selitys.startsWith(
            QStringLiteral("\"<b>Tuotu</b>\" korvaa tämän kappaleen sisällön.")));
        EXPECT_EQ(vastaukset->kysymykset[0].hyväksy, QStringLiteral("Korvaa tuodulla"));
        // The clean-up belongs to the delivered song and not to its acceptance, so it runs once
        // after a refusal as well.
        EXPECT_EQ(siivouksia, 1);
        EXPECT_EQ(tuotuja, t.vastaus ? 1 : 0);
        EXPECT_EQ(dokumentti.kappale().nimi, t.vastaus ? QStringLiteral("<b>Tuotu</b>") : QStringLiteral("Vanha"));
    }
    // One refusal and one import together add a single step: the refusal leaves no trace in the
    // history, and one undo brings back the whole old song, not just its name.
    EXPECT_EQ(dokumentti.historia().count(), askeleita + 1);
    dokumentti.historia().undo();
    EXPECT_EQ(dokumentti.kappale(), vanha);
}

TEST_F(Tuontitesti, SiivousAjetaanKerranMyosPudotettuna)
{
    int siivouksia = 0;
    {
        // The first call runs the clean-up and uses it up. The second call and the destructor at
        // the end of the block then do nothing, so the count is 1.
        Kertasiivous kerta([&] { ++siivouksia; });
        kerta.suorita();
        kerta.suorita();
    }
    EXPECT_EQ(siivouksia, 1);
    { Kertasiivous pudotettu([&] { ++siivouksia; }); }
    // Here the clean-up was not called by hand, so the destructor ran it, taking the count from 1
    // to 2.
    EXPECT_EQ(siivouksia, 2);
    // A clean-up pending when the next song arrives is not lost.
    dokumentti.asetaKappale(sisällöllä(QStringLiteral("Vanha")));
    valikko->suoritaSiivous();
    valikko->tuoKappale(sisällöllä(QStringLiteral("A")), [&] { ++siivouksia; });
    // Running the pending clean-up with none waiting added nothing, so the count goes from 2 to 3
    // by this import alone.
    EXPECT_EQ(siivouksia, 3);
}

TEST_F(Tuontitesti, TiedostoLuetaanTaustallaJaVirheetHalytetaan)
{
    QTemporaryDir kansio;
    const QString suuri = kansio.filePath(QStringLiteral("suuri.musicxml"));
    {
        QFile f(suuri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past the limit: 10,485,761 bytes. The message still says 10,0 Mt, since it
        // counts 1024 × 1024 bytes to a megabyte and rounds to one decimal. The file is stretched
        // to its size, without writing contents.
        ASSERT_TRUE(f.resize(10 * 1024 * 1024 + 1));
    }
    struct Tapaus {
        const char* nimi;
        QString polku;
        std::optional<QString> viesti; // none: imported
    };
    const Tapaus tapaukset[] = {
        {"MusicXML", QStringLiteral(TESSIVO_LAHDE "/SarvuTuonti/tests/data/oikeat/kevatlaulu.musicxml"), std::nullopt},
        {"liian suuri", suuri, QStringLiteral("Tiedosto on 10,0 Mt, ja yläraja on 10 Mt.")},
        {"kadonnut", kansio.filePath(QStringLiteral("poissa.mid")), QStringLiteral("Tiedostoa ei voitu lukea.")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        vastaukset->ilmoitukset.clear();
        // An empty sheet again for each case: the song imported by the case before would otherwise
        // raise the replace question, and the failing cases could not show that the name is still
        // empty.
        dokumentti.asetaKappale(uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa()));
        tuotuja = 0;
        // The spy is connected before the import starts, so that an early end is not missed.
        QSignalSpy valmis(valikko, &Tuontivalikko::tiedostoValmis);
        valikko->tuoTiedosto(t.polku);
        // An import that has already ended sends no further signal, and waiting for one would run
        // to the time limit and fail.
        if (valmis.isEmpty()) {
            ASSERT_TRUE(valmis.wait(Odotus::raja));
        }
        EXPECT_FALSE(valikko->tiedostoaTuodaan());
        if (t.viesti) {
            ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
            EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, *t.viesti);
            EXPECT_EQ(tuotuja, 0);
            EXPECT_TRUE(dokumentti.kappale().nimi.isEmpty());
        } else {
            EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
            EXPECT_EQ(tuotuja, 1);
            EXPECT_FALSE(dokumentti.kappale().tahdit.isEmpty());
            EXPECT_FALSE(dokumentti.kappale().nimi.isEmpty());
        }
    }
}

TEST_F(Tuontitesti, LeikepoydanSointulappu)
{
    struct Tapaus {
        const char* nimi;
        // A function rather than a finished object, since the clipboard takes ownership of the
        // data it is given; each case makes its own.
        std::function<QMimeData*()> tiedot;
        std::optional<QString> odotettu;
    };
    const Tapaus tapaukset[] = {
        {"sointulappu", [] { auto* m = new QMimeData; m->setText(QStringLiteral("C G\nLaula")); return m; },
         QStringLiteral("C G\nLaula")},
        {"välilyöntejä", [] { auto* m = new QMimeData; m->setText(QStringLiteral("   ")); return m; }, std::nullopt},
        {"vain kuva", [] { auto* m = new QMimeData; m->setData(QStringLiteral("image/png"), "png"); return m; }, std::nullopt},
        {"tyhjä", [] { return new QMimeData; }, std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QApplication::clipboard()->setMimeData(t.tiedot());
        EXPECT_EQ(Tuontivalikko::leikepöydänSointulappu(), t.odotettu);
        // The entry opens the sheet with exactly that text, or empty.
        SointulappuArkki* arkki = nullptr;
        valikko->findChild<QAction*>(QStringLiteral("tuo.sointulappu"))->trigger();
        arkki = ikkuna.findChild<SointulappuArkki*>();
        ASSERT_TRUE(arkki);
        EXPECT_EQ(arkki->editori()->toPlainText(), t.odotettu.value_or(QString()));
        // The sheet is still a child of the window. If it stayed, the next case's search could
        // find this one and compare its old text.
        delete arkki;
    }
    // The clipboard is shared by the whole test program, so nothing of this test is left on it.
    QApplication::clipboard()->clear();
}

TEST(Kuvapyynto, TuoreOtetaanKerranJaVanhaKuluu)
{
    using namespace std::chrono_literals;
    // The time is passed in, so half a minute can be tried without sleeping.
    const auto alku = Kuvapyynto::Kello::now();
    EXPECT_FALSE(Kuvapyynto::ota(alku));
    Kuvapyynto::aseta(alku);
    EXPECT_TRUE(Kuvapyynto::ota(alku + 29s));
    EXPECT_FALSE(Kuvapyynto::ota(alku + 29s));
    Kuvapyynto::aseta(alku);
    // A request is still fresh at 29 seconds and stale at exactly 30.
    EXPECT_FALSE(Kuvapyynto::ota(alku + 30s));
    // One second would be fresh, yet nothing is left: the failed attempt above used up the stale
    // request.
    EXPECT_FALSE(Kuvapyynto::ota(alku + 1s));
}

TEST(Tuontiikkuna, KuvakomentoAvaaUudenIkkunanSointulapunJaTuontiAvaaHuomautukset)
{
    Vastaukset vastaukset;
    TessivoApp app;
    ASSERT_TRUE(app.käynnistä({}));
    DokumenttiIkkuna* ensimmäinen = app.ikkunat().front();
    auto* tuonti = ensimmäinen->findChild<Tuontivalikko*>(QStringLiteral("editori.tuo"));
    ASSERT_TRUE(tuonti);
    EXPECT_TRUE(ensimmäinen->menuBar()->actions().contains(tuonti->menuAction()));
    QAction* komento = ensimmäinen->findChild<QAction*>(QStringLiteral("tiedosto.sointulappuKuvasta"));
    ASSERT_TRUE(komento);
    komento->trigger();
    ASSERT_EQ(app.ikkunat().size(), 2);
    DokumenttiIkkuna* uusi = app.ikkunat().back();
    // The new window opens its sheet a little after the command returns, so the test polls for it.
    // The window that gave the command must stay without one.
    ASSERT_TRUE(Odotus::kunnes([&] { return uusi->findChild<SointulappuArkki*>() != nullptr; }));
    EXPECT_FALSE(ensimmäinen->findChild<SointulappuArkki*>());

    // A song with remarks comes in: the remarks list opens over the window.
    Kappale huomautuksin = kappale({tahti({nuotti(Sävelnimi::c)})}, QStringLiteral("Huomautuksin"));
    huomautuksin.epävarmuudet.append(Epävarmuus{1, QStringLiteral("Tarkista"), Epävarmuus::Lähde::ai});
    tuonti->tuoKappale(huomautuksin);
    auto* huomautukset = ensimmäinen->findChild<HuomautusPainike*>();
    ASSERT_TRUE(huomautukset);
    EXPECT_TRUE(Odotus::kunnes([&] { return huomautukset->onAuki(); }));
    EXPECT_EQ(ensimmäinen->dokumentti().kappale().nimi, QStringLiteral("Huomautuksin"));
    for (DokumenttiIkkuna* i : app.ikkunat())
        i->suljeKysymättä();
    poistaSuljetut();
}

TEST_F(Tuontitesti, NuottikuvanKappaleJaSiivousPerillaTaiSuljetussaIkkunassa)
{
    int siivouksia = 0;
    // Delivered: the song comes in after the sheet's turn, and its clean-up runs once.
    valikko->nuottikuvanTuonti()(sisällöllä(QStringLiteral("Kuvattu")), [&] { ++siivouksia; });
    // The delivery is queued to the event loop: nothing has come in until the events are processed
    // below.
    EXPECT_EQ(tuotuja, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(tuotuja, 1);
    EXPECT_EQ(dokumentti.kappale().nimi, QStringLiteral("Kuvattu"));
    EXPECT_EQ(siivouksia, 1);
    // The window closes before the song arrives: the song is dropped, the clean-up still runs.
    auto matkalla = valikko->nuottikuvanTuonti();
    matkalla(sisällöllä(QStringLiteral("Myöhässä")), [&] { ++siivouksia; });
    // Deleting the menu while the song is queued plays the part of the closing window. Qt also
    // takes it off its parent, so the window does not delete it a second time.
    delete valikko;
    QCoreApplication::processEvents();
    EXPECT_EQ(siivouksia, 2);
    EXPECT_EQ(dokumentti.kappale().nimi, QStringLiteral("Kuvattu"));
}

namespace {

// Records, at the replace question, whether the busy indicator still exists
// and which dialog holds the keys.
class KysymysHetki : public Valevuorovaikutus {
public:
    explicit KysymysHetki(QWidget& ikkuna) : m_ikkuna(ikkuna) {}
    bool odotusOli = false;
    QWidget* modaalinen = nullptr;
    bool kysy(QWidget* isäntä, const Kysymys& kysymys) override
    {
        // Looks for the object and not for its visibility, so an indicator that was merely hidden
        // would be caught as well. Both facts are recorded before the base class answers.
        odotusOli = m_ikkuna.findChild<QDialog*>(QStringLiteral("tuonti.odotus")) != nullptr;
        modaalinen = QApplication::activeModalWidget();
        // Queued just before the base class takes it, so each question is accepted.
        vastaukset.enqueue(true);
        return Valevuorovaikutus::kysy(isäntä, kysymys);
    }

private:
    QWidget& m_ikkuna;
};

// A conversion that waits until the test lets it finish.
struct PidateltyMuunnos {
    // Shared with the function handed to the menu, so the semaphore stays alive for a conversion
    // that outlasts this struct.
    std::shared_ptr<QSemaphore> jatka = std::make_shared<QSemaphore>();
    Kappale tulos;
    Tuontivalikko::Tiedostomuunnin muunnin() const
    {
        // The song is copied at this point, so it must be set before the function is asked for.
        return [jatka = jatka, tulos = tulos](const QString&) -> std::variant<Kappale, Syötevirhe> {
            // Blocks the thread it runs on until the test releases it. This works because the menu
            // converts off the main thread; on the main thread the test would wait for itself.
            jatka->acquire();
            return tulos;
        };
    }
};

} // namespace

TEST_F(Tuontitesti, OdotusEiJaaKorvauskysymyksenPaalle)
{
    struct Tapaus {
        const char* nimi;
        // Zero lets the indicator show as soon as events run; an hour cannot run out during the
        // test, so there the indicator exists but is not shown.
        std::chrono::milliseconds viive;
        bool näkyyEnnenLoppua;
    } tapaukset[] = {
        {"conversion outlasts the delay", std::chrono::milliseconds(0), true},
        {"conversion ends before the delay", std::chrono::hours(1), false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto hetki = std::make_shared<KysymysHetki>(ikkuna);
        // Takes the place of the fixture's fake for this case, so the questions are counted on
        // this object. It is new each round, which starts the count from zero.
        Vuorovaikutus::asetaNykyinen(hetki);
        dokumentti.asetaKappale(sisällöllä(QStringLiteral("Vanha")));
        PidateltyMuunnos muunnos{.tulos = sisällöllä(QStringLiteral("Tuotu"))};
        valikko->asetaTiedostomuunnin(muunnos.muunnin());
        valikko->asetaOdotusviive(t.viive);
        ikkuna.show();
        QSignalSpy valmis(valikko, &Tuontivalikko::tiedostoValmis);
        // The file need not exist, since the test's conversion ignores the path.
        valikko->tuoTiedosto(QStringLiteral("laulu.musicxml"));
        // The indicator is created at once and shown later. The guarded pointer turns null when it
        // is deleted, which is how its end is checked below.
        QPointer<QDialog> odotus = ikkuna.findChild<QDialog*>(QStringLiteral("tuonti.odotus"));
        ASSERT_TRUE(odotus);
        if (t.näkyyEnnenLoppua) {
            // While nothing else is up it shows and holds the keys.
            QTRY_VERIFY_WITH_TIMEOUT(odotus->isVisible(), 60000);
            EXPECT_EQ(QApplication::activeModalWidget(), odotus.data());
        }
        muunnos.jatka->release();
        QTRY_COMPARE_WITH_TIMEOUT(valmis.size(), 1, 60000);
        ASSERT_EQ(hetki->kysymykset.size(), 1);
        // The indicator was gone before the question came up, in both cases; had it held the keys,
        // the question could not have been answered.
        EXPECT_FALSE(hetki->odotusOli);
        EXPECT_EQ(hetki->modaalinen, nullptr);
        EXPECT_TRUE(odotus.isNull());
        EXPECT_EQ(dokumentti.kappale().nimi, QStringLiteral("Tuotu"));
        ikkuna.hide();
    }
}

TEST_F(Tuontitesti, OdotusOdottaaToisenDialoginSulkeutumista)
{
    ikkuna.show();
    QDialog toinen(&ikkuna);
    toinen.setWindowModality(Qt::ApplicationModal);
    // Shown without a nested event loop, so the test goes on while this dialog holds the keys.
    toinen.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &toinen);
    PidateltyMuunnos muunnos{.tulos = sisällöllä(QStringLiteral("Tuotu"))};
    valikko->asetaTiedostomuunnin(muunnos.muunnin());
    valikko->asetaOdotusviive(std::chrono::milliseconds(0));
    QSignalSpy valmis(valikko, &Tuontivalikko::tiedostoValmis);
    valikko->tuoTiedosto(QStringLiteral("laulu.mid"));
    QPointer<QDialog> odotus = ikkuna.findChild<QDialog*>(QStringLiteral("tuonti.odotus"));
    ASSERT_TRUE(odotus);
    // Its zero delay has run out several times over; the other dialog keeps the keys.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(odotus->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &toinen);
    // The conversion is still held by the semaphore, so the indicator has a reason to appear once
    // the other dialog gives way.
    toinen.hide();
    QTRY_VERIFY_WITH_TIMEOUT(odotus->isVisible(), 60000);
    muunnos.jatka->release();
    QTRY_COMPARE_WITH_TIMEOUT(valmis.size(), 1, 60000);
    EXPECT_TRUE(odotus.isNull());
}
