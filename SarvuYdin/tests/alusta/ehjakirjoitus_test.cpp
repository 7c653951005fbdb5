#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "fatlevy.h"
#include "ilmannimetonta.h"
#include "kirjoitusraja.h"
#include "tiedostotila.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

#include <csignal>
#include <sys/stat.h>

namespace {

QByteArray sisältö(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ei tiedostoa)");
}

void kirjoita(const QString& polku, const QByteArray& tavut, mode_t tila = 0644)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(tavut), tavut.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(polku).constData(), tila), 0);
}

QStringList kaikki(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// A write that the disk cuts short, at its first byte or after some, leaves
// the old file byte for byte and its mode, or no file where there was none,
// and nothing beside it; the failure is told with the system's error.
TEST(Ehjakirjoitus, KatkennutKirjoitusJattaaVanhanTiedoston)
{
    const QByteArray uusi(7000, 'u');
    const struct {
        const char* nimi;
        rlim_t raja;
        bool vanha;
    } tapaukset[] = {
        {"the disk full at once", 0, true},
        {"room for a part", 4096, true},
        {"a new file, room for a part", 4096, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
        const QByteArray vanha = "{\"vanha\": true}\n";
        if (t.vanha)
            kirjoita(polku, vanha, 0640);
        const int tulos = kirjoitusrajalla(t.raja, [&] {
            const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(polku, uusi);
            if (!virhe)
                return 1;
            return virhe->numero == EFBIG && virhe->syy() == Ehjäkirjoitus::Syy::liianSuuri
                    && !virhe->järjestelmältä.isEmpty() ? 0 : 2;
        });
        EXPECT_EQ(tulos, 0);
        if (t.vanha) {
            EXPECT_EQ(sisältö(polku), vanha);
            EXPECT_EQ(tila(polku), 0640u);
            EXPECT_EQ(kaikki(kansio.path()), QStringList{QStringLiteral("laulu.sarvut.json")}) << "nothing left aside";
        } else {
            EXPECT_TRUE(kaikki(kansio.path()).isEmpty());
        }
        // Once there is room the same write lands whole.
        EXPECT_EQ(Ehjäkirjoitus::kirjoita(polku, uusi), std::nullopt);
        EXPECT_EQ(sisältö(polku), uusi);
    }
}

// The file keeps the old one's mode, or takes the asked one; a new file
// gets what the umask leaves of 0666.
TEST(Ehjakirjoitus, OikeudetSailyvatTaiAsetetaan)
{
    QTemporaryDir kansio;
    const QString vanha = kansio.filePath(QStringLiteral("vanha"));
    kirjoita(vanha, "a", 0604);
    ASSERT_EQ(Ehjäkirjoitus::kirjoita(vanha, "b"), std::nullopt);
    EXPECT_EQ(tila(vanha), 0604u);
    ASSERT_EQ(Ehjäkirjoitus::kirjoita(vanha, "c", {.oikeudet = 0600}), std::nullopt);
    EXPECT_EQ(tila(vanha), 0600u);

    const mode_t maski = ::umask(022);
    const QString uusi = kansio.filePath(QStringLiteral("uusi"));
    const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(uusi, "d");
    ::umask(maski);
    ASSERT_EQ(virhe, std::nullopt);
    EXPECT_EQ(tila(uusi), 0644u);
}

// A link at the name: a song behind a link is saved where the link leads and
// the link stays; a path that someone else could have put a link at has the
// link replaced, and what it led to stays as it was.
TEST(Ehjakirjoitus, LinkkiSeurataanTaiKorvataan)
{
    QTemporaryDir kansio;
    const QString kohde = kansio.filePath(QStringLiteral("kohde"));
    const QString linkki = kansio.filePath(QStringLiteral("linkki"));
    kirjoita(kohde, "kohde", 0640);
    ASSERT_TRUE(QFile::link(kohde, linkki));

    ASSERT_EQ(Ehjäkirjoitus::kirjoita(linkki, "seurattu"), std::nullopt);
    EXPECT_EQ(sisältö(kohde), "seurattu");
    EXPECT_TRUE(QFileInfo(linkki).isSymLink());
    EXPECT_EQ(tila(kohde), 0640u);

    ASSERT_EQ(Ehjäkirjoitus::kirjoita(linkki, "korvattu", {.seuraaLinkkiä = false, .oikeudet = 0600}), std::nullopt);
    EXPECT_FALSE(QFileInfo(linkki).isSymLink());
    EXPECT_EQ(sisältö(linkki), "korvattu");
    EXPECT_EQ(sisältö(kohde), "seurattu");

    // A link that leads nowhere yet makes its target.
    const QString tyhjä = kansio.filePath(QStringLiteral("tyhjä"));
    ASSERT_TRUE(QFile::link(kansio.filePath(QStringLiteral("tuleva")), tyhjä));
    ASSERT_EQ(Ehjäkirjoitus::kirjoita(tyhjä, "tuleva"), std::nullopt);
    EXPECT_EQ(sisältö(kansio.filePath(QStringLiteral("tuleva"))), "tuleva");
    EXPECT_TRUE(QFileInfo(tyhjä).isSymLink());
}

// What is in the way is told apart, and nothing is written.
TEST(Ehjakirjoitus, EsteetTunnistetaan)
{
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("tiedosto"));
    kirjoita(tiedosto, "x");
    const QString vainLuku = kansio.filePath(QStringLiteral("vain-luku"));
    kirjoita(vainLuku, "vanha", 0444);
    const struct {
        const char* nimi;
        QString polku;
        Ehjäkirjoitus::Syy syy;
    } tapaukset[] = {
        {"no such folder", kansio.filePath(QStringLiteral("ei/ole")), Ehjäkirjoitus::Syy::eiKansiota},
        {"a file in the folder's place", tiedosto + QStringLiteral("/uusi"), Ehjäkirjoitus::Syy::eiKansiota},
        {"a folder in the file's place", kansio.path(), Ehjäkirjoitus::Syy::kansioPaikalla},
        {"a read-only file", vainLuku, Ehjäkirjoitus::Syy::eiOikeutta},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.syy == Ehjäkirjoitus::Syy::eiOikeutta && ::geteuid() == 0)
            continue; // file rights do not stop root
        const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(t.polku, "uusi");
        ASSERT_TRUE(virhe);
        EXPECT_EQ(virhe->syy(), t.syy) << virhe->järjestelmältä.toStdString();
    }
    EXPECT_EQ(sisältö(vainLuku), "vanha");
    EXPECT_EQ(kaikki(kansio.path()), (QStringList{QStringLiteral("tiedosto"), QStringLiteral("vain-luku")}));
}

