#include "Tessivo/sovellus/ilmentyma.h"
#include "Tessivo/sovellus/luovutusodotus.h"
#include "odotus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <optional>
#include <atomic>
#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

// An environment variable set (or unset) for the life of the value.
class Ymparistomuuttuja {
public:
    Ymparistomuuttuja(const char* nimi, std::optional<QString> arvo) : m_nimi(nimi)
    {
        if (qEnvironmentVariableIsSet(nimi))
            m_vanha = qgetenv(nimi);
        arvo ? qputenv(nimi, QFile::encodeName(*arvo)) : qunsetenv(nimi);
    }
    ~Ymparistomuuttuja() { m_vanha ? qputenv(m_nimi, *m_vanha) : qunsetenv(m_nimi); }

private:
    const char* m_nimi;
    std::optional<QByteArray> m_vanha;
};

// Runs a second start's hand-over in a thread (it stands in for a process of
// its own) while this thread serves the first.
Ilmentyma::Luovutus valitaToisesta(Ilmentyma::Asetukset asetukset, const QStringList& tiedostot)
{
    auto toinen = std::async(std::launch::async, [asetukset, tiedostot] {
        return Ilmentyma(asetukset).valitaKaynnissaolevalle(tiedostot);
    });
    while (toinen.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return toinen.get();
}

// A running Tessivo whose event loop runs in a thread of its own, so that
// the test can hold it still as a long piece of work holds the program.
class Kiireinen {
public:
    explicit Kiireinen(const QString& osoite)
    {
        std::promise<Ilmentyma*> valmis;
        std::future<Ilmentyma*> tuleva = valmis.get_future();
        m_säie.reset(QThread::create([this, osoite, &valmis] {
            Ilmentyma ilmentymä({.osoite = osoite});
            QObject::connect(&ilmentymä, &Ilmentyma::avausPyydetty, &ilmentymä, [this](const QStringList& tiedostot) {
                std::lock_guard lukko(m_lukko);
                m_pyynnöt.append(tiedostot);
            });
            QEventLoop silmukka;
            m_silmukka = &silmukka;
            const bool kuuntelee = ilmentymä.kuuntele();
            valmis.set_value(kuuntelee ? &ilmentymä : nullptr);
            if (kuuntelee)
                silmukka.exec();
        }));
        m_säie->start();
        m_ilmentymä = tuleva.get();
        EXPECT_NE(m_ilmentymä, nullptr);
    }
    ~Kiireinen()
    {
        vapauta();
        if (m_ilmentymä)
            QMetaObject::invokeMethod(m_ilmentymä, [this] { m_silmukka->quit(); });
        m_säie->wait();
    }
    // Holds the program's event loop until vapauta().
    void varaa()
    {
        ASSERT_NE(m_ilmentymä, nullptr);
        QMetaObject::invokeMethod(m_ilmentymä, [this] { m_vapaa.acquire(); });
    }
    void vapauta()
    {
        if (!m_vapautettu.exchange(true))
            m_vapaa.release();
    }
    // The files of the first request the program took.
    QStringList odotaPyyntöä()
    {
        Odotus::kunnes([this] {
            std::lock_guard lukko(m_lukko);
            return !m_pyynnöt.isEmpty();
        });
        std::lock_guard lukko(m_lukko);
        return m_pyynnöt.value(0);
    }

private:
    std::unique_ptr<QThread> m_säie;
    Ilmentyma* m_ilmentymä = nullptr;
    QEventLoop* m_silmukka = nullptr;
    QSemaphore m_vapaa;
    std::atomic<bool> m_vapautettu = false;
    std::mutex m_lukko;
    QList<QStringList> m_pyynnöt;
};

} // namespace

