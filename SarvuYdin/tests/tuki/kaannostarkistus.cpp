#include "kaannostarkistus.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// The sources with a finished translation; a broken table gives an error
// text instead, since lrelease may silently drop what follows the break.
QSet<QString> käännetytLähteet(const QString& tsTiedosto, QString& virhe)
{
    QSet<QString> lähteet;
    QFile tiedosto(tsTiedosto);
    if (!tiedosto.open(QIODevice::ReadOnly)) {
        virhe = tsTiedosto + QStringLiteral(": ") + tiedosto.errorString();
        return lähteet;
    }
    QXmlStreamReader xml(&tiedosto);
    QString lähde;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            lähde.clear();
        } else if (xml.name() == QLatin1String("source")) {
            if (!lähde.isNull())
                virhe = QStringLiteral("%1:%2: two sources in one message").arg(tsTiedosto).arg(xml.lineNumber());
            lähde = xml.readElementText();
        }
        else if (xml.name() == QLatin1String("translation")) {
            const bool kesken = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString käännös = xml.readElementText();
            if (!kesken && !käännös.isEmpty())
                lähteet.insert(lähde);
        }
    }
    if (xml.hasError())
        virhe = QStringLiteral("%1:%2: %3").arg(tsTiedosto).arg(xml.lineNumber()).arg(xml.errorString());
    return lähteet;
}

} // namespace

QStringList kääntämättömätTekstit(const QString& pakettikansio, const QString& funktio)
{
    QString virhe;
    const QSet<QString> käännetyt = käännetytLähteet(pakettikansio + QStringLiteral("/kaannokset/en.ts"), virhe);
    const QRegularExpression kutsu(QRegularExpression::escape(funktio)
                                   + QStringLiteral("\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList puuttuvat;
    if (!virhe.isEmpty())
        puuttuvat.append(virhe);
    QDirIterator i(pakettikansio, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                   QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QString polku = i.next();
        if (polku.contains(QLatin1String("/tests/")))
            continue;
        QFile tiedosto(polku);
        if (!tiedosto.open(QIODevice::ReadOnly))
            continue;
        const QString teksti = QString::fromUtf8(tiedosto.readAll());
        auto osumat = kutsu.globalMatch(teksti);
        while (osumat.hasNext()) {
            QString lähde = osumat.next().captured(1);
            lähde.replace(QLatin1String("\\\""), QLatin1String("\""));
            lähde.replace(QLatin1String("\\n"), QLatin1String("\n"));
            if (!käännetyt.contains(lähde))
                puuttuvat.append(lähde + QStringLiteral("  (") + polku + u')');
        }
    }
    return puuttuvat;
}
