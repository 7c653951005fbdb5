#include "Tessivo/sovellus/ilmentyma.h"

#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace {
constexpr qint64 enimmäiskoko = 1024 * 1024; // a list of paths, never near this
const QByteArray kuittaus = QByteArrayLiteral("ok\n");
// Sent after the request by a start whose user stopped waiting.
const QByteArray peruutus = QByteArrayLiteral("peru\n");
// How often a waiting start looks up from its wait.
constexpr std::chrono::milliseconds tarkistusväli = 1s;

// An error that means nobody listens at the address: no socket there, or one
// that no program has open (left by a program that was killed, or a file).
bool eiKuuntelijaa(QLocalSocket::LocalSocketError virhe)
{
    return virhe == QLocalSocket::ServerNotFoundError || virhe == QLocalSocket::ConnectionRefusedError;
}

// Whether a live program listens at the address. A program too busy to take
// the connection still has the kernel take it for it; a queue too full to
// take one more means a live program too.
bool kuunteleekoJoku(const QString& osoite)
{
    QLocalSocket koe;
    koe.connectToServer(osoite);
    if (koe.waitForConnected(int(std::chrono::milliseconds(tarkistusväli).count()))) {
        koe.abort();
        return true;
    }
    return !eiKuuntelijaa(koe.error());
}

int millisekunteina(std::chrono::milliseconds aika)
{
    return int(std::clamp<std::chrono::milliseconds::rep>(aika.count(), 1, 1'000'000'000));
}
} // namespace

QString Ilmentyma::oletusosoite()
{
    // The runtime folder is the user's own by the desktop's promise; it is
    // checked all the same, as is the fallback that this program makes.
    QString kansio = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!Yksityiskansio::onYksityinen(kansio))
        kansio = Yksityiskansio::väliaikainen().value_or(QString());
    if (kansio.isEmpty())
        return {};
    return QDir(kansio).filePath(QStringLiteral("tessivo.socket"));
}

Ilmentyma::Ilmentyma(QObject* vanhempi) : Ilmentyma(Asetukset{}, vanhempi) {}

Ilmentyma::Ilmentyma(Asetukset asetukset, QObject* vanhempi) : QObject(vanhempi), m_asetukset(std::move(asetukset))
{
    m_palvelin.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_palvelin, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* yhteys = m_palvelin.nextPendingConnection())
            vastaanota(yhteys);
    });
}

bool Ilmentyma::onKayttajan(const QLocalSocket& yhteys, uid_t kayttaja)
{
    ucred tunnus{};
    socklen_t koko = sizeof tunnus;
    const qintptr kuvaaja = yhteys.socketDescriptor();
    return kuvaaja >= 0 && ::getsockopt(int(kuvaaja), SOL_SOCKET, SO_PEERCRED, &tunnus, &koko) == 0
           && koko == sizeof tunnus && tunnus.uid == kayttaja;
}

Ilmentyma::Luovutus Ilmentyma::valitaKaynnissaolevalle(const QStringList& tiedostot)
{
    if (m_asetukset.osoite.isEmpty())
        return Luovutus::eiKaynnissa;
    QJsonArray polut;
    for (const QString& tiedosto : tiedostot)
        polut.append(QFileInfo(tiedosto).absoluteFilePath());
    const QByteArray pyyntö = QJsonDocument(polut).toJson(QJsonDocument::Compact) + '\n';

    // The hand-over runs on an event loop of its own, so that whatever shows
    // meanwhile that the start waits stays painted and its Cancel is heard.
    QEventLoop silmukka;
    QLocalSocket yhteys;
    QElapsedTimer kello;
    kello.start();
    std::optional<Luovutus> tulos;
    bool lähetetty = false;
    QByteArray vastaus;
    const auto lopeta = [&](Luovutus luovutus) {
        if (tulos)
            return;
        tulos = luovutus;
        silmukka.quit();
    };
    const auto vastattu = [&] {
        vastaus += yhteys.readAll();
        if (vastaus.size() < kuittaus.size())
            return false;
        lopeta(vastaus.startsWith(kuittaus) ? Luovutus::luovutettu : Luovutus::hylatty);
        return true;
    };

    QTimer raja;
    raja.setSingleShot(true);
    connect(&raja, &QTimer::timeout, &silmukka, [&] { lopeta(Luovutus::eiVastannut); });
    QTimer odotus;
    odotus.setInterval(tarkistusväli);
    connect(&odotus, &QTimer::timeout, &silmukka, [&] {
        if (m_asetukset.odottaa)
            m_asetukset.odottaa(std::chrono::milliseconds(kello.elapsed()));
    });
    connect(&yhteys, &QLocalSocket::connected, &silmukka, [&] {
        // Whoever listens there gets no path unless it is this user's program.
        if (!onKayttajan(yhteys, m_asetukset.kayttaja))
            return lopeta(Luovutus::hylatty);
        // A list of paths fits the socket's buffer: it goes at once, whether
        // or not the program reads it now. A busy program answers late, and
        // its socket stays its own however long it takes.
        yhteys.write(pyyntö);
        yhteys.flush();
        lähetetty = true;
        odotus.start();
    });
    connect(&yhteys, &QLocalSocket::readyRead, &silmukka, vastattu);
    connect(&yhteys, &QLocalSocket::errorOccurred, &silmukka, [&](QLocalSocket::LocalSocketError virhe) {
        if (lähetetty) {
            // It closed without taking the list, unless its answer came first.
            if (!vastattu())
                lopeta(Luovutus::hylatty);
            return;
        }
        if (eiKuuntelijaa(virhe))
            return lopeta(Luovutus::eiKaynnissa);
        // A running program whose queue of connections is full takes this
        // one once it catches up: it is tried again until the limit.
        if (virhe == QLocalSocket::SocketTimeoutError) {
            QTimer::singleShot(0, &silmukka, [&] {
                if (tulos)
                    return;
                yhteys.abort();
                yhteys.connectToServer(m_asetukset.osoite);
            });
            return;
        }
        // The socket cannot be reached at all: no hand-over, and no waiting for one.
        lopeta(Luovutus::hylatty);
    });
    m_peru = [&] {
        // An answer already there means the files went.
        if (!vastattu())
            lopeta(Luovutus::peruttu);
    };
    raja.start(std::max(m_asetukset.vastausraja, 1ms));
    yhteys.connectToServer(m_asetukset.osoite);
    if (!tulos)
        silmukka.exec();
    m_peru = nullptr;
    if (*tulos == Luovutus::peruttu && lähetetty) {
        // Withdrawn: a program that reads the request later finds this
        // line after it and opens nothing.
        yhteys.write(peruutus);
        yhteys.flush();
    }
    yhteys.abort();
    return *tulos;
}

