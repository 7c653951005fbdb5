// The PackageKit client against a PackageKit of the test's own on a private
// bus, speaking the real interface: CreateTransaction, then SearchFiles or
// GetUpdates on the transaction, answered by Package, ErrorCode and Finished.
// Once more against the system's PackageKit where the system bus has one.

#include "Tessivo/perusta/packagekitlahde.h"
#include "Tessivo/perusta/paivittaja.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString palvelunNimi = QStringLiteral("org.freedesktop.PackageKit");

class ValePackageKit;

// One transaction on the bus. Each question is logged in the shared fake and then answered either
// by a bus error in place of the method's return or by signals from vastaa. QDBusContext is a base
// because sendErrorReply works only inside a slot that was called over D-Bus.
class ValeTapahtuma : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit.Transaction")
public:
    ValeTapahtuma(ValePackageKit& pk, QString polku) : pk(pk), polku(std::move(polku)) {}
    ValePackageKit& pk;
    const QString polku;

Q_SIGNALS:
    // The argument types fix the D-Bus signature, here uint, string, string. The forged signal in
    // the first test has to copy it exactly.
    void Package(uint info, const QString& package_id, const QString& summary);
    void ErrorCode(uint code, const QString& details);
    void Finished(uint exit, uint runtime);

public Q_SLOTS:
    void SearchFiles(qulonglong filter, const QStringList& values);
    void GetUpdates(qulonglong filter);

private:
    void vastaa(QStringList paketit, uint tieto);
};

// The package database of the fake: files and their installed packages, and
// the updates it knows; an error, when set, answers every question.
class ValePackageKit : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit")
public:
    explicit ValePackageKit(QDBusConnection yhteys) : yhteys(std::move(yhteys)) {}
    QDBusConnection yhteys;
    QMap<QString, QString> tiedostot;
    QStringList päivitykset;
    // Read only when no väylävirhe is set, since a bus error returns before vastaa is reached.
    std::optional<QString> virhe;
    // When set, the bus answers every question with this error in place of PackageKit.
    std::optional<QDBusError::ErrorType> väylävirhe;
    QList<std::pair<QString, qulonglong>> kysymykset; // method and filter
    // Grows over the life of the fake and is never cleared, so a test must compare it before
    // asking about another file.
    QStringList haetut;
    // Transactions stay until the fake dies. That keeps the pointers registered on the bus valid,
    // and as the size never shrinks, no path is given twice.
    std::vector<std::unique_ptr<ValeTapahtuma>> tapahtumat;
    // Called with the transaction's path when it is asked for updates.
    std::function<void(const QString&)> kysyttäessä;

public Q_SLOTS:
    QDBusObjectPath CreateTransaction()
    {
        // The number is taken before the new entry is added: an empty list gives /tapahtuma1, the
        // next call /tapahtuma2.
        const QString polku = QStringLiteral("/tapahtuma%1").arg(tapahtumat.size() + 1);
        tapahtumat.push_back(std::make_unique<ValeTapahtuma>(*this, polku));
        // Registered before the path is returned, so the client can call the transaction as soon
        // as it knows the path. Exporting the signals is what turns each Q_EMIT in vastaa into a
        // message on the bus.
        yhteys.registerObject(polku, tapahtumat.back().get(),
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        return QDBusObjectPath(polku);
    }
};

void ValeTapahtuma::SearchFiles(qulonglong filter, const QStringList& values)
{
    // Logged ahead of the error check, so a question that gets a bus error is still counted.
    pk.kysymykset.append({QStringLiteral("SearchFiles"), filter});
    pk.haetut += values;
    if (pk.väylävirhe)
        return sendErrorReply(*pk.väylävirhe, QStringLiteral("Did not receive a reply. Possible causes include: "
                                                             "the remote application did not send a reply"));
    // A file with no entry adds nothing. If none is known, the client hears Finished without any
    // Package, which is how "no package owns this file" looks.
    QStringList paketit;
    for (const QString& tiedosto : values)
        if (pk.tiedostot.contains(tiedosto))
            paketit.append(pk.tiedostot.value(tiedosto));
    vastaa(paketit, 1);
}

