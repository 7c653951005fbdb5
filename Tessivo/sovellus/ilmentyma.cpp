#include "Tessivo/sovellus/ilmentyma.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
constexpr int odotus = 2000;                // ms
constexpr qint64 enimmäiskoko = 1024 * 1024; // a list of paths, never near this
const QByteArray kuittaus = QByteArrayLiteral("ok\n");
} // namespace

QString Ilmentyma::oletusosoite()
{
    QString kansio = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (kansio.isEmpty())
        kansio = QDir::tempPath();
    return QDir(kansio).filePath(QStringLiteral("tessivo.socket"));
}

Ilmentyma::Ilmentyma(QString osoite, QObject* vanhempi) : QObject(vanhempi), m_osoite(std::move(osoite))
{
    m_palvelin.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_palvelin, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* yhteys = m_palvelin.nextPendingConnection())
            vastaanota(yhteys);
    });
}

bool Ilmentyma::valitaKaynnissaolevalle(const QStringList& tiedostot)
{
    QLocalSocket yhteys;
    yhteys.connectToServer(m_osoite);
    if (!yhteys.waitForConnected(odotus))
        return false;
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
    if (m_palvelin.listen(m_osoite))
        return true;
    // A socket left behind by a program that did not end cleanly.
    QLocalServer::removeServer(m_osoite);
    return m_palvelin.listen(m_osoite);
}

void Ilmentyma::vastaanota(QLocalSocket* yhteys)
{
    connect(yhteys, &QLocalSocket::disconnected, yhteys, &QObject::deleteLater);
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