namespace {

QStringList piilotetut(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^\\.")));
}

enum class Väliaikainen { nimetön, nimetty };

// Runs a save of `tavut` at `polku` in a child that the kernel kills with
// SIGKILL once `raja` bytes of the temporary file are written: a save killed
// in the middle. The signal that the limit raises kills the child at once,
// so the kill lands mid-write on any machine. True when it died so.
bool tapaKesken(const QString& polku, const QByteArray& tavut, rlim_t raja, Väliaikainen väliaikainen)
{
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
        if (väliaikainen == Väliaikainen::nimetty && !ilmanNimetöntä())
            ::_exit(3);
        std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = raja;
        ::setrlimit(RLIMIT_FSIZE, &r);
        Ehjäkirjoitus::kirjoita(polku, tavut);
        ::_exit(0);
    }
    int tila = 0;
    while (lapsi > 0 && ::waitpid(lapsi, &tila, 0) < 0)
        if (errno != EINTR)
            return false;
    return lapsi > 0 && WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL;
}

// Whether a child can be given a file system without unnamed files here.
bool nimetönEstettävissä()
{
    const pid_t lapsi = ::fork();
    if (lapsi == 0)
        ::_exit(ilmanNimetöntä() ? 0 : 1);
    int tila = 0;
    while (lapsi > 0 && ::waitpid(lapsi, &tila, 0) < 0)
        if (errno != EINTR)
            return false;
    return lapsi > 0 && WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
}

} // namespace