TEST(Ilmentyma, MyohempiKaynnistysAntaaTiedostotKaynnissaolevalle)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Ilmentyma ensimmäinen({.osoite = osoite});
    // Nothing runs yet: the first start keeps its files.
    EXPECT_EQ(Ilmentyma({.osoite = osoite}).valitaKaynnissaolevalle({QStringLiteral("a.sarvut.json")}),
              Ilmentyma::Luovutus::eiKaynnissa);
    ASSERT_TRUE(ensimmäinen.kuuntele());
    QSignalSpy pyynnöt(&ensimmäinen, &Ilmentyma::avausPyydetty);

    // The second start runs in a process of its own; here a thread stands in for it.
    const QString suhteellinen = QStringLiteral("laulu 1.sarvut.json");
    EXPECT_EQ(valitaToisesta({.osoite = osoite}, {suhteellinen, QStringLiteral("/a/b $(x).sarvut.json")}),
              Ilmentyma::Luovutus::luovutettu);
    ASSERT_TRUE(pyynnöt.count() == 1 || pyynnöt.wait(Odotus::raja));
    EXPECT_EQ(pyynnöt.front().front().toStringList(),
              (QStringList{QDir::current().absoluteFilePath(suhteellinen), QStringLiteral("/a/b $(x).sarvut.json")}));
}

TEST(Ilmentyma, JaanytPistokeEiEstaKaynnistysta)
{
    // What a program that was killed, or anything else, left at the address:
    // nobody answers there, so the new start takes the place.
    const auto tavallinenTiedosto = [](const QString& osoite) {
        QFile jäänyt(osoite);
        return jäänyt.open(QIODevice::WriteOnly);
    };
    const auto kuollutPistoke = [](const QString& osoite) {
        const int pistoke = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un nimi{};
        nimi.sun_family = AF_UNIX;
        const QByteArray polku = QFile::encodeName(osoite);
        std::copy_n(polku.constData(), std::min<qsizetype>(polku.size(), sizeof nimi.sun_path - 1), nimi.sun_path);
        const bool tehty = pistoke >= 0 && ::bind(pistoke, reinterpret_cast<sockaddr*>(&nimi), sizeof nimi) == 0;
        ::close(pistoke); // bound, never listened: the socket file stays with nobody behind it
        return tehty;
    };
    const struct {
        const char* nimi;
        std::function<bool(const QString&)> jätä;
    } tapaukset[] = {{"a plain file", tavallinenTiedosto}, {"a socket nobody listens on", kuollutPistoke}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir kansio;
        const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
        ASSERT_TRUE(t.jätä(osoite));
        Ilmentyma ilmentymä({.osoite = osoite});
        EXPECT_EQ(ilmentymä.aloita({QStringLiteral("/a.sarvut.json")}), Ilmentyma::Alku::oma);
        // It listens now: the next start hands its files to it.
        QSignalSpy pyynnöt(&ilmentymä, &Ilmentyma::avausPyydetty);
        EXPECT_EQ(valitaToisesta({.osoite = osoite}, {QStringLiteral("/b.sarvut.json")}), Ilmentyma::Luovutus::luovutettu);
        ASSERT_TRUE(pyynnöt.count() == 1 || pyynnöt.wait(Odotus::raja));
    }
}

TEST(Ilmentyma, KiireinenKaynnissaolevaSaaTiedostotEikaMenetaPistokettaan)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    // The first program's event loop runs in a thread of its own, which the
    // test holds still as a long piece of work would hold the program.
    Kiireinen ensimmäinen(osoite);
    ensimmäinen.varaa();

    SCOPED_TRACE("a start meanwhile does not take the busy program's socket");
    {
        Ilmentyma kolmas({.osoite = osoite});
        EXPECT_FALSE(kolmas.kuuntele());
        EXPECT_TRUE(QFileInfo::exists(osoite));
    }

    SCOPED_TRACE("a start waits for the busy program, which gets the files once it is free");
    // Released once the second start has waited longer than a moment of
    // load would take: the wait is reported by the start itself.
    std::chrono::milliseconds odotettu{0};
    Ilmentyma toinen({.osoite = osoite, .odottaa = [&](std::chrono::milliseconds aika) {
                          odotettu = aika;
                          if (aika >= std::chrono::seconds(3))
                              ensimmäinen.vapauta();
                      }});
    EXPECT_EQ(toinen.aloita({QStringLiteral("/toinen laulu.sarvut.json")}), Ilmentyma::Alku::luovutettu);
    EXPECT_GE(odotettu, std::chrono::seconds(3));
    EXPECT_EQ(ensimmäinen.odotaPyyntöä(), QStringList{QStringLiteral("/toinen laulu.sarvut.json")});
    EXPECT_TRUE(QFileInfo::exists(osoite));
}

