#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "fatlevy.h"
#include "kieli.h"
#include "kirjoitusraja.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray sisältö(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavut);
}

// A folder this process cannot write in: a read-only folder of its own, or,
// for a user whom folder rights do not stop, a file system that takes no new files.
QString kirjoituskelvotonKansio(const QTemporaryDir& juuri)
{
    const QString kansio = juuri.filePath(QStringLiteral("lukittu"));
    QDir().mkpath(kansio);
    QFile::setPermissions(kansio, QFile::ReadOwner | QFile::ExeOwner);
    QFile koe(kansio + QStringLiteral("/koe"));
    if (!koe.open(QIODevice::WriteOnly))
        return kansio;
    koe.remove();
    return QStringLiteral("/proc");
}

} // namespace

TEST(Tiedostot, TallennettuJaUudelleenAvattuOnSama)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    for (const char* nimi : {"iltalaulu", "jaakko-kulta", "tuiki-tuiki-tahtonen"}) {
        std::unique_ptr<Dokumentti> alkuperäinen(Dokumentti::avaa(testikappale(nimi)));
        const QString polku = kansio.filePath(QString::fromUtf8(nimi) + QStringLiteral(" kopio.sarvut.json"));
        alkuperäinen->tallennaNimellä(polku);
        EXPECT_FALSE(alkuperäinen->onMuokattu());
        EXPECT_EQ(alkuperäinen->polku(), polku);
        std::unique_ptr<Dokumentti> avattu(Dokumentti::avaa(polku));
        EXPECT_EQ(avattu->arvo(), alkuperäinen->arvo()) << nimi;
    }
}

TEST(Tiedostot, UusiKappaleTallentuuJaAukeaa)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    std::unique_ptr<Dokumentti> uusi(Dokumentti::uusi());
    Kappale k = uusi->kappale();
    k.nimi = QStringLiteral("Hämärän laulu");
    uusi->asetaKappale(k);
    const QString polku = kansio.filePath(QStringLiteral("hämärän laulu.sarvut.json"));
    uusi->tallennaNimellä(polku);
    std::unique_ptr<Dokumentti> avattu(Dokumentti::avaa(polku));
    EXPECT_EQ(avattu->kappale(), k);
}

TEST(Tiedostot, KirjoituskelvotonKansioEiJataOsittaistaTiedostoa)
{
    QTemporaryDir juuri;
    const QString kansio = kirjoituskelvotonKansio(juuri);
    const QString polku = kansio + QStringLiteral("/laulu.sarvut.json");
    // The process list of /proc changes by itself; a folder of our own must not.
    const bool oma = kansio != QStringLiteral("/proc");
    const QStringList ennen = QDir(kansio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    try {
        kirjoitaTiedosto(polku, QByteArrayLiteral("{}\n"));
        FAIL() << "tallentui";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Kappaletta ei voitu tallentaa tiedostoon ”laulu.sarvut.json”."));
        ASSERT_TRUE(virhe.ohje());
        EXPECT_TRUE(virhe.ohje()->contains(kansio)) << virhe.ohje()->toStdString();
    }
    EXPECT_FALSE(QFile::exists(polku));
    if (oma) {
        EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), ennen);
    }
    QFile::setPermissions(juuri.filePath(QStringLiteral("lukittu")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Tiedostot, VanhaTiedostoSailyyKunTallennusEpaonnistuu)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    const QByteArray vanha = sisältö(testikappale("jaakko-kulta"));
    kirjoita(polku, vanha);

    std::unique_ptr<Dokumentti> dokumentti(Dokumentti::avaa(polku));
    Kappale k = dokumentti->kappale();
    k.tempo = std::numeric_limits<double>::infinity();
    dokumentti->asetaKappale(k);
    EXPECT_THROW(dokumentti->tallenna(), Syötevirhe);
    EXPECT_EQ(sisältö(polku), vanha);
    EXPECT_TRUE(dokumentti->onMuokattu());
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("laulu.sarvut.json")});

    // Nor does a folder that has gone away touch anything.
    EXPECT_THROW(kirjoitaTiedosto(kansio.filePath(QStringLiteral("ei/ole/laulu.sarvut.json")), vanha), Syötevirhe);
}

