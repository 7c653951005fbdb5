/*
 * Chooses a root for the takes, prepares the folder in it and deletes old files. polku() hands the
 * root to luo(), which creates, inspects and then narrows the folder in that order. Their failures
 * are logged with the cause and end in one kind of exception, while siivoaVanhat() works alone on
 * the folder it is given and reports nothing.
 */
#include "SarvuAani/aani/tallennekansio.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void eiKansiota(const QString& polku, const char* syy)
{
    qCCritical(aaniLoki, "Tallennekansiota ei voitu käyttää: %s: %s", qUtf8Printable(polku), syy);
    throw Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle);
}

} // namespace

QString Tallennekansio::luo(const QString& juuri)
{
    if (!QDir().mkpath(juuri))
        eiKansiota(juuri, "juurta ei voitu luoda");
    const QString polku = QDir(juuri).filePath(QStringLiteral("tallenteet"));
    const QByteArray nimi = QFile::encodeName(polku);
    // An existing entry is no failure yet; the checks below judge it. Giving the mode to mkdir
    // means a new folder is not open to others even for a moment.
    if (::mkdir(nimi.constData(), 0700) != 0 && errno != EEXIST)
        eiKansiota(polku, std::strerror(errno));
    struct stat tiedot {};
    // lstat does not follow a link, so a link to a directory fails the directory test below.
    if (::lstat(nimi.constData(), &tiedot) != 0)
        eiKansiota(polku, std::strerror(errno));
    if (!S_ISDIR(tiedot.st_mode) || tiedot.st_uid != ::geteuid())
        eiKansiota(polku, "ei käyttäjän oma kansio");
    // The mask includes the special bits, so 02700 is reset as well as 0755. chmod follows links,
    // hence its place after the link check.
    if ((tiedot.st_mode & 07777) != 0700 && ::chmod(nimi.constData(), 0700) != 0)
        eiKansiota(polku, std::strerror(errno));
    return polku;
}

QString Tallennekansio::polku()
{
    QString juuri = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (juuri.isEmpty())
        juuri = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The shared temporary folder only as a last resort, in the user's own
    // folder there, which another user may have made first: it is checked
    // before anything goes in.
    if (juuri.isEmpty()) {
        const std::optional<QString> oma = Yksityiskansio::väliaikainen();
        if (!oma)
            eiKansiota(QDir::tempPath(), "väliaikaiskansiossa ei ole käyttäjän omaa kansiota");
        juuri = *oma;
    }
    return luo(juuri);
}

void Tallennekansio::siivoaVanhat(const QString& kansio, double vanhempiKuin)
{
    const QDir hakemisto(kansio);
    if (!hakemisto.exists())
        return;
    const QDateTime nyt = QDateTime::currentDateTimeUtc();
    const QFileInfoList tiedostot =
        hakemisto.entryInfoList({QStringLiteral("tallenne-*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks
                                                                     | QDir::CaseSensitive | QDir::NoDotAndDotDot);
    for (const QFileInfo& tiedosto : tiedostot) {
        // suffix() is the part after the last dot, so "tallenne-1.caf.tmp" stays.
        if (tiedosto.suffix() != QLatin1String("caf"))
            continue;
        const QDateTime muutettu = tiedosto.lastModified();
        // An unreadable time counts as infinitely old and the file goes; a time in the future
        // gives a negative age.
        const double ikä = muutettu.isValid() ? static_cast<double>(muutettu.msecsTo(nyt)) / 1000 : INFINITY;
        if (ikä > vanhempiKuin)
            QFile::remove(tiedosto.absoluteFilePath());
    }
}
