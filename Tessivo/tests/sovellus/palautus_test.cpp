// A song changed but not saved when Tessivo was killed is offered at the
// next start, named with the time of its copy: opened, it is the unsaved song
// tied to its file; discarded, it is gone; left for later, it is asked about
// again.

#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/palautusajastin.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* lapsenMuuttuja = "TESSIVO_PALAUTUSLAPSI";
const QByteArray valmis = QByteArrayLiteral("kopio valmis\n");

QString palautuskansio(const QTemporaryDir& tila)
{
    return QDir(tila.path()).filePath(QStringLiteral("tessivo/palautus"));
}

// Runs this test program again as a Tessivo of its own, with its state in
// `tila`: it opens the song, changes it, and waits to be killed once its
// recovery copy is written.
class Lapsi {
public:
    Lapsi(const QTemporaryDir& tila, const QString& laulu)
    {
        QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
        ympäristö.insert(QString::fromLatin1(lapsenMuuttuja), laulu);
        ympäristö.insert(QStringLiteral("XDG_STATE_HOME"), tila.path());
        ympäristö.insert(QStringLiteral("TESSIVO_TESTIN_TILA"), QStringLiteral("1"));
        ympäristö.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_prosessi.setProcessEnvironment(ympäristö);
        m_prosessi.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_prosessi.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=Palautus.LapsiMuuttaaJaOdottaaTappoa")});
    }
    ~Lapsi()
    {
        m_prosessi.kill();
        m_prosessi.waitForFinished(Odotus::raja);
    }
    bool odotaKopiota()
    {
        QByteArray tuloste;
        return Odotus::kunnes([&] {
            tuloste += m_prosessi.readAllStandardOutput();
            return tuloste.contains(valmis) || m_prosessi.state() == QProcess::NotRunning;
        }) && tuloste.contains(valmis);
    }
    // SIGKILL: nothing of the program runs after it.
    bool tapa()
    {
        m_prosessi.kill();
        return m_prosessi.waitForFinished(Odotus::raja) && m_prosessi.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess m_prosessi;
};

} // namespace

// The child's part of the test below; on its own it does nothing.
TEST(Palautus, LapsiMuuttaaJaOdottaaTappoa)
{
    const QString laulu = qEnvironmentVariable(lapsenMuuttuja);
    if (laulu.isEmpty())
        GTEST_SKIP() << "runs only as the child of TapetunOhjelmanKappaleTarjotaanSeuraavallaKaynnistyksella";
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, laulu);
    ASSERT_NE(ikkuna, nullptr);
    auto* ajastin = ikkuna->dokumentti().findChild<Palautusajastin*>();
    ASSERT_NE(ajastin, nullptr);
    QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
    Kappale k = ikkuna->dokumentti().kappale();
    k.nimi = QStringLiteral("Tallentamaton ilta");
    ikkuna->dokumentti().asetaKappale(k);
    ASSERT_TRUE(Odotus::kunnes([&] { return kirjoitettu.count() > 0; }));
    std::fwrite(valmis.constData(), 1, size_t(valmis.size()), stdout);
    std::fflush(stdout);
    // Killed here; should the test that started it be gone, it ends by itself.
    Odotus::kunnes([] { return false; });
}

TEST(Palautus, TapetunOhjelmanKappaleTarjotaanSeuraavallaKaynnistyksella)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    QTemporaryDir kansio;
    const QString laulu = kopio(kansio, "iltalaulu");
    {
        Lapsi lapsi(tila, laulu);
        ASSERT_TRUE(lapsi.odotaKopiota());
        ASSERT_TRUE(lapsi.tapa());
    }
    // The next start, with the same state folder.
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(palautuskansio(tila)));
    Vastaukset vastaukset;
    vastaukset->palautusvastaukset.enqueue(Palautusvastaus::avaa);
    {
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        // The copy is read on a worker, as a song file is.
        ASSERT_TRUE(Odotus::kunnes([&] { return !app.avataan(); }));
        ASSERT_EQ(vastaukset->palautuskysymykset.size(), 1);
        const Palautus& kysymys = vastaukset->palautuskysymykset.front();
        EXPECT_EQ(kysymys.kappaleenNimi, QStringLiteral("Tallentamaton ilta"));
        EXPECT_EQ(kysymys.tiedosto, QFileInfo(laulu).absoluteFilePath());
        EXPECT_TRUE(kysymys.aika.isValid());
        EXPECT_LE(kysymys.aika, QDateTime::currentDateTimeUtc());
        // The recovered song alone: no new untitled song beside it.
        ASSERT_EQ(app.ikkunat().size(), 1);
        Dokumentti& palautettu = app.ikkunat().front()->dokumentti();
        EXPECT_EQ(palautettu.kappale().nimi, QStringLiteral("Tallentamaton ilta"));
        EXPECT_EQ(palautettu.polku(), QFileInfo(laulu).absoluteFilePath());
        EXPECT_TRUE(palautettu.onMuokattu());
        EXPECT_TRUE(app.ikkunat().front()->isWindowModified());
        // Saved, it goes to its file without a question, and its copy goes.
        EXPECT_TRUE(app.ikkunat().front()->tallenna());
        EXPECT_TRUE(vastaukset->levymuutoskysymykset.isEmpty());
        std::unique_ptr<Dokumentti> levyllä(Dokumentti::avaa(laulu));
        EXPECT_EQ(levyllä->kappale().nimi, QStringLiteral("Tallentamaton ilta"));
        app.lopeta();
        poistaSuljetut();
    }
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(palautuskansio(tila)));
    EXPECT_TRUE(Palautuskopiot::jaettu().jääneet().isEmpty());
    Palautuskopiot::asetaJaettu(nullptr);
}

