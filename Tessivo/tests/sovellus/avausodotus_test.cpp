// The busy window of an opening stays on the screen until the song window it
// opened has painted its page, so that the screen is never empty while a
// long song is laid out; a song read too quickly for it but long to lay out
// shows it before its window is built. A recovery copy is read on a worker
// with the same busy window and Cancel, and a cancelled one is kept. The
// page of a long song is laid out on a worker too, once, while Cancel
// answers.

#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/jakaminen/tuontiodotus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/tests/tuki/yksipooli.h"
#include "kieli.h"
#include "odotus.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMutex>
#include <QPointer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

Tuontiodotus* odotus()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<Tuontiodotus*>(w))
            return o;
    return nullptr;
}

// What the screen showed, in the order it happened: the busy window painted,
// the song window shown, its page painted, the busy window gone, and whether
// the busy cursor was on at the page's first painting.
class Maalausloki : public QObject {
public:
    Maalausloki() { qApp->installEventFilter(this); }
    ~Maalausloki() override { qApp->removeEventFilter(this); }

    int odotusMaalattu = 0; // the order numbers; 0 until it happened
    int ikkunaNäytetty = 0;
    int sivuMaalattu = 0;
    int odotusPoistui = 0;
    bool kohdistinSivunMaalatessa = false;

    // The busy window, from when it is made.
    void seuraa(Tuontiodotus* odotus)
    {
        connect(odotus, &QObject::destroyed, this, [this] { odotusPoistui = ++m_vaihe; });
    }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        if (tapahtuma->type() == QEvent::Paint && !odotusMaalattu && qobject_cast<Tuontiodotus*>(kohde))
            odotusMaalattu = ++m_vaihe;
        if (tapahtuma->type() == QEvent::Show && !ikkunaNäytetty && qobject_cast<DokumenttiIkkuna*>(kohde))
            ikkunaNäytetty = ++m_vaihe;
        if (tapahtuma->type() == QEvent::Paint && !sivuMaalattu
            && kohde->objectName() == QStringLiteral("kappale.sivu") && ikkunaNäytetty) {
            sivuMaalattu = ++m_vaihe;
            kohdistinSivunMaalatessa = QGuiApplication::overrideCursor() != nullptr;
        }
        return false;
    }

private:
    int m_vaihe = 0;
};

// A reading held until the test lets it go (or the user no longer waits).
// Its state outlives the test, as its worker may.
struct Pidätettyluku {
    struct Tila {
        std::atomic_bool alkoi{false};
        std::atomic_bool vapaa{false};
    };
    std::shared_ptr<Tila> tila = std::make_shared<Tila>();

    TessivoApp::Kappaleenlukija lukija() const
    {
        return [tila = tila](const QString& polku, const std::atomic_bool& peruttu) {
            tila->alkoi = true;
            QDeadlineTimer raja(Odotus::raja);
            while (!tila->vapaa && !peruttu && !raja.hasExpired())
                QThread::msleep(1);
            return Dokumentti::lue(polku, &peruttu);
        };
    }
};

// The threads of the opening pool held busy, so that what is queued there
// waits until the holder goes.
class VarattuAvauspooli {
public:
    VarattuAvauspooli()
    {
        QThreadPool& pooli = taustapooli(Taustatyö::avaus);
        for (int i = 0; i < pooli.maxThreadCount(); ++i)
            pooli.start([vapaa = m_vapaa] {
                QDeadlineTimer raja(Odotus::raja);
                while (!*vapaa && !raja.hasExpired())
                    QThread::msleep(1);
            });
    }
    ~VarattuAvauspooli() { vapauta(); }
    void vapauta() { *m_vapaa = true; }

private:
    std::shared_ptr<std::atomic_bool> m_vapaa = std::make_shared<std::atomic_bool>(false);
};

