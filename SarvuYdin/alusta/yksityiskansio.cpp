#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Yksityiskansio {

namespace {

Tila tilaTiedoista(const struct stat& tiedot)
{
    if (S_ISLNK(tiedot.st_mode))
        return Tila::linkki;
    if (!S_ISDIR(tiedot.st_mode))
        return Tila::eiKansio;
    if (tiedot.st_uid != ::geteuid())
        return Tila::toisen;
    return (tiedot.st_mode & 07777) == 0700 ? Tila::yksityinen : Tila::avoin;
}

} // namespace

Tila tila(const QString& polku)
{
    struct stat tiedot {};
    if (polku.isEmpty() || ::lstat(QFile::encodeName(polku).constData(), &tiedot) != 0)
        return Tila::puuttuu;
    return tilaTiedoista(tiedot);
}

bool onYksityinen(const QString& polku)
{
    return tila(polku) == Tila::yksityinen;
}

Tila luoOmaksi(const QString& polku)
{
    const QByteArray nimi = QFile::encodeName(polku);
    if (polku.isEmpty() || (::mkdir(nimi.constData(), 0700) != 0 && errno != EEXIST))
        return tila(polku);
    // Opened without following a link, the folder cannot be swapped for
    // another between the check and the change.
    const int kuvaaja = ::open(nimi.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (kuvaaja < 0)
        return tila(polku);
    struct stat tiedot {};
    Tila nyt = ::fstat(kuvaaja, &tiedot) == 0 ? tilaTiedoista(tiedot) : Tila::puuttuu;
    if (nyt == Tila::avoin && ::fchmod(kuvaaja, 0700) == 0)
        nyt = Tila::yksityinen;
    ::close(kuvaaja);
    return nyt;
}

std::optional<QString> luo(const QString& polku)
{
    // mkdir() never follows a link in the last component: an existing name,
    // whatever it is, is left alone and only checked.
    if (polku.isEmpty() || (::mkdir(QFile::encodeName(polku).constData(), 0700) != 0 && errno != EEXIST))
        return std::nullopt;
    if (!onYksityinen(polku))
        return std::nullopt;
    return polku;
}

std::optional<QString> väliaikainen()
{
    return luo(QDir(QDir::tempPath()).filePath(QStringLiteral("tessivo-%1").arg(::geteuid())));
}

} // namespace Yksityiskansio