TEST(Palautus, HylattyPoistuuMyohemmaksiJatettyKysytaanUudelleen)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    const QString kansio = palautuskansio(tila);
    {
        // A run that ended with two changed songs, one of them never saved.
        Palautuskopiot päättynyt(kansio);
        const QDateTime nyt = QDateTime::currentDateTimeUtc();
        for (const auto& [nimi, aika] : {std::pair{QStringLiteral("Ensimmäinen"), nyt.addSecs(-60)},
                                         std::pair{QStringLiteral("Toinen"), nyt}}) {
            const Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = nimi}).kirjoita(),
                                      .nimi = nimi,
                                      .aika = aika};
            ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), kopio.koodattu()));
        }
    }
    const struct {
        const char* nimi;
        QList<Palautusvastaus> vastaukset;
        int ikkunoita;          // windows after the start
        QStringList kysytäänSitten; // the songs asked about at the start after it
    } tapaukset[] = {
        {"both later: a new song opens, both are asked again",
         {Palautusvastaus::myöhemmin, Palautusvastaus::myöhemmin}, 1, {QStringLiteral("Ensimmäinen"), QStringLiteral("Toinen")}},
        {"one discarded, one later", {Palautusvastaus::hylkää, Palautusvastaus::myöhemmin}, 1, {QStringLiteral("Toinen")}},
        {"the last one discarded", {Palautusvastaus::hylkää}, 1, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio));
        Vastaukset vastaukset;
        for (Palautusvastaus v : t.vastaukset)
            vastaukset->palautusvastaukset.enqueue(v);
        {
            TessivoApp app;
            ASSERT_TRUE(app.käynnistä({}));
            EXPECT_EQ(app.ikkunat().size(), t.ikkunoita);
            EXPECT_FALSE(app.ikkunat().front()->dokumentti().onMuokattu()) << "the new untitled song";
            app.lopeta();
            poistaSuljetut();
        }
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio));
        QStringList jäljellä;
        for (const Palautuskopiot::Jäänyt& j : Palautuskopiot::jaettu().jääneet())
            jäljellä.append(j.kopio.nimi);
        std::sort(jäljellä.begin(), jäljellä.end());
        EXPECT_EQ(jäljellä, t.kysytäänSitten);
    }
    Palautuskopiot::asetaJaettu(nullptr);
}

// A recovery copy that cannot be read is told once at the start, with where
// it is kept; the readable one beside it is offered as ever.
TEST(Palautus, VahingoittuneestaKopiostaKerrotaanJaSePidetaan)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    const QString kansio = palautuskansio(tila);
    {
        Palautuskopiot päättynyt(kansio);
        const Palautuskopio ehjä{.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = QStringLiteral("Ehjä")}).kirjoita(),
                                 .nimi = QStringLiteral("Ehjä"),
                                 .aika = QDateTime::currentDateTimeUtc()};
        ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), ehjä.koodattu()));
        ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), QByteArrayLiteral("\xff\xfe vioittunut\n{}")));
    }
    for (int käynnistys = 0; käynnistys < 2; ++käynnistys) {
        SCOPED_TRACE(käynnistys == 0 ? "the first start after the crash" : "the start after it");
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(kansio));
        Vastaukset vastaukset;
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        // "Ehjä" is kept for later (the default answer) and asked about at each start.
        EXPECT_EQ(vastaukset->palautuskysymykset.size(), 1);
        if (käynnistys == 0) {
            ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
            const Ilmoitus& ilmoitus = vastaukset->ilmoitukset.front();
            EXPECT_EQ(ilmoitus.viesti, QStringLiteral("Palautuskopiota ei voitu lukea."));
            ASSERT_TRUE(ilmoitus.tiedosto);
            EXPECT_TRUE(ilmoitus.tiedosto->startsWith(Palautuskopiot::jaettu().sivuunKansio()));
            QFile talteen(*ilmoitus.tiedosto);
            ASSERT_TRUE(talteen.open(QIODevice::ReadOnly));
            EXPECT_EQ(talteen.readAll(), QByteArrayLiteral("\xff\xfe vioittunut\n{}"));
        } else {
            EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty()) << "told once";
        }
        app.lopeta();
        poistaSuljetut();
    }
    Palautuskopiot::asetaJaettu(nullptr);
}