void ValeTapahtuma::GetUpdates(qulonglong filter)
{
    pk.kysymykset.append({QStringLiteral("GetUpdates"), filter});
    if (pk.väylävirhe)
        return sendErrorReply(*pk.väylävirhe, QStringLiteral("Did not receive a reply. Possible causes include: "
                                                             "the remote application did not send a reply"));
    // Runs while the transaction is open and before the answer is queued, so whatever the hook
    // sends leaves ahead of the real Package and Finished.
    if (pk.kysyttäessä)
        pk.kysyttäessä(polku);
    vastaa(pk.päivitykset, 5);
}

// The list is captured by value because the caller's copy is gone when the timer fires. With this
// as the timer's context, the answer is dropped if the transaction is destroyed first.
void ValeTapahtuma::vastaa(QStringList paketit, uint tieto)
{
    // As PackageKit does: the method returns, then the signals come.
    QTimer::singleShot(0, this, [this, paketit, tieto] {
        // Read when the timer fires, not when the question came, so a test must not change virhe
        // until its answer has arrived. An error replaces the packages altogether: ErrorCode, then
        // Finished, and no Package.
        if (pk.virhe) {
            Q_EMIT ErrorCode(2, *pk.virhe);
            Q_EMIT Finished(2, 10);
            return;
        }
        for (const QString& p : paketit)
            Q_EMIT Package(tieto, p, QStringLiteral("Sarvu notation editor"));
        Q_EMIT Finished(1, 10);
    });
}

// Waits by running the event loop, because the client and the fake share this thread and a
// blocking wait would stop both. Gives up after 60000 ms. The condition is evaluated once more at
// the end, so a result that came in the last round still counts.
bool odota(const std::function<bool()>& ehto)
{
    QDeadlineTimer raja(60000);
    while (!ehto() && !raja.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ehto();
}

// One answer of the client, waited for.
template <class Kysy>
std::optional<Pakettivastaus> vastaus(Kysy kysy)
{
    std::optional<Pakettivastaus> saatu;
    // The question is passed in as a callable that takes the callback, so the same wait serves
    // both pakettiTiedostolle and päivitys. An empty result means that no answer came before odota
    // gave up.
    kysy([&](const Pakettivastaus& v) { saatu = v; });
    odota([&] { return saatu.has_value(); });
    return saatu;
}

// A private bus with the fake on it, for the life of the value.
class Vaylä {
public:
    // Every failure here leaves osoite empty, and the tests skip themselves on that. With --nofork
    // the started process is the daemon itself, so killing it in the destructor ends the bus.
    Vaylä()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        prosessi.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!prosessi.waitForStarted() || !prosessi.waitForReadyRead(60000))
            return;
        // The daemon prints its address as one line; the line break has to go before the address
        // can be used to connect.
        osoite = QString::fromUtf8(prosessi.readLine()).trimmed();
    }
    ~Vaylä()
    {
        // Qt keeps connections by name for the whole process. Without this, the next test asking
        // for "asiakas" would get the connection to this dead bus instead of one to its own.
        for (const QString& n : yhteydet)
            QDBusConnection::disconnectFromBus(n);
        prosessi.kill();
        prosessi.waitForFinished();
    }
    // Asking again for a name already in use returns the same connection, so the updaters of the
    // last bus test all share "asiakas".
    QDBusConnection yhteys(const QString& n)
    {
        yhteydet.append(n);
        return QDBusConnection::connectToBus(osoite, n);
    }
    QString osoite;

private:
    QProcess prosessi;
    QStringList yhteydet;
};

// The fake PackageKit published on the bus, holding the program's package;
// none when the bus refuses it.
std::unique_ptr<ValePackageKit> julkaise(Vaylä& väylä)
{
    QDBusConnection palvelu = väylä.yhteys(QStringLiteral("pakettivale"));
    auto pk = std::make_unique<ValePackageKit>(palvelu);
    // The object is registered before the name, so whoever sees the name owned also finds the
    // object behind it.
    if (!palvelu.registerObject(QStringLiteral("/org/freedesktop/PackageKit"), pk.get(), QDBusConnection::ExportAllSlots)
        || !palvelu.registerService(palvelunNimi))
        return nullptr;
    pk->tiedostot[QStringLiteral("/usr/bin/tessivo")] = QStringLiteral("tessivo;1.4-1;amd64;installed:debian");
    return pk;
}

} // namespace

