#include "Tessivo/sovellus/ilmentyma.h"

#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/socket.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr qint64 enimmäiskoko = 1024 * 1024; // a list of paths, never near this
const QByteArray kuittaus = QByteArrayLiteral("ok\n");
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
    QElapsedTimer kello;
    kello.start();
    const auto jäljellä = [&] {
        return std::max(0ms, m_asetukset.vastausraja - std::chrono::milliseconds(kello.elapsed()));
    };
    QLocalSocket yhteys;
    // A running program whose queue of connections is full takes this one
    // once it catches up: it is tried again until the limit.
    for (;;) {
        yhteys.connectToServer(m_asetukset.osoite);
        if (yhteys.waitForConnected(millisekunteina(std::min(jäljellä(), std::chrono::milliseconds(tarkistusväli)))))
            break;
        if (eiKuuntelijaa(yhteys.error()))
            return Luovutus::eiKaynnissa;
        // Anything but a wait that ran out (the socket cannot be reached at
        // all): no hand-over, and no waiting for one.
        if (yhteys.state() != QLocalSocket::ConnectingState && yhteys.error() != QLocalSocket::SocketTimeoutError)
            return Luovutus::hylatty;
        yhteys.abort();
        if (jäljellä() <= 0ms)
            return Luovutus::eiVastannut;
    }
    // Whoever listens there gets no path unless it is this user's program.
    if (!onKayttajan(yhteys, m_asetukset.kayttaja)) {
        yhteys.abort();
        return Luovutus::hylatty;
    }
    QJsonArray polut;
    for (const QString& tiedosto : tiedostot)
        polut.append(QFileInfo(tiedosto).absoluteFilePath());
    // A list of paths fits the socket's buffer: written at once, whether or
    // not the program reads it now.
    yhteys.write(QJsonDocument(polut).toJson(QJsonDocument::Compact) + '\n');
    while (yhteys.bytesToWrite() > 0)
        if (!yhteys.waitForBytesWritten(millisekunteina(std::max(jäljellä(), std::chrono::milliseconds(tarkistusväli)))))
            return yhteys.state() == QLocalSocket::ConnectedState ? Luovutus::eiVastannut : Luovutus::hylatty;
    // The running program answers once it has the list; a busy one answers
    // late, and its socket stays its own however long it takes.
    QByteArray vastaus;
    while (vastaus.size() < kuittaus.size()) {
        if (yhteys.waitForReadyRead(millisekunteina(std::min(jäljellä(), std::chrono::milliseconds(tarkistusväli))))) {
            vastaus += yhteys.readAll();
            continue;
        }
        vastaus += yhteys.readAll();
        if (vastaus.size() >= kuittaus.size())
            break;
        if (yhteys.state() != QLocalSocket::ConnectedState)
            return Luovutus::hylatty; // it closed without taking the list
        if (jäljellä() <= 0ms)
            return Luovutus::eiVastannut;
        if (m_asetukset.odottaa)
            m_asetukset.odottaa(std::chrono::milliseconds(kello.elapsed()));
    }
    return vastaus.startsWith(kuittaus) ? Luovutus::luovutettu : Luovutus::hylatty;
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