// A song of ten eighths a bar, `tahteja` bars, saved in the folder.
QString kappaletiedosto(const QTemporaryDir& kansio, int tahteja)
{
    Kappale k;
    k.nimi = QStringLiteral("Kahdeksasosat");
    k.tahtilaji = Tahtilaji{5, 4};
    for (int i = 0; i < tahteja; ++i) {
        Tahti t;
        for (int n = 0; n < 10; ++n)
            t.tapahtumat.append(Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, Kesto::kahdeksasosa, false,
                                      QStringLiteral("la"), n % 2 == 0});
        k.tahdit.append(t);
    }
    const QString polku = kansio.filePath(QStringLiteral("kahdeksasosat.sarvut.json"));
    QFile f(polku);
    f.open(QIODevice::WriteOnly);
    f.write(Sarvutiedosto(k).kirjoita());
    return polku;
}

} // namespace

TEST(Avausodotus, OdotusPysyyKunnesKappaleenIkkunaOnMaalattu)
{
    struct Tapaus {
        const char* nimi;
        int tahteja;
        bool pidätetty;       // the reading outlasts the busy window's delay
        bool odotusEnnenIkkunaa; // the busy window painted before the song window showed
    };
    const Tapaus tapaukset[] = {
        {"pieni luetaan heti", 4, false, false},
        {"pitkä luku", 4, true, true},
        // 20 000 notes: read quickly, but laid out for a while.
        {"suuri luetaan heti", 2'000, false, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        TyhjatAsetukset asetukset;
        Vastaukset vastaukset;
        QTemporaryDir kansio;
        const QString polku = kappaletiedosto(kansio, t.tahteja);
        const Pidätettyluku luku;
        Maalausloki loki;
        TessivoApp app;
        if (t.pidätetty)
            app.asetaLukija(luku.lukija());
        ASSERT_TRUE(app.käynnistä({polku}));
        ASSERT_NE(odotus(), nullptr);
        loki.seuraa(odotus());
        if (t.pidätetty) {
            ASSERT_TRUE(Odotus::kunnes([&] { return loki.odotusMaalattu > 0; }));
            luku.tila->vapaa = true;
        }
        ASSERT_TRUE(Odotus::kunnes([&] { return loki.odotusPoistui > 0; }));
        ASSERT_TRUE(Odotus::kunnes([&] { return !app.ikkunat().isEmpty() && loki.sivuMaalattu > 0; }));
        ASSERT_EQ(app.ikkunat().size(), 1);
        EXPECT_FALSE(app.avataan());
        EXPECT_EQ(app.ikkunat().front()->dokumentti().kappale().tahdit.size(), t.tahteja);
        EXPECT_GT(loki.ikkunaNäytetty, 0);
        EXPECT_GT(loki.sivuMaalattu, loki.ikkunaNäytetty);
        // The busy state ends only once the page has painted.
        EXPECT_GT(loki.odotusPoistui, loki.sivuMaalattu);
        EXPECT_TRUE(loki.kohdistinSivunMaalatessa);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (t.odotusEnnenIkkunaa) {
            EXPECT_GT(loki.odotusMaalattu, 0);
            EXPECT_LT(loki.odotusMaalattu, loki.ikkunaNäytetty);
        } else {
            EXPECT_EQ(loki.odotusMaalattu, 0) << "a quick opening shows no busy window";
        }
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
        app.lopeta();
        poistaSuljetut();
    }
}

// A file so large that reading it surely takes a while shows the busy
// window at once, not after the delay that keeps a quick opening from
// flashing it: the screen would only stand empty meanwhile.
TEST(Avausodotus, SuuriTiedostoNayttaaOdotuksenHeti)
{
    for (const qsizetype täyte : {0, 8 * 1024 * 1024}) {
        SCOPED_TRACE(täyte);
        TyhjatAsetukset asetukset;
        Vastaukset vastaukset;
        QTemporaryDir kansio;
        const QString polku = kappaletiedosto(kansio, 4);
        {
            // White space after the song: the same song, in a file of that size.
            QFile f(polku);
            f.open(QIODevice::Append);
            f.write(QByteArray(täyte, ' '));
        }
        const Pidätettyluku luku;
        TessivoApp app;
        app.asetaLukija(luku.lukija());
        ASSERT_TRUE(app.käynnistä({polku}));
        ASSERT_NE(odotus(), nullptr);
        EXPECT_EQ(odotus()->isVisible(), täyte > 0);
        luku.tila->vapaa = true;
        ASSERT_TRUE(Odotus::kunnes([&] { return !app.avataan() && odotus() == nullptr; }));
        ASSERT_EQ(app.ikkunat().size(), 1);
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
        app.lopeta();
        poistaSuljetut();
    }
}

// "Avaa kopio" reads the copy on a worker: the start returns at once, the
// busy window paints, and its Cancel opens nothing and keeps the copy for
// the next start, whose "Avaa kopio" then opens it.
TEST(Avausodotus, PalautuskopioLuetaanTaustallaJaPeruutusSailyttaaSen)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    const QString kansio = QDir(tila.path()).filePath(QStringLiteral("tessivo/palautus"));
    {
        // A run that ended with a changed song.
        Palautuskopiot päättynyt(kansio);
        Kappale k = Sarvutiedosto::lue(lueTiedosto(testikappale("jaakko-kulta"))).kappale;
        k.nimi = QStringLiteral("Tallentamaton");
        const Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(k).kirjoita(),
                                  .nimi = k.nimi,
                                  .aika = QDateTime::currentDateTimeUtc()};
        ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), kopio.koodattu()));
    }
    {
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio));
        Vastaukset vastaukset;
        vastaukset->palautusvastaukset.enqueue(Palautusvastaus::avaa);
        const YksiPoolinSäie yksiSäie;
        VarattuAvauspooli pooli;
        TessivoApp app;
        QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
        ASSERT_TRUE(app.käynnistä({}));
        EXPECT_TRUE(app.ikkunat().isEmpty());
        EXPECT_TRUE(app.avataan());
        ASSERT_TRUE(Odotus::kunnes([] { return odotus() && odotus()->isVisible(); }));
        EXPECT_GT(maalatutVärit(*odotus()), 2);
        QTest::keyClick(odotus(), Qt::Key_Escape);
        ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
        pooli.vapauta();
        odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
        QCoreApplication::processEvents();
        poistaSuljetut();
        EXPECT_TRUE(app.ikkunat().isEmpty());
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
        EXPECT_EQ(odotus(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    {
        SCOPED_TRACE("the next start");
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio));
        Vastaukset vastaukset;
        vastaukset->palautusvastaukset.enqueue(Palautusvastaus::avaa);
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        ASSERT_EQ(vastaukset->palautuskysymykset.size(), 1);
        ASSERT_TRUE(Odotus::kunnes([&] { return !app.avataan(); }));
        ASSERT_EQ(app.ikkunat().size(), 1);
        EXPECT_EQ(app.ikkunat().front()->dokumentti().kappale().nimi, QStringLiteral("Tallentamaton"));
        EXPECT_TRUE(app.ikkunat().front()->dokumentti().onMuokattu());
    }
    Palautuskopiot::asetaJaettu(nullptr);
}

