#include "SarvuYdin/alusta/tavallinentiedosto.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavallinentiedosto {

Avaus avaa(QFile& tiedosto, const QString& polku)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int kuvaaja = ::open(QFile::encodeName(polku).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (kuvaaja < 0)
        return {Tila::virhe, QString::fromLocal8Bit(std::strerror(errno))};
    struct stat tiedot {};
    if (::fstat(kuvaaja, &tiedot) != 0 || !S_ISREG(tiedot.st_mode)) {
        ::close(kuvaaja);
        return {Tila::eiTavallinen, {}};
    }
    // A regular file never blocks; the flag goes so that reads behave as usual.
    ::fcntl(kuvaaja, F_SETFL, ::fcntl(kuvaaja, F_GETFL) & ~O_NONBLOCK);
    if (!tiedosto.open(kuvaaja, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(kuvaaja);
        return {Tila::virhe, tiedosto.errorString()};
    }
    return {Tila::avattu, {}};
}

bool onTavallinen(const QString& polku)
{
    struct stat tiedot {};
    return ::stat(QFile::encodeName(polku).constData(), &tiedot) == 0 && S_ISREG(tiedot.st_mode);
}

} // namespace Tavallinentiedosto
