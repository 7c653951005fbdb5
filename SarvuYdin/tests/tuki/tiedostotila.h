#pragma once
// The permission bits of a path as the tests of private files and folders
// check them: of the link itself, 0 when there is nothing there.

#include <QFile>
#include <QString>

#include <sys/stat.h>

inline mode_t tila(const QString& polku)
{
    struct stat tiedot {};
    return ::lstat(QFile::encodeName(polku).constData(), &tiedot) == 0 ? tiedot.st_mode & 07777 : 0;
}