namespace {

// The page of a long song laid out on the worker, held until the test lets
// it go or the opening is cancelled; it records what it did. Its state
// outlives the test, as its worker may.
struct Pidätettyasettelu {
    struct Tila {
        std::atomic_int alkoi{0};
        std::atomic_int valmiita{0};
        std::atomic_bool vapaa{false};
        std::atomic_bool peruttiin{false}; // the last layout saw its opening cancelled
        QMutex lukko;
        QList<const void*> tehdyt; // the rows of each layout made, as their pages hold them
    };
    std::shared_ptr<Tila> tila = std::make_shared<Tila>();

    TessivoApp::Sivunasettelija asettelija() const
    {
        return [tila = tila](const Kappale& kappale, const Sivuvalinnat& valinnat, const std::atomic_bool& peruttu) {
            ++tila->alkoi;
            QDeadlineTimer raja(Odotus::raja);
            while (!tila->vapaa && !peruttu && !raja.hasExpired())
                QThread::msleep(1);
            std::optional<Ennakkoasettelu> tulos = Ennakkoasettelu::tee(kappale, valinnat, peruttu);
            tila->peruttiin = !tulos.has_value();
            if (tulos) {
                QMutexLocker lukittu(&tila->lukko);
                tila->tehdyt.append(tulos->asettelu.rivit.constData());
            }
            ++tila->valmiita;
            return tulos;
        };
    }
};

// What each case of a long opening stands on: settings and dialog answers
// of its own, and a song of 20 000 notes saved in a folder of its own.
struct PitkäAvaus {
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString polku = kappaletiedosto(kansio, 2'000);
};

// Song windows that exist, shown or not.
int kappaleikkunoita()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<DokumenttiIkkuna*>(w) != nullptr;
    return n;
}

// A changed song of a run that ended, left as a recovery copy in `kansio`.
void jätäKopio(const QString& kansio, const Kappale& kappale)
{
    Palautuskopiot päättynyt(kansio);
    const Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(kappale).kirjoita(),
                              .nimi = kappale.nimi,
                              .aika = QDateTime::currentDateTimeUtc()};
    ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), kopio.koodattu()));
}

} // namespace