TEST(Ilmentyma, VastaamatonKaynnissaolevaEiJaaKahdeksi)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Kiireinen ensimmäinen(osoite);
    ensimmäinen.varaa();
    // A program that does not answer within the limit (a short one here,
    // never reached by the held program) keeps its socket and the request;
    // the start ends without becoming a second program.
    Ilmentyma toinen({.osoite = osoite, .vastausraja = std::chrono::milliseconds(500)});
    EXPECT_EQ(toinen.aloita({QStringLiteral("/laulu.sarvut.json")}), Ilmentyma::Alku::eiVastannut);
    EXPECT_TRUE(QFileInfo::exists(osoite));
    ensimmäinen.vapauta();
    // Once free, the program opens what was asked of it.
    EXPECT_EQ(ensimmäinen.odotaPyyntöä(), QStringList{QStringLiteral("/laulu.sarvut.json")});
}

// While the running program is busy, a second start says at once that it
// waits for it; its Cancel ends the start, and the request is taken back:
// once free, the program opens nothing of it.
TEST(Ilmentyma, OdottavaKaynnistysNakyyJaPeruuttaaPyyntonsa)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Kiireinen ensimmäinen(osoite);
    ensimmäinen.varaa();

    // The user looks at the window and cancels; the wait ends long before the limit.
    QString näkyi;
    QTimer katsoja;
    QObject::connect(&katsoja, &QTimer::timeout, [&] {
        for (QWidget* ikkuna : QApplication::topLevelWidgets()) {
            if (ikkuna->objectName() != u"kaynnistys.odotus" || !ikkuna->isVisible())
                continue;
            näkyi = ikkuna->findChild<QLabel*>()->text();
            for (QPushButton* nappi : ikkuna->findChildren<QPushButton*>())
                if (nappi->text() == u"Peruuta")
                    nappi->click();
        }
    });
    katsoja.start(10);
    Ilmentyma toinen({.osoite = osoite});
    EXPECT_EQ(luovutaKäynnissäolevalle(toinen, {QStringLiteral("/peruttu.sarvut.json")}), 1);
    katsoja.stop();
    EXPECT_EQ(näkyi, QStringLiteral("Odotetaan, että käynnissä oleva Tessivo vapautuu…"));
    EXPECT_TRUE(QFileInfo::exists(osoite)) << "the busy program keeps its socket";

    // Once free, the program takes a later start's files, and only those.
    ensimmäinen.vapauta();
    EXPECT_EQ(valitaToisesta({.osoite = osoite}, {QStringLiteral("/myöhempi.sarvut.json")}),
              Ilmentyma::Luovutus::luovutettu);
    EXPECT_EQ(ensimmäinen.odotaPyyntöä(), QStringList{QStringLiteral("/myöhempi.sarvut.json")});
}

// A free program takes the files and the start ends well; with none
// running, the start goes on as the program.
TEST(Ilmentyma, VapaaKaynnissaolevaSaaTiedostotJaKaynnistysPaattyy)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Kiireinen ensimmäinen(osoite);
    Ilmentyma toinen({.osoite = osoite});
    EXPECT_EQ(luovutaKäynnissäolevalle(toinen, {QStringLiteral("/laulu.sarvut.json")}), 0);
    EXPECT_EQ(ensimmäinen.odotaPyyntöä(), QStringList{QStringLiteral("/laulu.sarvut.json")});
    SCOPED_TRACE("nobody runs: this start is the program");
    QTemporaryDir tyhjä;
    Ilmentyma oma({.osoite = tyhjä.filePath(QStringLiteral("tessivo.socket"))});
    EXPECT_EQ(luovutaKäynnissäolevalle(oma, {}), std::nullopt);
}