void Ilmentyma::peru()
{
    if (m_peru)
        m_peru();
}

bool Ilmentyma::kuuntele()
{
    if (m_asetukset.osoite.isEmpty())
        return false;
    // Two starts at one moment take turns here, so that neither removes the
    // socket that the other has just made.
    QLockFile lukko(m_asetukset.osoite + QStringLiteral(".lukko"));
    lukko.setStaleLockTime(0); // a lock is left only by a program that is gone
    if (!lukko.tryLock(millisekunteina(m_asetukset.vastausraja)))
        return false;
    // Asked first: listen() puts its socket in place of whatever has the
    // name, a live program's socket too.
    if (kuunteleekoJoku(m_asetukset.osoite))
        return false;
    // Nothing there, or a socket left by a program that did not end cleanly.
    QLocalServer::removeServer(m_asetukset.osoite);
    return m_palvelin.listen(m_asetukset.osoite);
}

Ilmentyma::Alku Ilmentyma::aloita(const QStringList& tiedostot)
{
    // A start that finds nobody but then cannot listen met another start
    // that got there first: the files go to that one. The few rounds end
    // even where the socket can never be made.
    for (int kierros = 0; kierros < 3; ++kierros) {
        switch (valitaKaynnissaolevalle(tiedostot)) {
        case Luovutus::luovutettu: return Alku::luovutettu;
        case Luovutus::eiVastannut: return Alku::eiVastannut;
        case Luovutus::peruttu: return Alku::peruttu;
        case Luovutus::hylatty: return Alku::oma;
        case Luovutus::eiKaynnissa:
            if (kuuntele())
                return Alku::oma;
            if (m_asetukset.osoite.isEmpty())
                return Alku::oma;
            break;
        }
    }
    return Alku::oma;
}

void Ilmentyma::vastaanota(QLocalSocket* yhteys)
{
    connect(yhteys, &QLocalSocket::disconnected, yhteys, &QObject::deleteLater);
    if (!onKayttajan(*yhteys, m_asetukset.kayttaja)) {
        yhteys->abort();
        yhteys->deleteLater();
        return;
    }
    auto lue = [this, yhteys] {
        if (yhteys->bytesAvailable() > enimmäiskoko) {
            yhteys->abort();
            return;
        }
        if (!yhteys->canReadLine())
            return;
        const QByteArray rivi = yhteys->readLine(enimmäiskoko);
        // A start that stopped waiting before this program was free to read
        // its request took it back: nothing opens.
        if (yhteys->canReadLine() && yhteys->readLine(enimmäiskoko) == peruutus) {
            yhteys->disconnectFromServer();
            return;
        }
        QStringList tiedostot;
        const QJsonDocument dokumentti = QJsonDocument::fromJson(rivi);
        for (const QJsonValue& arvo : dokumentti.array())
            if (arvo.isString() && QDir::isAbsolutePath(arvo.toString()))
                tiedostot.append(arvo.toString());
        yhteys->write(kuittaus);
        yhteys->disconnectFromServer();
        // Opening may show dialogs; they run outside the socket's own signal.
        QMetaObject::invokeMethod(
            this, [this, tiedostot] { Q_EMIT avausPyydetty(tiedostot); }, Qt::QueuedConnection);
    };
    connect(yhteys, &QLocalSocket::readyRead, this, lue);
    if (yhteys->bytesAvailable() > 0)
        lue();
}