// The page of a long song, from a file or a recovery copy, is laid out on a
// worker while the busy window shows: the event loop turns meanwhile (the
// held layout would otherwise hold this very test), and Cancel leaves no
// window, hidden or shown, and nothing running. A cancelled recovery copy
// stays for the next start.
TEST(Avausodotus, AsettelunAikanaPeruutusEiJataIkkunaaEikaTyota)
{
    for (const bool kopiosta : {false, true}) {
        SCOPED_TRACE(kopiosta ? "palautuskopio" : "tiedosto");
        PitkäAvaus t;
        Vastaukset& vastaukset = t.vastaukset;
        const QString& polku = t.polku;
        const QString kopiokansio = t.kansio.filePath(QStringLiteral("palautus"));
        if (kopiosta) {
            jätäKopio(kopiokansio, Sarvutiedosto::lue(lueTiedosto(polku)).kappale);
            Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kopiokansio));
            vastaukset->palautusvastaukset.enqueue(Palautusvastaus::avaa);
        }
        const Pidätettyasettelu asettelu;
        {
            TessivoApp app;
            app.asetaAsettelija(asettelu.asettelija());
            QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
            ASSERT_TRUE(app.käynnistä(kopiosta ? QStringList() : QStringList{polku}));
            ASSERT_TRUE(Odotus::kunnes([&] { return asettelu.tila->alkoi == 1 && odotus() && odotus()->isVisible(); }));
            EXPECT_TRUE(app.avataan());
            EXPECT_TRUE(app.ikkunat().isEmpty());
            EXPECT_GT(maalatutVärit(*odotus()), 2);
            for (QWidget* w : QApplication::topLevelWidgets())
                EXPECT_FALSE(qobject_cast<DokumenttiIkkuna*>(w) && w->isVisible())
                    << "a window showed before its page was laid out";

            QTest::keyClick(odotus(), Qt::Key_Escape);
            ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
            // The layout stops at once, and gives nothing.
            ASSERT_TRUE(Odotus::kunnes([&] { return asettelu.tila->valmiita == 1; }));
            EXPECT_TRUE(asettelu.tila->peruttiin);
            EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
            QCoreApplication::processEvents();
            poistaSuljetut();
            EXPECT_EQ(kappaleikkunoita(), 0);
            EXPECT_TRUE(app.ikkunat().isEmpty());
            EXPECT_FALSE(app.avataan());
            EXPECT_EQ(odotus(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
        }
        if (kopiosta) {
            SCOPED_TRACE("the next start");
            Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kopiokansio));
            EXPECT_EQ(Palautuskopiot::jaettu().jääneet().size(), 1) << "the cancelled copy is kept";
            Palautuskopiot::asetaJaettu(nullptr);
        }
    }
}