TEST(Tiedostot, LukuvirheetOvatSelkeita)
{
    QTemporaryDir kansio;
    // A file one byte past the limit (sparse: it takes no room on the disk).
    const QString suuri = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
    {
        QFile tiedosto(suuri);
        ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
        ASSERT_TRUE(tiedosto.resize(suurinKappaletiedosto + 1));
    }
    struct Tapaus {
        QString polku;
        const char* viesti;
    };
    const QList<Tapaus> tapaukset{
        {kansio.filePath(QStringLiteral("poissa.sarvut.json")), "Tiedostoa ”poissa.sarvut.json” ei löydy."},
        {kansio.path(), "ei voi avata, koska se ei ole tavallinen tiedosto."},
        {QStringLiteral("/dev/zero"), "Tiedostoa ”zero” ei voi avata, koska se ei ole tavallinen tiedosto."},
        {suuri, "Tiedosto ”suuri.sarvut.json” on liian suuri kappaleeksi."},
    };
    for (const Tapaus& t : tapaukset) {
        try {
            lueTiedosto(t.polku);
            ADD_FAILURE() << t.polku.toStdString();
        } catch (const Syötevirhe& virhe) {
            EXPECT_TRUE(virhe.viesti().endsWith(QString::fromUtf8(t.viesti))) << virhe.viesti().toStdString();
            EXPECT_TRUE(virhe.ohje());
        }
    }
}

// A save that the file size limit (ulimit -f) cuts short keeps the song file
// whole and the song changed, and tells the limit, not a full disk; Save As
// leaves no new file and the song where it was. Once the limit is gone, the
// save writes every edit.
TEST(Tiedostot, KokorajaEiRikoKappalettaJaKerrotaan)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    const QByteArray vanha = sisältö(testikappale("jaakko-kulta"));
    constexpr rlim_t raja = 1024;
    ASSERT_GT(vanha.size(), qsizetype(raja));
    kirjoita(polku, vanha);
    std::unique_ptr<Dokumentti> dokumentti(Dokumentti::avaa(polku));
    Kappale k = dokumentti->kappale();
    k.nimi += QStringLiteral(" muutettu");
    ASSERT_TRUE(dokumentti->asetaKappale(k));
    const QString uusi = kansio.filePath(QStringLiteral("uusi.sarvut.json"));
    const struct {
        const char* nimi;
        std::function<void()> tallenna;
        const char* tiedosto;
    } tapaukset[] = {
        {"save", [&] { dokumentti->tallenna(); }, "laulu.sarvut.json"},
        {"save as", [&] { dokumentti->tallennaNimellä(uusi); }, "uusi.sarvut.json"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const int tulos = kirjoitusrajalla(raja, [&] {
            try {
                t.tallenna();
                return 1;
            } catch (const Syötevirhe& virhe) {
                if (virhe.viesti() != QStringLiteral("Kappaletta ei voitu tallentaa tiedostoon ”%1”.").arg(QString::fromUtf8(t.tiedosto)))
                    return 2;
                if (virhe.ohje() != QString::fromUtf8(kokorajanOhje))
                    return 3;
                return dokumentti->onMuokattu() && dokumentti->polku() == polku ? 0 : 4;
            }
        });
        EXPECT_EQ(tulos, 0);
        EXPECT_EQ(sisältö(polku), vanha);
        EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("laulu.sarvut.json")});
    }

    dokumentti->tallenna();
    EXPECT_FALSE(dokumentti->onMuokattu());
    std::unique_ptr<Dokumentti> avattu(Dokumentti::avaa(polku));
    EXPECT_EQ(avattu->kappale(), k);
}