TEST(Ilmentyma, PistokeVainKayttajanYksityisessaKansiossa)
{
    QTemporaryDir väliaikainen;
    const Ymparistomuuttuja tmp("TMPDIR", väliaikainen.path());
    const QString oma = QDir(väliaikainen.path()).filePath(QStringLiteral("tessivo-%1").arg(::geteuid()));
    QTemporaryDir ajonaikainen; // made 0700 by QTemporaryDir
    const QString linkki = väliaikainen.filePath(QStringLiteral("linkki"));
    ASSERT_TRUE(QFile::link(ajonaikainen.path(), linkki));
    const QString avoin = väliaikainen.filePath(QStringLiteral("avoin"));
    ASSERT_TRUE(QDir().mkdir(avoin));
    ::chmod(QFile::encodeName(avoin).constData(), 0777);

    struct Tapaus {
        const char* nimi;
        std::optional<QString> xdg;
        QString kansio;
    } tapaukset[] = {
        {"the runtime folder", ajonaikainen.path(), ajonaikainen.path()},
        {"no runtime folder: our own private folder", std::nullopt, oma},
        {"a link as the runtime folder is not followed", linkki, oma},
        {"a runtime folder open to all is not used", avoin, oma},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Ymparistomuuttuja xdg("XDG_RUNTIME_DIR", t.xdg);
        EXPECT_EQ(Ilmentyma::oletusosoite(), QDir(t.kansio).filePath(QStringLiteral("tessivo.socket")));
    }

    SCOPED_TRACE("our folder's name taken by another (opened to all here): no hand-over at all");
    const Ymparistomuuttuja xdg("XDG_RUNTIME_DIR", std::nullopt);
    ASSERT_EQ(::chmod(QFile::encodeName(oma).constData(), 0777), 0);
    EXPECT_EQ(Ilmentyma::oletusosoite(), QString());
    Ilmentyma ilman;
    EXPECT_FALSE(ilman.kuuntele());
    EXPECT_EQ(ilman.valitaKaynnissaolevalle({QStringLiteral("/a.sarvut.json")}), Ilmentyma::Luovutus::eiKaynnissa);
    EXPECT_EQ(ilman.aloita({QStringLiteral("/a.sarvut.json")}), Ilmentyma::Alku::oma);
    EXPECT_EQ(QDir(oma).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList())
        << "nothing was made in the shared place";
}

TEST(Ilmentyma, VierasKayttajaEiSaaEikaAnnaPolkuja)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    const uid_t vieras = ::geteuid() + 1;

    SCOPED_TRACE("a server of another user gets no paths");
    {
        Ilmentyma palvelin({.osoite = osoite});
        ASSERT_TRUE(palvelin.kuuntele());
        QSignalSpy pyynnöt(&palvelin, &Ilmentyma::avausPyydetty);
        EXPECT_EQ(valitaToisesta({.osoite = osoite, .kayttaja = vieras}, {QStringLiteral("/salainen.sarvut.json")}),
                  Ilmentyma::Luovutus::hylatty);
        QCoreApplication::processEvents();
        EXPECT_EQ(pyynnöt.count(), 0);
    }
    SCOPED_TRACE("a server takes nothing from another user's program");
    {
        Ilmentyma palvelin({.osoite = osoite, .kayttaja = vieras});
        ASSERT_TRUE(palvelin.kuuntele());
        QSignalSpy pyynnöt(&palvelin, &Ilmentyma::avausPyydetty);
        EXPECT_EQ(valitaToisesta({.osoite = osoite}, {QStringLiteral("/a.sarvut.json")}), Ilmentyma::Luovutus::hylatty);
        QCoreApplication::processEvents();
        EXPECT_EQ(pyynnöt.count(), 0);
    }
}