// A long song opened to the end shows its window with the page laid out
// once, on the worker, for the width the window shows it at, holding the
// whole song. Two such songs in a row open one after the other: the second
// is read only once the first one's page is ready.
TEST(Avausodotus, PitkanKappaleenSivuAsetellaanKerranTaustalla)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString ensimmäinen = kappaletiedosto(kansio, 2'000);
    const QString toinen = kansio.filePath(QStringLiteral("toinen.sarvut.json"));
    ASSERT_TRUE(QFile::copy(ensimmäinen, toinen));
    const Pidätettyasettelu asettelu;
    asettelu.tila->vapaa = true;
    // Each reading notes how many layouts had ended when it began.
    auto valmiitaLuettaessa = std::make_shared<QList<int>>();
    auto lukko = std::make_shared<QMutex>();
    TessivoApp app;
    app.asetaAsettelija(asettelu.asettelija());
    app.asetaLukija([=, tila = asettelu.tila](const QString& polku, const std::atomic_bool& peruttu) {
        {
            QMutexLocker lukittu(lukko.get());
            valmiitaLuettaessa->append(tila->valmiita);
        }
        return Dokumentti::lue(polku, &peruttu);
    });
    app.avaaTiedostot({ensimmäinen, toinen});
    ASSERT_TRUE(Odotus::kunnes([&] { return app.ikkunat().size() == 2 && !app.avataan(); }));
    EXPECT_EQ(asettelu.tila->alkoi, 2);
    {
        QMutexLocker lukittu(lukko.get());
        EXPECT_EQ(*valmiitaLuettaessa, (QList<int>{0, 1}));
    }
    QMutexLocker lukittu(&asettelu.tila->lukko);
    ASSERT_EQ(asettelu.tila->tehdyt.size(), 2);
    for (DokumenttiIkkuna* ikkuna : app.ikkunat()) {
        const Kappalesivu& sivu = *ikkuna->sivu();
        ASSERT_TRUE(ikkuna->isVisible());
        // The rows the worker made: the page was not laid out again.
        EXPECT_TRUE(asettelu.tila->tehdyt.contains(sivu.nuottisivu().asettelu().rivit.constData()));
        EXPECT_EQ(sivu.nuottisivu().asettelu().tahdit().size(), 2'000);
        EXPECT_EQ(sivu.nuottisivu().leveys, Kappalesivu::sivunLeveys(sivu.viewport()->width()));
        EXPECT_EQ(sivu.nuottisivu().kappale, ikkuna->dokumentti().kappale());
    }
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    app.lopeta();
    poistaSuljetut();
}

// The application quits, or the window the opening started from closes,
// while a page is laid out: the hidden window goes with the application,
// and the worker, let go, touches nothing that is gone. With the
// application still there, the song's window shows once its page is ready.
TEST(Avausodotus, SulkeminenAsettelunAikanaOnTurvallista)
{
    for (const bool lopetetaan : {true, false}) {
        SCOPED_TRACE(lopetetaan ? "sovellus lopetetaan" : "isäntäikkuna suljetaan");
        PitkäAvaus t;
        const QString& polku = t.polku;
        const Pidätettyasettelu asettelu;
        {
            auto app = std::make_unique<TessivoApp>();
            app->asetaAsettelija(asettelu.asettelija());
            QPointer<DokumenttiIkkuna> isäntä = app->uusiKappale();
            EXPECT_EQ(app->avaa(polku, isäntä), nullptr);
            ASSERT_TRUE(Odotus::kunnes([&] { return asettelu.tila->alkoi == 1; }));
            EXPECT_EQ(kappaleikkunoita(), 2);
            if (lopetetaan) {
                app.reset();
                poistaSuljetut();
                EXPECT_EQ(kappaleikkunoita(), 0);
                asettelu.tila->vapaa = true;
                ASSERT_TRUE(Odotus::kunnes([&] { return asettelu.tila->valmiita == 1; }));
                EXPECT_TRUE(asettelu.tila->peruttiin) << "the layout ran on for a window that went";
            } else {
                ASSERT_TRUE(isäntä->close());
                poistaSuljetut();
                asettelu.tila->vapaa = true;
                // The busy state ends once the page has painted.
                ASSERT_TRUE(Odotus::kunnes([&] { return !app->avataan() && !QGuiApplication::overrideCursor(); }));
                ASSERT_EQ(app->ikkunat().size(), 1);
                EXPECT_TRUE(app->ikkunat().front()->isVisible());
                EXPECT_EQ(app->ikkunat().front()->sivu()->nuottisivu().asettelu().tahdit().size(), 2'000);
                app->lopeta();
            }
            EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
            QCoreApplication::processEvents();
            poistaSuljetut();
        }
        EXPECT_EQ(kappaleikkunoita(), 0);
        EXPECT_TRUE(t.vastaukset->ilmoitukset.isEmpty());
    }
}

namespace {

// What a song being opened waits for while the only window closes.
enum class Vaihe {
    luku,     // a song file being read
    tuonti,   // a MusicXML file being read
    virhe,    // an unreadable file being read
    asettelu, // the page of a long song being laid out
    kopio,    // a recovery copy waiting to be read
};

// What ends the wait: the work goes on to its end, or Cancel on the busy
// window, or Quit while the window is still there.
enum class Loppu { valmis, peruutus, lopetus };

} // namespace

// Closing the only song window while another song opens leaves the program
// running, and the song opens; with nothing left to open (the opening
// cancelled or unreadable) the program ends, as it does when Quit closes the
// window, which drops the opening too.
TEST(Avausodotus, AinoanIkkunanSulkeminenAvauksenAikanaEiLopeta)
{
    struct Tapaus {
        const char* nimi;
        Vaihe vaihe;
        Loppu loppu;
    };
    const Tapaus tapaukset[] = {
        {"luku", Vaihe::luku, Loppu::valmis},
        {"tuonti", Vaihe::tuonti, Loppu::valmis},
        {"asettelu", Vaihe::asettelu, Loppu::valmis},
        {"palautuskopio", Vaihe::kopio, Loppu::valmis},
        {"lukukelvoton", Vaihe::virhe, Loppu::valmis},
        {"luku peruttu", Vaihe::luku, Loppu::peruutus},
        {"asettelu peruttu", Vaihe::asettelu, Loppu::peruutus},
        {"luku lopetettu", Vaihe::luku, Loppu::lopetus},
        {"asettelu lopetettu", Vaihe::asettelu, Loppu::lopetus},
    };
    struct KopiotPois {
        ~KopiotPois() { Palautuskopiot::asetaJaettu(nullptr); }
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const KopiotPois kopiotPois;
        PitkäAvaus avaus;
        Vastaukset& vastaukset = avaus.vastaukset;
        QString polku = avaus.polku;
        int tahteja = 2'000;
        if (t.vaihe == Vaihe::luku || t.vaihe == Vaihe::virhe) {
            polku = kappaletiedosto(avaus.kansio, 10);
            tahteja = 10;
            if (t.vaihe == Vaihe::virhe)
                kirjoitaTiedosto(polku, "{\"versio\": 1, \"kappale\": ");
        } else if (t.vaihe == Vaihe::tuonti) {
            polku = avaus.kansio.filePath(QStringLiteral("ilta.musicxml"));
            kirjoitaTiedosto(polku, "<score-partwise><part id='P1'><measure><note><pitch><step>A</step><octave>4</octave>"
                                    "</pitch><type>whole</type></note></measure></part></score-partwise>");
            tahteja = 1;
        }
        const QString kopiokansio = avaus.kansio.filePath(QStringLiteral("palautus"));
        if (t.vaihe == Vaihe::kopio) {
            jätäKopio(kopiokansio, Sarvutiedosto::lue(lueTiedosto(polku)).kappale);
            Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kopiokansio));
            vastaukset->palautusvastaukset.enqueue(Palautusvastaus::avaa);
        }
        const Pidätettyluku luku;
        const Pidätettyasettelu asettelu;
        VarattuAvauspooli pooli;
        const auto päästä = [&] {
            luku.tila->vapaa = true;
            asettelu.tila->vapaa = true;
            pooli.vapauta();
        };
        // Only the step the case waits at is held.
        if (t.vaihe != Vaihe::kopio)
            pooli.vapauta();
        if (t.vaihe == Vaihe::asettelu || t.vaihe == Vaihe::kopio)
            luku.tila->vapaa = true;
        {
            TessivoApp app;
            app.asetaLukija(luku.lukija());
            app.asetaAsettelija(asettelu.asettelija());
            QSignalSpy loppui(&app, &TessivoApp::viimeinenSuljettu);
            // A small song is open; the other comes as the second start hands it over.
            QPointer<DokumenttiIkkuna> pieni = app.uusiKappale();
            if (t.vaihe == Vaihe::kopio)
                app.käynnistä({});
            else
                app.avaaTiedostot({polku});
            ASSERT_TRUE(Odotus::kunnes([&] {
                switch (t.vaihe) {
                case Vaihe::luku:
                case Vaihe::tuonti:
                case Vaihe::virhe: return bool(luku.tila->alkoi);
                case Vaihe::asettelu: return asettelu.tila->alkoi == 1;
                case Vaihe::kopio: return true;
                }
                return false;
            }));
            ASSERT_TRUE(app.avataan());

            if (t.loppu == Loppu::lopetus) {
                EXPECT_TRUE(app.lopeta());
                poistaSuljetut();
                ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
                päästä();
                EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
                QCoreApplication::processEvents();
                poistaSuljetut();
                EXPECT_TRUE(app.ikkunat().isEmpty()) << "a song opened after Quit";
                EXPECT_EQ(kappaleikkunoita(), 0);
                EXPECT_EQ(loppui.count(), 1);
                continue;
            }

            ASSERT_TRUE(pieni->close());
            poistaSuljetut();
            EXPECT_TRUE(pieni.isNull());
            EXPECT_TRUE(app.ikkunat().isEmpty());
            EXPECT_TRUE(app.avataan());
            EXPECT_EQ(loppui.count(), 0) << "the program ended while a song was opening";

            if (t.loppu == Loppu::peruutus) {
                ASSERT_TRUE(Odotus::kunnes([] { return odotus() && odotus()->isVisible(); }));
                QTest::keyClick(odotus(), Qt::Key_Escape);
                ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
                päästä();
                EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
                QCoreApplication::processEvents();
                poistaSuljetut();
                EXPECT_TRUE(app.ikkunat().isEmpty());
                EXPECT_EQ(loppui.count(), 1);
                continue;
            }

            päästä();
            if (t.vaihe == Vaihe::virhe) {
                // Nothing is left to show once the alert has told why.
                ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
                EXPECT_EQ(vastaukset->ilmoitukset.size(), 1);
                EXPECT_TRUE(app.ikkunat().isEmpty());
                continue;
            }
            ASSERT_TRUE(Odotus::kunnes([&] { return !app.avataan() && app.ikkunat().size() == 1; }));
            EXPECT_EQ(app.ikkunat().front()->dokumentti().kappale().tahdit.size(), tahteja);
            EXPECT_TRUE(app.ikkunat().front()->isVisible());
            EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
            EXPECT_EQ(loppui.count(), 0);
            // Its window is the last one now: closing it ends the program
            // (a recovered song closes unsaved, as the user chose).
            app.ikkunat().front()->suljeKysymättä();
            poistaSuljetut();
            ASSERT_TRUE(loppui.count() == 1 || loppui.wait(Odotus::raja));
            EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
            QCoreApplication::processEvents();
            poistaSuljetut();
        }
    }
}
