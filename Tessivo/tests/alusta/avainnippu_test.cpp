// The recognition service's key in a real Secret Service: a keyring daemon
// of the test's own, with a fresh keyring, on a private session bus, so the
// keyring of the person running the tests is never touched; and a private
// session bus on which no keyring runs or can be started. Where the daemons
// are not installed, the tests skip with a message. The keyring library joins
// the session bus once per process, keeps that bus for every later case, and
// ends the process (SIGTERM) when the bus goes away: so each case runs in a
// child of its own, this program started again for that case alone, and the
// program that runs the cases never joins a bus of theirs.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/salaisuusvarasto.h"
#include "Tessivo/asetukset/palveluasetukset.h"
#include "Tessivo/jakaminen/palveluavain.h"
#include "Tessivo/tests/tuki/valesalaisuudet.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int raja = 60000; // far above any machine's need

// The default keyring exists and is open: the daemon is ready.
bool avainnippuValmis(const QString& osoite)
{
    QDBusConnection väylä = QDBusConnection::connectToBus(osoite, QStringLiteral("vahti"));
    // Asked only once the daemon holds the name: a call before would have the
    // bus start a keyring daemon of its own, without the keyring.
    if (!väylä.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
        return false;
    QDBusInterface palvelu(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"), väylä);
    const QDBusReply<QDBusObjectPath> kokoelma = palvelu.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    return kokoelma.isValid() && kokoelma.value().path() != u"/";
}

// The daemon ends with the test's process, also when that is ended by a
// signal (the keyring library ends it when its bus goes away).
void päättyyTestinKanssa(QProcess& prosessi)
{
    prosessi.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// The test's own home and runtime folders; whatever desktop runs the tests,
// the keyring is reached as the Secret Service.
void asetaKoti(const QTemporaryDir& koti)
{
    for (const char* muuttuja : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(muuttuja, QFile::encodeName(koti.path()));
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_FULL_SESSION");
}

void odotaAvainta()
{
    ASSERT_TRUE(QTest::qWaitFor([] { return !Palveluavain::jaettu().kesken(); }, raja));
}

const char* const lapsenMuuttuja = "TESSIVO_AVAINNIPPULAPSI";

// Whether this process is the child that runs the current case's body.
bool lapsessa()
{
    return qEnvironmentVariableIsSet(lapsenMuuttuja);
}

// Runs the current case in a child of its own and takes its result: a
// failure with the child's output, or its skip with the reason.
void ajaLapsessa()
{
    const testing::TestInfo* testi = testing::UnitTest::GetInstance()->current_test_info();
    QProcess lapsi;
    QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
    ympäristö.insert(QString::fromLatin1(lapsenMuuttuja), QStringLiteral("1"));
    lapsi.setProcessEnvironment(ympäristö);
    lapsi.setProcessChannelMode(QProcess::MergedChannels);
    päättyyTestinKanssa(lapsi);
    lapsi.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(testi->test_suite_name()),
                                                             QString::fromUtf8(testi->name()))});
    ASSERT_TRUE(lapsi.waitForStarted(raja)) << lapsi.errorString().toStdString();
    // Each of the child's own waits is bounded; together they take a few.
    const bool loppui = lapsi.waitForFinished(4 * raja);
    const QByteArray tuloste = lapsi.readAll();
    ASSERT_TRUE(loppui) << tuloste.toStdString();
    ASSERT_EQ(lapsi.exitStatus(), QProcess::NormalExit) << tuloste.toStdString();
    ASSERT_EQ(lapsi.exitCode(), 0) << tuloste.toStdString();
    ASSERT_TRUE(tuloste.contains("[  PASSED  ] 1 test") || tuloste.contains("[  SKIPPED ] 1 test"))
        << "the child ran no case: " << tuloste.toStdString();
    if (const qsizetype ohitus = tuloste.indexOf("Skipped\n"); ohitus >= 0) {
        const qsizetype alku = ohitus + qsizetype(sizeof("Skipped\n")) - 1;
        GTEST_SKIP() << tuloste.mid(alku, tuloste.indexOf('\n', alku) - alku).toStdString();
    }
}

} // namespace