// Saves of a large file killed in the middle of writing leave nothing once
// the file is saved again: with an unnamed temporary file nothing was ever
// there; with named ones (a file system without unnamed files) the next save
// of the same file clears what the dead saves left. Another file's
// leftovers are not this save's business.
TEST(Ehjakirjoitus, TapettujenTallennustenJaanteetEivatJaa)
{
    const QByteArray iso(10 * 1024 * 1024, 'x');
    for (const Väliaikainen väliaikainen : {Väliaikainen::nimetön, Väliaikainen::nimetty}) {
        SCOPED_TRACE(väliaikainen == Väliaikainen::nimetön ? "unnamed" : "named");
        if (väliaikainen == Väliaikainen::nimetty && !nimetönEstettävissä()) {
            std::cout << "Not tried: this kernel takes no seccomp filter\n";
            continue;
        }
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
        const QString toinen = kansio.filePath(QStringLiteral("toinen.sarvut.json"));
        kirjoita(polku, "vanha");
        ASSERT_TRUE(tapaKesken(toinen, iso, 1024 * 1024, väliaikainen));
        // Each killed save is a save too: it clears what the one before it left.
        for (int kerta = 0; kerta < 5; ++kerta) {
            ASSERT_TRUE(tapaKesken(polku, iso, rlim_t(2 + kerta) * 1024 * 1024, väliaikainen));
            EXPECT_EQ(piilotetut(kansio.path()).size(), väliaikainen == Väliaikainen::nimetön ? 0 : 2)
                << piilotetut(kansio.path()).join(u' ').toStdString();
        }
        EXPECT_EQ(sisältö(polku), "vanha");

        ASSERT_EQ(Ehjäkirjoitus::kirjoita(polku, "uusi"), std::nullopt);
        EXPECT_EQ(sisältö(polku), "uusi");
        EXPECT_EQ(piilotetut(kansio.path()).size(), väliaikainen == Väliaikainen::nimetön ? 0 : 1)
            << "only the other file's leftover stays";
        ASSERT_EQ(Ehjäkirjoitus::kirjoita(toinen, "toinen"), std::nullopt);
        EXPECT_EQ(kaikki(kansio.path()), (QStringList{QStringLiteral("laulu.sarvut.json"), QStringLiteral("toinen.sarvut.json")}));
    }
}

// The temporary file of a save still under way, in another process, is
// never taken for a dead one: a save of the same file beside it leaves it,
// and only once that writer is gone does the next save clear it.
TEST(Ehjakirjoitus, ElavanKirjoittajanTiedostoaEiPoisteta)
{
    if (!nimetönEstettävissä())
        GTEST_SKIP() << "this kernel takes no seccomp filter";
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    int putki[2];
    ASSERT_EQ(::pipe(putki), 0);
    static int kerro = -1;
    kerro = putki[1];
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
        ::close(putki[0]);
        if (!ilmanNimetöntä())
            ::_exit(3);
        // At the limit the writer stops in the middle of its file and waits there.
        std::signal(SIGXFSZ, [](int) {
            const char merkki = 'k';
            [[maybe_unused]] const auto kirjoitettu = ::write(kerro, &merkki, 1);
            for (;;)
                ::pause();
        });
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &r);
        Ehjäkirjoitus::kirjoita(polku, QByteArray(1024 * 1024, 'x'));
        ::_exit(0);
    }
    ASSERT_GT(lapsi, 0);
    ::close(putki[1]);
    char merkki = 0;
    const bool kesken = ::read(putki[0], &merkki, 1) == 1;
    ::close(putki[0]);
    if (kesken) {
        const QStringList jäänne = piilotetut(kansio.path());
        EXPECT_EQ(jäänne.size(), 1);
        EXPECT_EQ(Ehjäkirjoitus::kirjoita(polku, "tämä"), std::nullopt);
        EXPECT_EQ(piilotetut(kansio.path()), jäänne) << "the live writer's file stays";
    }
    ::kill(lapsi, SIGKILL);
    int tila = 0;
    while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(kesken) << "the writer did not stop at its limit";
    EXPECT_EQ(Ehjäkirjoitus::kirjoita(polku, "seuraava"), std::nullopt);
    EXPECT_EQ(sisältö(polku), "seuraava");
    EXPECT_TRUE(piilotetut(kansio.path()).isEmpty());
}

