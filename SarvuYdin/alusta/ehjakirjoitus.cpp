#include "SarvuYdin/alusta/ehjakirjoitus.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ehjäkirjoitus {

Syy Virhe::syy() const
{
    switch (numero) {
    case EACCES:
    case EPERM: return Syy::eiOikeutta;
    case ENOENT:
    case ENOTDIR: return Syy::eiKansiota;
    case ENOSPC:
    case EDQUOT: return Syy::täynnä;
    case EFBIG: return Syy::liianSuuri;
    case EROFS: return Syy::vainLuku;
    case EISDIR: return Syy::kansioPaikalla;
    default: return Syy::muu;
    }
}

namespace {

Virhe virhe(int numero)
{
    return {.numero = numero, .järjestelmältä = QString::fromLocal8Bit(std::strerror(numero))};
}

// The file that a save at `polku` replaces: with links followed, what the
// last one leads to (or would lead to, when it leads nowhere yet).
QString kohde(const QString& polku, bool seuraaLinkkiä)
{
    const QFileInfo tieto(polku);
    if (!seuraaLinkkiä || !tieto.isSymLink())
        return tieto.absoluteFilePath();
    const QString perillä = tieto.canonicalFilePath();
    return perillä.isEmpty() ? tieto.symLinkTarget() : perillä;
}

// A fresh hidden name in `kansio`, created and opened for writing; its fd
// and its name, or the error.
std::pair<int, QByteArray> luoVäliaikainen(const QByteArray& kansio, mode_t tila)
{
    for (int yritys = 0; yritys < 100; ++yritys) {
        const QByteArray nimi = kansio + "/.tessivo-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        const int kuvaaja = ::open(nimi.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, tila);
        if (kuvaaja >= 0 || errno != EEXIST)
            return {kuvaaja, nimi};
    }
    return {-1, {}};
}

bool kirjoitaKaikki(int kuvaaja, const QByteArray& tavut)
{
    const char* kohta = tavut.constData();
    qsizetype jäljellä = tavut.size();
    while (jäljellä > 0) {
        const ssize_t kirjoitettu = ::write(kuvaaja, kohta, size_t(jäljellä));
        if (kirjoitettu < 0 && errno == EINTR)
            continue;
        if (kirjoitettu <= 0) {
            if (kirjoitettu == 0)
                errno = EIO;
            return false;
        }
        kohta += kirjoitettu;
        jäljellä -= kirjoitettu;
    }
    return true;
}

} // namespace

std::optional<Virhe> kirjoita(const QString& polku, const QByteArray& tavut, const Tapa& tapa)
{
    const QString kohdepolku = kohde(polku, tapa.seuraaLinkkiä);
    const QByteArray nimi = QFile::encodeName(kohdepolku);
    const QByteArray kansio = QFile::encodeName(QFileInfo(kohdepolku).absolutePath());

    // lstat(): with links not followed, a link at the name is replaced, and
    // its target's mode is nobody's business here.
    struct stat vanha {};
    const bool onVanha = ::lstat(nimi.constData(), &vanha) == 0;
    if (onVanha && S_ISDIR(vanha.st_mode))
        return virhe(EISDIR);
    const bool vanhaTiedosto = onVanha && S_ISREG(vanha.st_mode);
    // A file the user made read-only is not replaced behind their back.
    if (vanhaTiedosto && ::access(nimi.constData(), W_OK) != 0)
        return virhe(errno);

    // Private until its mode is set: the old file's may be narrower than 0666.
    const bool asetaTila = tapa.oikeudet || vanhaTiedosto;
    const auto [kuvaaja, väliaikainen] = luoVäliaikainen(kansio, asetaTila ? 0600 : 0666);
    if (kuvaaja < 0)
        return virhe(errno ? errno : EEXIST);
    const auto epäonnistui = [&, kuvaaja = kuvaaja, väliaikainen = väliaikainen](int numero, bool suljettu = false) {
        if (!suljettu)
            ::close(kuvaaja);
        ::unlink(väliaikainen.constData());
        return virhe(numero);
    };
    if (!kirjoitaKaikki(kuvaaja, tavut))
        return epäonnistui(errno);
    if (asetaTila && ::fchmod(kuvaaja, tapa.oikeudet ? mode_t(*tapa.oikeudet) : vanha.st_mode & 07777) != 0)
        return epäonnistui(errno);
    // A disk that takes the data only when it is synced (NFS, a quota) says so here.
    if (::fsync(kuvaaja) != 0)
        return epäonnistui(errno);
    if (::close(kuvaaja) != 0)
        return epäonnistui(errno, true);
    if (::rename(väliaikainen.constData(), nimi.constData()) != 0)
        return epäonnistui(errno, true);
    // The new name in the folder is durable too, so that a crash just after
    // leaves the new file, not none; a folder that cannot be synced is no error.
    if (const int kansionKuvaaja = ::open(kansio.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); kansionKuvaaja >= 0) {
        ::fsync(kansionKuvaaja);
        ::close(kansionKuvaaja);
    }
    return std::nullopt;
}

} // namespace Ehjäkirjoitus
