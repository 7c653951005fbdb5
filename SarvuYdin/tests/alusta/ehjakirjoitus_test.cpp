#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "kirjoitusraja.h"
#include "tiedostotila.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