namespace {

// Makes `polku` refuse writes: read-only for a user, immutable for root,
// whom file rights do not stop. False where neither can be done.
bool kirjoitussuojaa(const QString& polku, bool päälle)
{
    if (::geteuid() != 0)
        return ::chmod(QFile::encodeName(polku).constData(), päälle ? 0444 : 0644) == 0;
    const int kuvaaja = ::open(QFile::encodeName(polku).constData(), O_RDONLY | O_CLOEXEC);
    if (kuvaaja < 0)
        return false;
    int liput = 0;
    bool onnistui = ::ioctl(kuvaaja, FS_IOC_GETFLAGS, &liput) == 0;
    liput = päälle ? liput | FS_IMMUTABLE_FL : liput & ~FS_IMMUTABLE_FL;
    onnistui = onnistui && ::ioctl(kuvaaja, FS_IOC_SETFLAGS, &liput) == 0;
    ::close(kuvaaja);
    return onnistui;
}

} // namespace

// What cannot be written is named: a read-only song itself, not its
// writable folder; and for a song behind a link, the folder the link leads
// to, not the link's own.
TEST(Tiedostot, KirjoitussuojattuNimetaan)
{
    QTemporaryDir juuri;
    const QString laulu = juuri.filePath(QStringLiteral("laulu.sarvut.json"));
    kirjoita(laulu, "{}\n");
    if (!kirjoitussuojaa(laulu, true))
        GTEST_SKIP() << "this file system cannot make a file read-only";
    try {
        kirjoitaTiedosto(laulu, QByteArrayLiteral("{\"uusi\": 1}\n"));
        ADD_FAILURE() << "tallentui";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Tiedosto %1 on kirjoitussuojattu. Tallenna kappale toiseen paikkaan komennolla Tallenna nimellä.")
                                    .arg(laulu));
    }
    ASSERT_TRUE(kirjoitussuojaa(laulu, false));
    EXPECT_EQ(sisältö(laulu), "{}\n");

    // The link stands in a folder that can be written; its song does not.
    const QString kohdekansio = kirjoituskelvotonKansio(juuri);
    const QString linkki = juuri.filePath(QStringLiteral("linkki.sarvut.json"));
    ASSERT_TRUE(QFile::link(kohdekansio + QStringLiteral("/kohde.sarvut.json"), linkki));
    try {
        kirjoitaTiedosto(linkki, QByteArrayLiteral("{}\n"));
        ADD_FAILURE() << "tallentui";
    } catch (const Syötevirhe& virhe) {
        ASSERT_TRUE(virhe.ohje());
        EXPECT_TRUE(virhe.ohje()->contains(kohdekansio)) << virhe.ohje()->toStdString();
        EXPECT_FALSE(virhe.ohje()->contains(juuri.path() + QStringLiteral(" ei"))) << virhe.ohje()->toStdString();
    }
    QFile::setPermissions(juuri.filePath(QStringLiteral("lukittu")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A song whose title holds "?" saved on a FAT stick: the folder is there and
// may be written, but the disk cannot store the character. The hint names it
// and offers Save As; the song stays changed in the window.
TEST(Tiedostot, NimenMerkkiJotaLevyEiTallennaKerrotaan)
{
    TyhjatAsetukset asetukset;
    const FatLevy levy(FatLevy::Tapa::fuse);
    if (!levy.syy().isEmpty())
        GTEST_SKIP() << levy.syy().toStdString();
    const QString polku = QDir(levy.polku()).filePath(QStringLiteral("Mikä laulu?.sarvut.json"));
    try {
        kirjoitaTiedosto(polku, "{}");
        FAIL() << "saved";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Kappaletta ei voitu tallentaa tiedostoon ”Mikä laulu?.sarvut.json”."));
        EXPECT_EQ(virhe.ohje(),
                  QStringLiteral("Levy, jolla kansio %1 on, ei voi tallentaa tiedoston nimeen merkkiä ”?”. Tallenna "
                                 "kappale nimellä, jossa merkkiä ei ole, komennolla Tallenna nimellä.")
                      .arg(QDir::toNativeSeparators(levy.polku())));
    }
    EXPECT_TRUE(QDir(levy.polku()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
