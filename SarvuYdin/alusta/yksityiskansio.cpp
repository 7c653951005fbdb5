#include "SarvuYdin/alusta/yksityiskansio.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Yksityiskansio {

bool onYksityinen(const QString& polku)
{
    struct stat tiedot {};
    if (polku.isEmpty() || ::lstat(QFile::encodeName(polku).constData(), &tiedot) != 0)
        return false;
    return S_ISDIR(tiedot.st_mode) && tiedot.st_uid == ::geteuid() && (tiedot.st_mode & 07777) == 0700;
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
