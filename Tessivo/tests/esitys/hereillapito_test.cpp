// Keeping the display awake over D-Bus, against a screen saver of the test's
// own on a private session bus: the cookie the service hands out is the one
// released, also when the release comes before the service's answer.

#include "Tessivo/esitys/hereillapito.h"
#include "odotus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

class ValeNaytonsaastaja final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<std::pair<QString, QString>> estot;
    QList<uint> vapautetut;

public Q_SLOTS:
    uint Inhibit(const QString& sovellus, const QString& syy)
    {
        estot.append({sovellus, syy});
        return 40 + uint(estot.size());
    }
    void UnInhibit(uint evaste) { vapautetut.append(evaste); }
};

bool odota(const std::function<bool()>& ehto)
{
    QDeadlineTimer raja(Odotus::raja);
    while (!ehto() && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ehto();
}

} // namespace

TEST(Hereillapito, EvasteOtetaanJaVapautetaan)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QProcess väylä;
    väylä.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(väylä.waitForStarted());
    ASSERT_TRUE(väylä.waitForReadyRead(Odotus::raja));
    const QString osoite = QString::fromUtf8(väylä.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", osoite.toUtf8());

    QDBusConnection palvelu = QDBusConnection::connectToBus(osoite, QStringLiteral("näytönsäästäjä"));
    ASSERT_TRUE(palvelu.isConnected());
    ValeNaytonsaastaja säästäjä;
    ASSERT_TRUE(palvelu.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &säästäjä,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(palvelu.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    {
        NaytonHereillapito hereillä;
        const int merkki = hereillä.aloita(QStringLiteral("Esitys soi"));
        ASSERT_TRUE(odota([&] { return !säästäjä.estot.isEmpty(); }));
        EXPECT_EQ(säästäjä.estot.first(), std::pair(QStringLiteral("Tessivo"), QStringLiteral("Esitys soi")));
        // Let the answer arrive, then release.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        hereillä.lopeta(merkki);
        ASSERT_TRUE(odota([&] { return !säästäjä.vapautetut.isEmpty(); }));
        EXPECT_EQ(säästäjä.vapautetut, QList<uint>{41});
        // Released before the answer came: released as soon as it does.
        hereillä.lopeta(hereillä.aloita(QStringLiteral("Esitys soi")));
        ASSERT_TRUE(odota([&] { return säästäjä.vapautetut.size() == 2; }));
        EXPECT_EQ(säästäjä.vapautetut.last(), 42u);
        hereillä.lopeta(merkki); // an ended token changes nothing
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("näytönsäästäjä"));
    väylä.kill();
    väylä.waitForFinished();
}

#include "hereillapito_test.moc"