// A recovery folder opened to others before the start, as a chmod -R
// leaves it: the killed program's copy is there all the same, the folder is
// private again, and the next start offers the song.
TEST(Palautus, AvattuKansioEiEstaKopioita)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    QTemporaryDir kansio;
    const QString laulu = kopio(kansio, "iltalaulu");
    ASSERT_TRUE(QDir().mkpath(palautuskansio(tila)));
    ASSERT_TRUE(QFile::setPermissions(palautuskansio(tila), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                              | QFile::ExeOther));
    {
        Lapsi lapsi(tila, laulu);
        ASSERT_TRUE(lapsi.odotaKopiota());
        ASSERT_TRUE(lapsi.tapa());
    }
    const QFile::Permissions muille = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(palautuskansio(tila)).permissions() & muille) << "private again";
    Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(palautuskansio(tila)));
    Vastaukset vastaukset;
    {
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        ASSERT_EQ(vastaukset->palautuskysymykset.size(), 1);
        EXPECT_EQ(vastaukset->palautuskysymykset.front().kappaleenNimi, QStringLiteral("Tallentamaton ilta"));
        app.lopeta();
        poistaSuljetut();
    }
    Palautuskopiot::asetaJaettu(nullptr);
}

// A recovery folder that cannot be used is told once, over the first song
// window, in the user's language, with the folder and what to do; the
// windows after it say nothing more.
TEST(Palautus, KayttokelvotonKansioKerrotaanKerranIkkunassa)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir tila;
    const QString kohde = QDir(tila.path()).filePath(QStringLiteral("muualla"));
    ASSERT_TRUE(QDir().mkpath(kohde));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(palautuskansio(tila)).absolutePath()));
    ASSERT_TRUE(QFile::link(kohde, palautuskansio(tila)));
    const struct {
        const char* kieli;
        const char* viesti;
        const char* ohjeenAlku;
    } kielet[] = {
        {"fi", "Tessivo ei voi tehdä kappaleista palautuskopioita.", "Kansio %1 on symbolinen linkki."},
        {"en", "Tessivo cannot make recovery copies of songs.", "The folder %1 is a symbolic link."},
    };
    for (const auto& k : kielet) {
        SCOPED_TRACE(k.kieli);
        const Kielivalinta kieli(QString::fromLatin1(k.kieli));
        Palautuskopiot::asetaJaettu(std::make_shared<Palautuskopiot>(palautuskansio(tila)));
        Vastaukset vastaukset;
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        ASSERT_TRUE(Odotus::kunnes([&] { return !vastaukset->ilmoitukset.isEmpty(); }));
        DokumenttiIkkuna* toinen = app.uusiKappale();
        QCoreApplication::processEvents();
        ASSERT_EQ(vastaukset->ilmoitukset.size(), 1) << "told once";
        const Ilmoitus& ilmoitus = vastaukset->ilmoitukset.front();
        EXPECT_EQ(ilmoitus.viesti, QString::fromUtf8(k.viesti));
        EXPECT_TRUE(ilmoitus.ohje.value_or(QString())
                        .startsWith(QString::fromUtf8(k.ohjeenAlku).arg(QDir::toNativeSeparators(palautuskansio(tila)))))
            << ilmoitus.ohje.value_or(QString()).toStdString();
        EXPECT_EQ(vastaukset->ilmoitustenIsannat.front(), app.ikkunat().front()) << "over the song's window";
        EXPECT_NE(toinen, app.ikkunat().front());
        EXPECT_TRUE(QDir(kohde).isEmpty());
        app.lopeta();
        poistaSuljetut();
    }
    Palautuskopiot::asetaJaettu(nullptr);
}