// On a FAT stick, which keeps no modes (through FUSE it has no chmod at all;
// the kernel's vfat refuses modes outside its mount's masks), a song is saved
// over itself again and again, private files (recovery copies, thumbnails)
// too, and a killed save leaves nothing after the next one.
TEST(Ehjakirjoitus, FatLevylleTallennetaanToistuvasti)
{
    QStringList puuttuvat;
    for (const FatLevy::Tapa tapa : {FatLevy::Tapa::fuse, FatLevy::Tapa::ydin}) {
        SCOPED_TRACE(tapa == FatLevy::Tapa::fuse ? "fusefat" : "vfat");
        const FatLevy levy(tapa);
        if (!levy.syy().isEmpty()) {
            std::cout << "Not tried: " << levy.syy().toStdString() << '\n';
            puuttuvat.append(levy.syy());
            continue;
        }
        const QString laulu = levy.polku() + QStringLiteral("/laulu.sarvut.json");
        const QString kopio = levy.polku() + QStringLiteral("/kopio.json");
        for (int kerta = 0; kerta < 3; ++kerta) {
            const QByteArray tavut = "tallennus " + QByteArray::number(kerta);
            const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(laulu, tavut);
            ASSERT_EQ(virhe, std::nullopt) << virhe->järjestelmältä.toStdString();
            EXPECT_EQ(sisältö(laulu), tavut);
            const std::optional<Ehjäkirjoitus::Virhe> yksityinen =
                Ehjäkirjoitus::kirjoita(kopio, tavut, {.seuraaLinkkiä = false, .oikeudet = 0600});
            ASSERT_EQ(yksityinen, std::nullopt) << yksityinen->järjestelmältä.toStdString();
            EXPECT_EQ(sisältö(kopio), tavut);
        }
        const QByteArray iso(4 * 1024 * 1024, 'x');
        for (int kerta = 0; kerta < 2; ++kerta)
            ASSERT_TRUE(tapaKesken(laulu, iso, 1024 * 1024, Väliaikainen::nimetön));
        EXPECT_EQ(sisältö(laulu), "tallennus 2");
        ASSERT_EQ(Ehjäkirjoitus::kirjoita(laulu, "viimeinen"), std::nullopt);
        EXPECT_EQ(sisältö(laulu), "viimeinen");
        EXPECT_EQ(kaikki(levy.polku()), (QStringList{QStringLiteral("kopio.json"), QStringLiteral("laulu.sarvut.json")}));
    }
    if (puuttuvat.size() == 2)
        GTEST_SKIP() << puuttuvat.join(QStringLiteral("; ")).toStdString();
}

// A title may hold "?", "*" or a quote, and the song's file keeps it; a FAT
// stick cannot store such a name. The save is refused as that, naming the
// character, with the old file as it was and nothing left beside it; the
// same name saves where the file system takes it.
TEST(Ehjakirjoitus, NimenMerkkiJotaLevyEiTallenna)
{
    QTemporaryDir tavallinen;
    const FatLevy levy(FatLevy::Tapa::fuse);
    const struct {
        const char* nimi;
        const char* merkki;
    } tapaukset[] = {
        {"Mikä laulu?.sarvut.json", "?"},
        {"\"Tähti\" ja kuu.sarvut.json", "\""},
        {"Kuu*2.sarvut.json", "*"},
        {"Pilkku, piste ja puolipiste; ok.sarvut.json", nullptr},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString nimi = QString::fromUtf8(t.nimi);
        ASSERT_EQ(Ehjäkirjoitus::kirjoita(QDir(tavallinen.path()).filePath(nimi), "laulu"), std::nullopt);
        EXPECT_EQ(sisältö(QDir(tavallinen.path()).filePath(nimi)), "laulu");
        if (!levy.syy().isEmpty())
            continue;
        const QString polku = QDir(levy.polku()).filePath(nimi);
        const std::optional<Ehjäkirjoitus::Virhe> virhe = Ehjäkirjoitus::kirjoita(polku, "laulu");
        if (!t.merkki) {
            EXPECT_EQ(virhe, std::nullopt);
            continue;
        }
        ASSERT_NE(virhe, std::nullopt);
        EXPECT_EQ(virhe->merkki, QString::fromUtf8(t.merkki));
        EXPECT_EQ(virhe->syy(), Ehjäkirjoitus::Syy::merkkiEiKäy);
        EXPECT_EQ(virhe->tiedosto, polku);
    }
    if (!levy.syy().isEmpty())
        GTEST_SKIP() << levy.syy().toStdString();
    EXPECT_EQ(kaikki(levy.polku()), QStringList{QStringLiteral("Pilkku, piste ja puolipiste; ok.sarvut.json")})
        << "no probe or temporary file left";
}