TEST(Avainnippu, AvainTallentuuLuetaanJaPoistuuOikeassaAvainnipussa)
{
    if (!lapsessa()) {
        ajaLapsessa();
        return;
    }
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbus.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon (gnome-keyring) is not installed";

    QTemporaryDir koti;
    ASSERT_TRUE(koti.isValid());
    asetaKoti(koti);

    QProcess väylä;
    päättyyTestinKanssa(väylä);
    väylä.start(dbus, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(väylä.waitForStarted(raja));
    ASSERT_TRUE(väylä.waitForReadyRead(raja));
    const QString osoite = QString::fromUtf8(väylä.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", osoite.toUtf8());

    // A new keyring is made with the password given on the input, and opened.
    QProcess avainnippu;
    päättyyTestinKanssa(avainnippu);
    avainnippu.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(avainnippu.waitForStarted(raja));
    avainnippu.write("testin-salasana");
    avainnippu.closeWriteChannel();
    if (!QTest::qWaitFor([&] { return avainnippuValmis(osoite); }, raja)) {
        avainnippu.kill();
        väylä.kill();
        avainnippu.waitForFinished();
        väylä.waitForFinished();
        GTEST_SKIP() << "the keyring daemon did not open a keyring here: " << avainnippu.readAllStandardError().toStdString();
    }

    Salaisuusvarasto::asetaJaettu(std::make_shared<Avainnippu>());
    Palveluavain& avain = Palveluavain::jaettu();
    avain.lataaUudelleen();
    odotaAvainta();
    EXPECT_TRUE(avain.avainnippuKäytössä()) << "the keyring answered " << int(avain.avainnipunTila()) << " (its words are in the log)";
    EXPECT_EQ(avain.lähde(), Palveluavain::Lähde::ei);

    const QString salainen = QStringLiteral("Oikea-Avain-9f8e7d");
    ASSERT_TRUE(avain.aseta(salainen));
    odotaAvainta();
    EXPECT_EQ(avain.lähde(), Palveluavain::Lähde::avainnippu) << "the keyring answered " << int(avain.avainnipunTila()) << " (its words are in the log)";

    // A fresh start reads it from the keyring.
    avain.lataaUudelleen();
    odotaAvainta();
    EXPECT_EQ(avain.lähde(), Palveluavain::Lähde::avainnippu);
    EXPECT_EQ(avain.avain(), salainen);

    // Nowhere in the clear: not in the settings, not in any file of the home folder.
    for (const QString& nimi : Asetusvarasto::nykyinen().avaimet())
        EXPECT_FALSE(Asetusvarasto::nykyinen().arvo(nimi).toString().contains(salainen)) << nimi.toStdString();
    for (QDirIterator i(koti.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();) {
        QFile tiedosto(i.next());
        if (tiedosto.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(tiedosto.readAll().contains(salainen.toUtf8())) << tiedosto.fileName().toStdString();
        }
    }

    avain.poista();
    odotaAvainta();
    EXPECT_TRUE(avain.virhe().isEmpty()) << avain.virhe().toStdString();
    avain.lataaUudelleen();
    odotaAvainta();
    EXPECT_EQ(avain.lähde(), Palveluavain::Lähde::ei);
    EXPECT_FALSE(avain.avain());

    avainnippu.terminate();
    avainnippu.waitForFinished(raja);
    QDBusConnection::disconnectFromBus(QStringLiteral("vahti"));
    väylä.kill();
    väylä.waitForFinished(raja);
}

// A desktop without any keyring: a session bus of the test's own that knows
// no services at all. The library fails with the bus's own words; the user
// reads what it means, and the key serves for the session.
TEST(Avainnippu, IlmanSalaisuuspalveluaAsetuksetKertovatSelvinSanoin)
{
    if (!lapsessa()) {
        ajaLapsessa();
        return;
    }
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (dbus.isEmpty())
        GTEST_SKIP() << "dbus-daemon (dbus) is not installed";
    QTemporaryDir koti;
    ASSERT_TRUE(koti.isValid());
    asetaKoti(koti);
    // No service folders: nothing can be started on this bus.
    const QString asetukset = koti.filePath(QStringLiteral("vayla.conf"));
    {
        QFile f(asetukset);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                               "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n")
                    .arg(koti.path())
                    .toUtf8());
    }
    QProcess väylä;
    päättyyTestinKanssa(väylä);
    väylä.start(dbus, {QStringLiteral("--config-file=") + asetukset, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
    ASSERT_TRUE(väylä.waitForStarted(raja));
    ASSERT_TRUE(väylä.waitForReadyRead(raja)) << väylä.readAllStandardError().toStdString();
    const QString osoite = QString::fromUtf8(väylä.readLine()).trimmed();
    ASSERT_FALSE(osoite.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", osoite.toUtf8());

    Salaisuusvarasto::asetaJaettu(std::make_shared<Avainnippu>());
    Palveluavain& avain = Palveluavain::jaettu();
    avain.lataaUudelleen();
    odotaAvainta();
    EXPECT_FALSE(avain.avainnippuKäytössä());
    EXPECT_EQ(avain.avainnipunTila(), Salaisuustulos::Tila::eiPalvelua);
    {
        PalveluAsetukset osio;
        EXPECT_EQ(osio.huomautus(), avainnipunHuomautus(Salaisuustulos::Tila::eiPalvelua));
        EXPECT_TRUE(osio.huomautus().startsWith(QStringLiteral("Salasanojen säilytys ei ole käytössä tällä koneella")));
        EXPECT_FALSE(osio.huomautus().contains(QStringLiteral("freedesktop"))) << osio.huomautus().toStdString();

        ASSERT_TRUE(avain.aseta(QStringLiteral("istunnon-avain")));
        odotaAvainta();
        EXPECT_EQ(avain.lähde(), Palveluavain::Lähde::istunto);
        EXPECT_EQ(avain.avain(), QStringLiteral("istunnon-avain"));
        EXPECT_EQ(osio.huomautus(), avainnipunHuomautus(Salaisuustulos::Tila::eiPalvelua));
        avain.poista();
        odotaAvainta();
        EXPECT_EQ(osio.huomautus(), avainnipunHuomautus(Salaisuustulos::Tila::eiPalvelua)) << "nothing to remove is no failure";
    }

    Salaisuusvarasto::asetaJaettu(std::make_shared<Valesalaisuudet>());
    avain.lataaUudelleen();
    odotaAvainta();
    väylä.kill();
    väylä.waitForFinished(raja);
}
