/*
 * Checks a package's text lookups against its English table: the table is stream-parsed into a set
 * of finished entries and a map of meanings, and the sources are scanned with regular expressions
 * for calls that pass string literals. Both public functions join these two halves and return
 * readable findings, so an empty list means none were found. A table error comes first in the
 * list, and the checks still run on whatever was read before it. Nothing is kept between calls;
 * each reads the table and the sources again.
 */
#include "kaannostarkistus.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// A table entry's key: its source, and its meaning when it has one.
QString avain(const QString& lähde, const QString& merkitys)
{
    // The separator keeps a source with a meaning apart from the bare source, so an entry with a
    // meaning never satisfies a plain call, nor the other way round.
    return merkitys.isEmpty() ? lähde : lähde + QChar(0x1F) + merkitys;
}

struct Taulukko {
    QSet<QString> käännetyt;          // avain() of every entry with a finished translation
    // Wider than käännetyt: unfinished entries are listed too, and an entry without a meaning adds
    // an empty string.
    QHash<QString, QStringList> merkitykset; // the meanings each source is entered with
};

// The entries of a table; a broken table gives an error text instead, since
// lrelease may silently drop what follows the break.
Taulukko luettuTaulukko(const QString& tsTiedosto, QString& virhe)
{
    Taulukko taulukko;
    QFile tiedosto(tsTiedosto);
    if (!tiedosto.open(QIODevice::ReadOnly)) {
        virhe = tsTiedosto + QStringLiteral(": ") + tiedosto.errorString();
        return taulukko;
    }
    QXmlStreamReader xml(&tiedosto);
    QString lähde;
    QString merkitys;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            // clear() makes the string null, which the source branch takes as "no source seen yet
            // in this message".
            lähde.clear();
            merkitys.clear();
        } else if (xml.name() == QLatin1String("source")) {
            // Two messages run together can still be well-formed XML, so the parser's own error
            // check would not notice; the second source would just replace the first.
            if (!lähde.isNull())
                virhe = QStringLiteral("%1:%2: two sources in one message").arg(tsTiedosto).arg(xml.lineNumber());
            lähde = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            merkitys = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool kesken = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString käännös = xml.readElementText();
            // The entry is recorded here, so its source and comment must come before the
            // translation within the message.
            taulukko.merkitykset[lähde].append(merkitys);
            if (!kesken && !käännös.isEmpty())
                taulukko.käännetyt.insert(avain(lähde, merkitys));
        }
    }
    if (xml.hasError())
        virhe = QStringLiteral("%1:%2: %3").arg(tsTiedosto).arg(xml.lineNumber()).arg(xml.errorString());
    return taulukko;
}

// Undoes the escapes \" and \n, so that a literal cut from C++ code compares equal to the table's
// plain text. Other escapes stay as written.
QString literaali(QString teksti)
{
    teksti.replace(QLatin1String("\\\""), QLatin1String("\""));
    teksti.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return teksti;
}

// Calls `funktio("lähde"` and `funktio + "Merkityksessä"("merkitys", "lähde"`
// in the package's sources outside its tests, with the file of each.
struct Kutsu {
    QString lähde;
    QString merkitys; // empty for the plain form
    QString polku;
};

QList<Kutsu> kutsut(const QString& pakettikansio, const QString& funktio)
{
    // An escaped character is consumed as a pair, so \" does not end the literal: "a\"b" is
    // captured whole as a\"b.
    const QString merkkijono = QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"");
    // The parenthesis must follow the name directly, which keeps calls of the longer Merkityksessä
    // form from counting as plain ones too. A call that passes a variable matches neither pattern.
    const QRegularExpression tavallinen(QRegularExpression::escape(funktio) + QStringLiteral("\\(\\s*") + merkkijono);
    const QRegularExpression merkityksin(QRegularExpression::escape(funktio) + QStringLiteral("Merkityksessä\\(\\s*")
                                         + merkkijono + QStringLiteral("\\s*,\\s*") + merkkijono);
    QList<Kutsu> tulos;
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
        for (auto osumat = tavallinen.globalMatch(teksti); osumat.hasNext();)
            tulos.append({literaali(osumat.next().captured(1)), {}, polku});
        for (auto osumat = merkityksin.globalMatch(teksti); osumat.hasNext();) {
            const QRegularExpressionMatch osuma = osumat.next();
            // The captures are swapped because the call gives the meaning first and the source
            // second.
            tulos.append({literaali(osuma.captured(2)), literaali(osuma.captured(1)), polku});
        }
    }
    return tulos;
}

} // namespace

QStringList kääntämättömätTekstit(const QString& pakettikansio, const QString& funktio)
{
    QString virhe;
    const Taulukko taulukko = luettuTaulukko(pakettikansio + QStringLiteral("/kaannokset/en.ts"), virhe);
    QStringList puuttuvat;
    if (!virhe.isEmpty())
        puuttuvat.append(virhe);
    // Goes call by call, so a text missing from the table is listed once for each place that uses
    // it.
    for (const Kutsu& k : kutsut(pakettikansio, funktio))
        if (!taulukko.käännetyt.contains(avain(k.lähde, k.merkitys)))
            puuttuvat.append(k.lähde + (k.merkitys.isEmpty() ? QString() : QStringLiteral(" [") + k.merkitys + u']')
                             + QStringLiteral("  (") + k.polku + u')');
    return puuttuvat;
}

QStringList merkityksettömätKutsut(const QString& pakettikansio, const QString& funktio,
                                  const QStringList& monimerkityksiset)
{
    QString virhe;
    const Taulukko taulukko = luettuTaulukko(pakettikansio + QStringLiteral("/kaannokset/en.ts"), virhe);
    QStringList löydetyt;
    if (!virhe.isEmpty())
        löydetyt.append(virhe);
    // A source absent from the table gives an empty list and no finding here; its calls are still
    // checked below.
    for (const QString& lähde : monimerkityksiset)
        for (const QString& merkitys : taulukko.merkitykset.value(lähde))
            if (merkitys.isEmpty())
                löydetyt.append(lähde + QStringLiteral(": an entry without its meaning in the table"));
    for (const Kutsu& k : kutsut(pakettikansio, funktio))
        if (k.merkitys.isEmpty() && monimerkityksiset.contains(k.lähde))
            löydetyt.append(k.lähde + QStringLiteral(": looked up without its meaning  (") + k.polku + u')');
    return löydetyt;
}