// One client goes through all the steps, and the fake's state carries over from step to step, so
// their order matters. The first question must come before julkaise, and the same client must then
// find the service that appeared after it was made.
TEST(PackageKit, KysymyksetVastauksetJaVirheet)
{
    Vaylä väylä;
    if (väylä.osoite.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PackageKitLahde lähde(väylä.yhteys(QStringLiteral("asiakas")));
    // The same id that julkaise stores for /usr/bin/tessivo, so the package found below can be
    // compared with it whole.
    const Paketti asennettu = *Paketti::tunnuksesta(QStringLiteral("tessivo;1.4-1;amd64;installed:debian"));

    SCOPED_TRACE("no PackageKit on the bus");
    auto ilman = vastaus([&](auto v) { lähde.pakettiTiedostolle(QStringLiteral("/usr/bin/tessivo"), v); });
    ASSERT_TRUE(ilman);
    EXPECT_EQ(ilman->tila, Pakettivastaus::Tila::eiPalvelua);

    const std::unique_ptr<ValePackageKit> julkaistu = julkaise(väylä);
    ASSERT_TRUE(julkaistu);
    ValePackageKit& pk = *julkaistu;

    const auto löydetty = vastaus([&](auto v) { lähde.pakettiTiedostolle(QStringLiteral("/usr/bin/tessivo"), v); });
    ASSERT_TRUE(löydetty);
    EXPECT_EQ(löydetty->tila, Pakettivastaus::Tila::valmis);
    EXPECT_EQ(löydetty->paketti, asennettu);
    EXPECT_EQ(pk.haetut, QStringList{QStringLiteral("/usr/bin/tessivo")});
    const auto muu = vastaus([&](auto v) { lähde.pakettiTiedostolle(QStringLiteral("/home/opettaja/tessivo"), v); });
    ASSERT_TRUE(muu);
    EXPECT_EQ(muu->tila, Pakettivastaus::Tila::valmis);
    // An unknown file is a completed answer without a package, not an error.
    EXPECT_EQ(muu->paketti, std::nullopt);

    struct Rivi {
        const char* nimi;
        QStringList päivitykset;
        std::optional<QString> odotettu;
    };
    // An update counts only if both name and architecture match the installed package: tessivo for
    // i386 is passed over because the installed one is amd64. The garbage row has an id with no
    // separators and one whose four parts are all empty.
    const Rivi rivit[] = {
        {"ours among others", {QStringLiteral("libfoo1;2.0;amd64;debian"), QStringLiteral("tessivo;1.5-1;amd64;debian-security")},
         QStringLiteral("tessivo;1.5-1;amd64;debian-security")},
        {"only others", {QStringLiteral("libfoo1;2.0;amd64;debian")}, std::nullopt},
        {"another architecture", {QStringLiteral("tessivo;1.5-1;i386;debian")}, std::nullopt},
        {"nothing", {}, std::nullopt},
        {"garbage", {QStringLiteral("tessivo"), QStringLiteral(";;;")}, std::nullopt},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        pk.päivitykset = r.päivitykset;
        const auto päivitys = vastaus([&](auto v) { lähde.päivitys(asennettu, v); });
        ASSERT_TRUE(päivitys);
        EXPECT_EQ(päivitys->tila, Pakettivastaus::Tila::valmis);
        EXPECT_EQ(päivitys->paketti ? std::optional(päivitys->paketti->tunnus) : std::nullopt, r.odotettu);
    }
    // Installed packages are searched, and every update is listed.
    EXPECT_EQ(pk.kysymykset.first(), std::pair(QStringLiteral("SearchFiles"), PackageKitLahde::asennetut));
    EXPECT_EQ(pk.kysymykset.last(), std::pair(QStringLiteral("GetUpdates"), PackageKitLahde::kaikki));
    // The comparisons above would hold for any value of the constants; these two lines pin the
    // numbers that go over the bus.
    EXPECT_EQ(PackageKitLahde::asennetut, 4u);
    EXPECT_EQ(PackageKitLahde::kaikki, 2u);

    SCOPED_TRACE("an error of PackageKit");
    pk.virhe = QStringLiteral("Failed to download package lists");
    const auto virhe = vastaus([&](auto v) { lähde.päivitys(asennettu, v); });
    ASSERT_TRUE(virhe);
    EXPECT_EQ(virhe->tila, Pakettivastaus::Tila::virhe);
    // PackageKit's own error text comes through unchanged, unlike the text of a bus error, which
    // the last bus test keeps away from the user.
    EXPECT_EQ(virhe->virhe, QStringLiteral("Failed to download package lists"));
    EXPECT_EQ(virhe->paketti, std::nullopt);

    // Signals of another sender on the same object path change nothing: only
    // the owner of PackageKit's name is heard.
    pk.virhe.reset();
    // With no real updates left, a package in the answer could come only from the forged signal.
    pk.päivitykset = {};
    QDBusConnection vieras = väylä.yhteys(QStringLiteral("vieras"));
    pk.kysyttäessä = [&](const QString& polku) {
        QDBusMessage väärä = QDBusMessage::createSignal(polku, QStringLiteral("org.freedesktop.PackageKit.Transaction"),
                                                        QStringLiteral("Package"));
        // Name and architecture match the installed package and the path, interface and types are
        // the real ones, so the sender is the only thing that can give this signal away.
        väärä << 5u << QStringLiteral("tessivo;9.9;amd64;evil") << QString();
        vieras.send(väärä);
    };
    const auto väärennetty = vastaus([&](auto v) { lähde.päivitys(asennettu, v); });
    ASSERT_TRUE(väärennetty);
    EXPECT_EQ(väärennetty->paketti, std::nullopt);
}

// The whole way: the settings section over PackageKit on the bus.
TEST(PackageKit, AsetuksetKertovatPaketinJaPaivityksen)
{
    // Declared first so that it is destroyed last, after everything that uses its connections.
    Vaylä väylä;
    if (väylä.osoite.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    const std::unique_ptr<ValePackageKit> julkaistu = julkaise(väylä);
    ASSERT_TRUE(julkaistu);
    ValePackageKit& pk = *julkaistu;
    pk.päivitykset = {QStringLiteral("tessivo;1.5-1;amd64;debian")};
    // Set before the updater starts, so that the notice awaited below comes from the click.
    Asetus::aseta(Paivittaja::automaattisestiAvain, false);

    Paivittaja päivittäjä({.lähde = std::make_shared<PackageKitLahde>(väylä.yhteys(QStringLiteral("asiakas"))),
                          .ohjelma = QStringLiteral("/usr/bin/tessivo")});
    PaivitysAsetukset osio(päivittäjä, nullptr);
    auto* painike = osio.findChild<QPushButton*>(QStringLiteral("asetukset.paivitykset.tarkista"));
    päivittäjä.käynnistä();
    // The button becomes enabled only after the package has been looked up, so the label is read
    // after this wait.
    ASSERT_TRUE(odota([&] { return painike->isEnabled(); }));
    EXPECT_TRUE(osio.findChild<QLabel*>(QStringLiteral("asetukset.paivitykset.tila"))->text().contains(QStringLiteral("tessivo")));
    painike->click();
    ASSERT_TRUE(odota([&] { return !dialogit->ilmoitukset.isEmpty(); }));
    EXPECT_EQ(dialogit->ilmoitukset[0].viesti, QStringLiteral("Tessivosta on saatavilla uusi versio 1.5-1."));
}

// PackageKit that gives no answer in time: the settings and the check say so
// in the user's language, and the bus's own words stay out of both.
TEST(PackageKit, VastaamatonPackageKitKerrotaanOmallaKielella)
{
    Vaylä väylä;
    if (väylä.osoite.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    const std::unique_ptr<ValePackageKit> julkaistu = julkaise(väylä);
    ASSERT_TRUE(julkaistu);
    ValePackageKit& pk = *julkaistu;
    Asetus::aseta(Paivittaja::automaattisestiAvain, false);
    // Must stay a part of the text the fake sends with väylävirhe; otherwise the checks that it is
    // absent would pass without testing anything.
    const QString väylänSanat = QStringLiteral("Did not receive a reply");

    struct Rivi {
        const char* kieli;
        const char* selitys;
    };
    const Rivi kielet[] = {
        {"fi", "PackageKit ei vastaa"},
        {"en", "PackageKit does not answer"},
    };
    for (const Rivi& r : kielet) {
        SCOPED_TRACE(r.kieli);
        Kielivalinta kieli(QString::fromLatin1(r.kieli));
        for (const QDBusError::ErrorType tyyppi : {QDBusError::NoReply, QDBusError::Timeout}) {
            // Set before käynnistä, so the very first question, the search for the program's
            // package, is the one that fails.
            pk.väylävirhe = tyyppi;
            Paivittaja päivittäjä({.lähde = std::make_shared<PackageKitLahde>(väylä.yhteys(QStringLiteral("asiakas"))),
                                  .ohjelma = QStringLiteral("/usr/bin/tessivo")});
            PaivitysAsetukset osio(päivittäjä, nullptr);
            auto* tila = osio.findChild<QLabel*>(QStringLiteral("asetukset.paivitykset.tila"));
            päivittäjä.käynnistä();
            // Waits for the lookup to end in any state, so a wrong state fails at once on the next
            // line instead of after a minute.
            ASSERT_TRUE(odota([&] { return päivittäjä.tila() != Päivitystila::selvitetään; }));
            EXPECT_EQ(päivittäjä.tila(), Päivitystila::eiPakettienhallintaa);
            EXPECT_TRUE(tila->text().contains(QString::fromUtf8(r.selitys))) << tila->text().toStdString();
            EXPECT_FALSE(tila->text().contains(väylänSanat)) << tila->text().toStdString();
        }
    }

    // The program's package found, then the check of updates unanswered.
    pk.väylävirhe.reset();
    Paivittaja päivittäjä({.lähde = std::make_shared<PackageKitLahde>(väylä.yhteys(QStringLiteral("asiakas"))),
                          .ohjelma = QStringLiteral("/usr/bin/tessivo")});
    päivittäjä.käynnistä();
    // The search has to succeed before the error is set. Set any earlier, the error would hit
    // SearchFiles and the check of updates would never be reached.
    ASSERT_TRUE(odota([&] { return päivittäjä.voiTarkistaa(); }));
    pk.väylävirhe = QDBusError::NoReply;
    päivittäjä.tarkistaNyt();
    ASSERT_TRUE(odota([&] { return !dialogit->ilmoitukset.isEmpty(); }));
    EXPECT_EQ(dialogit->ilmoitukset[0].viesti, QStringLiteral("Päivityksiä ei voitu tarkistaa."));
    // A missing ohje becomes an empty string, which fails the next check with a readable message.
    const QString ohje = dialogit->ilmoitukset[0].ohje.value_or(QString());
    EXPECT_TRUE(ohje.contains(QStringLiteral("PackageKit ei vastaa"))) << ohje.toStdString();
    EXPECT_FALSE(ohje.contains(väylänSanat));
}

// The system's own PackageKit, where the system bus offers one: the package
// manager's own program is found in its package.
TEST(PackageKit, JarjestelmanPackageKit)
{
    QDBusConnection järjestelmä = QDBusConnection::systemBus();
    if (!järjestelmä.isConnected())
        GTEST_SKIP() << "no system bus here";
    const QStringList aktivoitavat = järjestelmä.interface()->activatableServiceNames().value();
    // A service that is not running but can be activated also counts, since the bus starts it at
    // the first call.
    if (!järjestelmä.interface()->isServiceRegistered(palvelunNimi).value() && !aktivoitavat.contains(palvelunNimi))
        GTEST_SKIP() << "the system bus has no PackageKit";
    PackageKitLahde lähde(järjestelmä);
    const auto dpkg = vastaus([&](auto v) { lähde.pakettiTiedostolle(QStringLiteral("/usr/bin/dpkg"), v); });
    ASSERT_TRUE(dpkg);
    ASSERT_EQ(dpkg->tila, Pakettivastaus::Tila::valmis) << dpkg->virhe.toStdString();
    ASSERT_TRUE(dpkg->paketti);
    EXPECT_EQ(dpkg->paketti->nimi(), QStringLiteral("dpkg"));
    const auto päivitys = vastaus([&](auto v) { lähde.päivitys(*dpkg->paketti, v); });
    ASSERT_TRUE(päivitys);
    // Whether dpkg has an update, or the query fails, depends on the machine, so the test only
    // requires that the service was reached.
    EXPECT_NE(päivitys->tila, Pakettivastaus::Tila::eiPalvelua);
}

#include "packagekit_test.moc"
