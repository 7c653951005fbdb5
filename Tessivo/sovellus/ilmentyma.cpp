#include "Tessivo/sovellus/ilmentyma.h"

#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

#include <sys/socket.h>

namespace {
constexpr int odotus = 2000;                // ms
constexpr qint64 enimmäiskoko = 1024 * 1024; // a list of paths, never near this
const QByteArray kuittaus = QByteArrayLiteral("ok\n");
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

bool Ilmentyma::valitaKaynnissaolevalle(const QStringList& tiedostot)
{
    if (m_asetukset.osoite.isEmpty())
        return false;
    QLocalSocket yhteys;
    yhteys.connectToServer(m_asetukset.osoite);
    if (!yhteys.waitForConnected(odotus))
        return false;
    // Whoever listens there gets no path unless it is this user's program.
    if (!onKayttajan(yhteys, m_asetukset.kayttaja)) {
        yhteys.abort();
        return false;
    }
    QJsonArray polut;
    for (const QString& tiedosto : tiedostot)
        polut.append(QFileInfo(tiedosto).absoluteFilePath());
    yhteys.write(QJsonDocument(polut).toJson(QJsonDocument::Compact) + '\n');
    if (!yhteys.waitForBytesWritten(odotus))
        return false;
    // The running program answers once it has the list.
    QByteArray vastaus;
    while (vastaus.size() < kuittaus.size() && yhteys.waitForReadyRead(odotus))
        vastaus += yhteys.readAll();
    return vastaus.startsWith(kuittaus);
}

bool Ilmentyma::kuuntele()
{
    if (m_asetukset.osoite.isEmpty())
        return false;
    if (m_palvelin.listen(m_asetukset.osoite))
        return true;
    // A socket left behind by a program that did not end cleanly.
    QLocalServer::removeServer(m_asetukset.osoite);
    return m_palvelin.listen(m_asetukset.osoite);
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
