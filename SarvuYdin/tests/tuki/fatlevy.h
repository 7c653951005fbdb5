#pragma once
// A FAT file system, as on a USB stick, for the tests of the writers: an
// image made with mkfs.vfat and mounted through FUSE (fusefat: no chmod, no
// unnamed files) or, where the process may mount, with the kernel's vfat
// (modes fixed by the mount). Unmounted and removed with the value. Where
// it cannot be had, syy() tells why and the test skips.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <sys/statfs.h>
#include <unistd.h>

class FatLevy {
public:
    enum class Tapa { fuse, ydin };

    explicit FatLevy(Tapa tapa) : m_tapa(tapa)
    {
        const QString mkfs = ohjelma(QStringLiteral("mkfs.vfat"));
        if (mkfs.isEmpty()) {
            m_syy = QStringLiteral("mkfs.vfat (dosfstools) is not installed");
            return;
        }
        if (!m_kansio.isValid() || !QDir().mkpath(liitos())) {
            m_syy = QStringLiteral("no temporary folder");
            return;
        }
        const QString kuva = m_kansio.filePath(QStringLiteral("levy.img"));
        if (aja(mkfs, {QStringLiteral("-C"), kuva, QStringLiteral("32768")}) != 0) {
            m_syy = QStringLiteral("mkfs.vfat failed");
            return;
        }
        if (tapa == Tapa::fuse) {
            const QString fusefat = ohjelma(QStringLiteral("fusefat"));
            if (fusefat.isEmpty() || !QFile::exists(QStringLiteral("/dev/fuse"))) {
                m_syy = QStringLiteral("fusefat or /dev/fuse is missing");
                return;
            }
            // fusefat returns once the file system is mounted.
            if (aja(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), kuva, liitos()}) != 0 || !liitetty()) {
                m_syy = QStringLiteral("fusefat could not mount the image");
                return;
            }
        } else {
            if (::geteuid() != 0
                || aja(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                                 QStringLiteral("loop"), kuva, liitos()}) != 0
                || !liitetty()) {
                m_syy = QStringLiteral("the kernel's vfat cannot be mounted here (needs root and loop devices)");
                return;
            }
        }
        m_liitetty = true;
    }

    ~FatLevy()
    {
        if (m_liitetty)
            aja(m_tapa == Tapa::fuse ? QStringLiteral("fusermount") : QStringLiteral("umount"),
                m_tapa == Tapa::fuse ? QStringList{QStringLiteral("-u"), liitos()} : QStringList{liitos()});
    }
    FatLevy(const FatLevy&) = delete;
    FatLevy& operator=(const FatLevy&) = delete;

    // Empty when mounted; else why not.
    QString syy() const { return m_syy; }
    QString polku() const { return liitos(); }

private:
    static QString ohjelma(const QString& nimi)
    {
        const QString polulla = QStandardPaths::findExecutable(nimi);
        return polulla.isEmpty() ? QStandardPaths::findExecutable(nimi, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                                 : polulla;
    }
    static int aja(const QString& ohjelma, const QStringList& argumentit)
    {
        QProcess p;
        p.start(ohjelma, argumentit);
        if (!p.waitForFinished(120000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString liitos() const { return m_kansio.filePath(QStringLiteral("levy")); }
    bool liitetty() const
    {
        struct statfs tiedot {};
        constexpr long fuse = 0x65735546, fat = 0x4d44;
        return ::statfs(QFile::encodeName(liitos()).constData(), &tiedot) == 0
            && long(tiedot.f_type) == (m_tapa == Tapa::fuse ? fuse : fat);
    }

    Tapa m_tapa;
    QTemporaryDir m_kansio;
    QString m_syy;
    bool m_liitetty = false;
};
