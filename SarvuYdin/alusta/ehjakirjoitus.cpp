#include "SarvuYdin/alusta/ehjakirjoitus.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ehjäkirjoitus {

Syy Virhe::syy() const
{
    if (!merkki.isEmpty())
        return Syy::merkkiEiKäy;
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

void valmistaProsessi()
{
    // Past RLIMIT_FSIZE the kernel would end the program with SIGXFSZ in the
    // middle of a write; ignored, the write fails with EFBIG instead and the
    // save is refused, with the old file kept.
    std::signal(SIGXFSZ, SIG_IGN);
}

QString kokorajanOhje()
{
    return ydinteksti("Tiedosto ylittää tiedostokoon rajan, jonka järjestelmä on asettanut tälle ohjelmalle (ulimit -f) tai jonka levyn tiedostojärjestelmä sallii. Levyllä voi silti olla tilaa.");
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

// The start of the hidden names of the temporary files for one target: the
// target's name hashed (a long name would not fit twice in a file name), so
// that the next save of the same file finds what a killed save left.
QByteArray etuliite(const QByteArray& nimi)
{
    return ".tessivo-" + QCryptographicHash::hash(nimi, QCryptographicHash::Sha256).toHex().left(12) + '-';
}

QByteArray uusiNimi(const QByteArray& kansio, const QByteArray& alku)
{
    return kansio + '/' + alku + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
}

// A writer holds an exclusive flock() on its temporary file from the moment
// the file has a name until it is renamed or removed; the kernel lets go of
// it when the writer dies. A file whose lock can be taken is thus no live
// writer's. A file system without flock() fails both sides alike, and then
// nothing is cleared.
bool lukitse(int kuvaaja, bool odota)
{
    while (::flock(kuvaaja, LOCK_EX | (odota ? 0 : LOCK_NB)) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Removes what killed saves of the same target left in `kansio`: files with
// this target's hidden prefix that are the user's own regular files and that
// no live writer holds.
void siivoaJäänteet(const QByteArray& kansio, const QByteArray& alku)
{
    DIR* hakemisto = ::opendir(kansio.constData());
    if (!hakemisto)
        return;
    while (const dirent* merkintä = ::readdir(hakemisto)) {
        const QByteArray nimi(merkintä->d_name);
        if (!nimi.startsWith(alku) || !nimi.endsWith(".tmp"))
            continue;
        const QByteArray polku = kansio + '/' + nimi;
        // O_RDWR: on NFS an exclusive lock needs a file open for writing.
        const int kuvaaja = ::open(polku.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (kuvaaja < 0)
            continue;
        struct stat avattu {};
        struct stat nimellä {};
        if (::fstat(kuvaaja, &avattu) == 0 && S_ISREG(avattu.st_mode) && avattu.st_uid == ::geteuid()
            && lukitse(kuvaaja, false)
            // Still the file the name gives: not one that a writer has just
            // renamed away and another put in its place.
            && ::lstat(polku.constData(), &nimellä) == 0 && nimellä.st_dev == avattu.st_dev
            && nimellä.st_ino == avattu.st_ino)
            ::unlink(polku.constData());
        ::close(kuvaaja);
    }
    ::closedir(hakemisto);
}

// A fresh hidden name in `kansio`, created, locked and opened for writing;
// its fd and its name, or the error.
std::pair<int, QByteArray> luoNimetty(const QByteArray& kansio, const QByteArray& alku, mode_t tila)
{
    for (int yritys = 0; yritys < 100; ++yritys) {
        const QByteArray nimi = uusiNimi(kansio, alku);
        const int kuvaaja = ::open(nimi.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, tila);
        if (kuvaaja < 0) {
            if (errno == EEXIST)
                continue;
            return {-1, {}};
        }
        struct stat tiedot {};
        // A cleaner that took the lock first has removed the name: start anew.
        if (lukitse(kuvaaja, true) && ::fstat(kuvaaja, &tiedot) == 0 && tiedot.st_nlink == 0) {
            ::close(kuvaaja);
            continue;
        }
        return {kuvaaja, nimi};
    }
    errno = EEXIST;
    return {-1, {}};
}

// An unnamed file in `kansio` (O_TMPFILE), locked; -1 where the file system
// has none. A save killed before it is named leaves nothing.
int luoNimetön(const QByteArray& kansio, mode_t tila)
{
#ifdef O_TMPFILE
    const int kuvaaja = ::open(kansio.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, tila);
    if (kuvaaja >= 0)
        lukitse(kuvaaja, true);
    return kuvaaja;
#else
    Q_UNUSED(kansio);
    Q_UNUSED(tila);
    return -1;
#endif
}

// Gives the unnamed file behind `kuvaaja` a fresh hidden name, held locked
// until the rename; the name, or none when the file system cannot link it.
std::optional<QByteArray> nimeä(int kuvaaja, const QByteArray& kansio, const QByteArray& alku)
{
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(kuvaaja);
    for (int yritys = 0; yritys < 100; ++yritys) {
        const QByteArray nimi = uusiNimi(kansio, alku);
        if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, nimi.constData(), AT_SYMLINK_FOLLOW) == 0
            || ::linkat(kuvaaja, "", AT_FDCWD, nimi.constData(), AT_EMPTY_PATH) == 0)
            return nimi;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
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

// Characters that FAT, exFAT and NTFS keep out of file names (as do the
// Windows shares); a name may hold them on Linux file systems.
bool voiOllaKielletty(char32_t merkki)
{
    return merkki < 0x20 || merkki == 0x7f || std::u32string_view(U"\"*:<>?\\|").find(merkki) != std::u32string_view::npos;
}

// Whether a file can be made at the path `nimi` now; one that could is
// removed again.
bool voiLuoda(const QByteArray& nimi)
{
    const int kuvaaja = ::open(nimi.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (kuvaaja < 0)
        return false;
    ::close(kuvaaja);
    ::unlink(nimi.constData());
    return true;
}

// After a name could not be given in a folder that takes files: the first
// character of `nimi` that the folder's file system refuses, or empty. The
// file systems say it in their own ways (exFAT ENOENT, vfat EINVAL, FUSE FAT
// EPERM), so each doubtful character is tried in a hidden name, beside the
// same name without it; a name made by neither is nobody's fault here.
QString kieltäytyvä(const QByteArray& kansio, const QByteArray& alku, const QString& nimi)
{
    QList<char32_t> koetut;
    for (const char32_t merkki : nimi.toUcs4()) {
        if (!voiOllaKielletty(merkki) || koetut.contains(merkki))
            continue;
        koetut.append(merkki);
        const QString merkkinä = QString::fromUcs4(&merkki, 1);
        if (voiLuoda(uusiNimi(kansio, alku + QFile::encodeName(merkkinä))))
            continue;
        return voiLuoda(uusiNimi(kansio, alku + '_')) ? merkkinä : QString();
    }
    return {};
}

// Whether a failed fchmod() only says that the file system keeps no modes:
// FAT through FUSE has no chmod (ENOSYS), other FUSE and network file systems
// say EOPNOTSUPP, and the kernel's vfat answers EPERM for a mode outside its
// mount's masks. On a file this process has just made, EPERM means nothing
// else. Such a file gets the mode the file system gives all its files.
bool tilaaEiVoiPitää(int numero)
{
    return numero == ENOSYS || numero == EOPNOTSUPP || numero == ENOTSUP || numero == EPERM;
}

// Writes the whole file, sets its mode (when `asetaTila`) and syncs it;
// errno of the step that failed, or 0.
int täytä(int kuvaaja, const QByteArray& tavut, bool asetaTila, mode_t tila)
{
    if (!kirjoitaKaikki(kuvaaja, tavut))
        return errno;
    if (asetaTila && ::fchmod(kuvaaja, tila) != 0 && !tilaaEiVoiPitää(errno))
        return errno;
    // A disk that takes the data only when it is synced (NFS, a quota) says so here.
    if (::fsync(kuvaaja) != 0)
        return errno;
    return 0;
}

std::optional<Virhe> kirjoitaKohteeseen(const QString& kohdepolku, const QByteArray& tavut, const Tapa& tapa)
{
    const QByteArray nimi = QFile::encodeName(kohdepolku);
    const QByteArray kansio = QFile::encodeName(QFileInfo(kohdepolku).absolutePath());
    const QByteArray alku = etuliite(QFile::encodeName(QFileInfo(kohdepolku).fileName()));

    // lstat(): with links not followed, a link at the name is replaced, and
    // its target's mode is nobody's business here.
    struct stat vanha {};
    const bool onVanha = ::lstat(nimi.constData(), &vanha) == 0;
    if (onVanha && S_ISDIR(vanha.st_mode))
        return virhe(EISDIR);
    const bool vanhaTiedosto = onVanha && S_ISREG(vanha.st_mode);
    // A file the user made read-only is not replaced behind their back.
    if (vanhaTiedosto && ::access(nimi.constData(), W_OK) != 0) {
        Virhe estetty = virhe(errno);
        estetty.tiedosto = kohdepolku;
        estetty.tiedostoEstää = estetty.numero == EACCES || estetty.numero == EPERM;
        return estetty;
    }

    siivoaJäänteet(kansio, alku);

    // Private until its mode is set: the old file's may be narrower than 0666.
    const bool asetaTila = tapa.oikeudet || vanhaTiedosto;
    const mode_t luontitila = asetaTila ? 0600 : 0666;
    int kuvaaja = luoNimetön(kansio, luontitila);
    std::optional<QByteArray> väliaikainen;
    if (kuvaaja < 0) {
        const auto [nimetty, nimellä] = luoNimetty(kansio, alku, luontitila);
        if (nimetty < 0)
            return virhe(errno ? errno : EEXIST);
        kuvaaja = nimetty;
        väliaikainen = nimellä;
    }
    const auto epäonnistui = [&](int numero) {
        ::close(kuvaaja);
        if (väliaikainen)
            ::unlink(väliaikainen->constData());
        return virhe(numero);
    };
    const mode_t uusiTila = tapa.oikeudet ? mode_t(*tapa.oikeudet) : vanha.st_mode & 07777;
    if (const int numero = täytä(kuvaaja, tavut, asetaTila, uusiTila))
        return epäonnistui(numero);
    if (!väliaikainen) {
        väliaikainen = nimeä(kuvaaja, kansio, alku);
        if (!väliaikainen) {
            // A file system that cannot link an unnamed file: written again
            // under a name, the ordinary way.
            ::close(kuvaaja);
            const auto [nimetty, nimellä] = luoNimetty(kansio, alku, luontitila);
            if (nimetty < 0)
                return virhe(errno ? errno : EEXIST);
            kuvaaja = nimetty;
            väliaikainen = nimellä;
            if (const int numero = täytä(kuvaaja, tavut, asetaTila, uusiTila))
                return epäonnistui(numero);
        }
    }
    // Renamed while still open and locked, so that no cleaner takes the name
    // for a dead writer's in between; the lock goes with the close.
    if (::rename(väliaikainen->constData(), nimi.constData()) != 0) {
        Virhe nimetön = epäonnistui(errno);
        nimetön.merkki = kieltäytyvä(kansio, alku, QFileInfo(kohdepolku).fileName());
        return nimetön;
    }
    ::close(kuvaaja);
    // The new name in the folder is durable too, so that a crash just after
    // leaves the new file, not none; a folder that cannot be synced is no error.
    if (const int kansionKuvaaja = ::open(kansio.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); kansionKuvaaja >= 0) {
        ::fsync(kansionKuvaaja);
        ::close(kansionKuvaaja);
    }
    return std::nullopt;
}

} // namespace

std::optional<Virhe> kirjoita(const QString& polku, const QByteArray& tavut, const Tapa& tapa)
{
    const QString kohdepolku = kohde(polku, tapa.seuraaLinkkiä);
    std::optional<Virhe> tulos = kirjoitaKohteeseen(kohdepolku, tavut, tapa);
    if (tulos && tulos->tiedosto.isEmpty())
        tulos->tiedosto = kohdepolku;
    return tulos;
}

} // namespace Ehjäkirjoitus
