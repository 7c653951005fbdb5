#include "Tessivo/sovellus/ilmentyma.h"
#include "odotus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <optional>
#include <sys/stat.h>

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
bool valitaToisesta(Ilmentyma::Asetukset asetukset, const QStringList& tiedostot)
{
    auto toinen = std::async(std::launch::async, [asetukset, tiedostot] {
        return Ilmentyma(asetukset).valitaKaynnissaolevalle(tiedostot);
    });
    while (toinen.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return toinen.get();
}

} // namespace

TEST(Ilmentyma, MyohempiKaynnistysAntaaTiedostotKaynnissaolevalle)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    Ilmentyma ensimmäinen({.osoite = osoite});
    // Nothing runs yet: the first start keeps its files.
    EXPECT_FALSE(Ilmentyma({.osoite = osoite}).valitaKaynnissaolevalle({QStringLiteral("a.sarvut.json")}));
    ASSERT_TRUE(ensimmäinen.kuuntele());
    QSignalSpy pyynnöt(&ensimmäinen, &Ilmentyma::avausPyydetty);

    // The second start runs in a process of its own; here a thread stands in for it.
    const QString suhteellinen = QStringLiteral("laulu 1.sarvut.json");
    EXPECT_TRUE(valitaToisesta({.osoite = osoite}, {suhteellinen, QStringLiteral("/a/b $(x).sarvut.json")}));
    ASSERT_TRUE(pyynnöt.count() == 1 || pyynnöt.wait(Odotus::raja));
    EXPECT_EQ(pyynnöt.front().front().toStringList(),
              (QStringList{QDir::current().absoluteFilePath(suhteellinen), QStringLiteral("/a/b $(x).sarvut.json")}));
}

TEST(Ilmentyma, JaanytPistokeEiEstaKaynnistysta)
{
    QTemporaryDir kansio;
    const QString osoite = kansio.filePath(QStringLiteral("tessivo.socket"));
    {
        QFile jäänyt(osoite);
        ASSERT_TRUE(jäänyt.open(QIODevice::WriteOnly));
    }
    Ilmentyma ilmentymä({.osoite = osoite});
    EXPECT_TRUE(ilmentymä.kuuntele());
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
    EXPECT_FALSE(ilman.valitaKaynnissaolevalle({QStringLiteral("/a.sarvut.json")}));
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
        EXPECT_FALSE(valitaToisesta({.osoite = osoite, .kayttaja = vieras}, {QStringLiteral("/salainen.sarvut.json")}));
        QCoreApplication::processEvents();
        EXPECT_EQ(pyynnöt.count(), 0);
    }
    SCOPED_TRACE("a server takes nothing from another user's program");
    {
        Ilmentyma palvelin({.osoite = osoite, .kayttaja = vieras});
        ASSERT_TRUE(palvelin.kuuntele());
        QSignalSpy pyynnöt(&palvelin, &Ilmentyma::avausPyydetty);
        EXPECT_FALSE(valitaToisesta({.osoite = osoite}, {QStringLiteral("/a.sarvut.json")}));
        QCoreApplication::processEvents();
        EXPECT_EQ(pyynnöt.count(), 0);
    }
}
