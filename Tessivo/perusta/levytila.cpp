/*
 * Compares a file with a remembered size and SHA-256 digest, trying the cheap size check before
 * reading.
 */
#include "Tessivo/perusta/levytila.h"

#include "Tessivo/perusta/tiedostot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

Levytila Levytila::tavuista(const QByteArray& tavut)
{
    return {.koko = tavut.size(), .tiiviste = QCryptographicHash::hash(tavut, QCryptographicHash::Sha256)};
}

bool Levytila::muuttunut(const QString& polku) const
{
    const QFileInfo tieto(polku);
    if (!tieto.exists())
        return false;
    if (tieto.size() != koko || !tieto.isFile())
        return true;
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly))
        return true; // unreadable now: not known to hold what was saved
    // Reading at most one byte past the limit bounds the memory used, even if the file grows after
    // the size check.
    const QByteArray tavut = tiedosto.read(suurinKappaletiedosto + 1);
    return tiedosto.error() != QFileDevice::NoError || tavuista(tavut) != *this;
}
