/*
 * Runs Tallennekansio against real temporary folders and reads the outcome back from the file
 * system. The tests cover making the folder with owner-only rights, refusing a link or a plain
 * file in its place, the default place under the user's cache, and the removal of old takes by
 * name and age. tee() makes the files for the removal test with a modification time set back.
 */
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/tallennekansio.h"
#include "tiedostotila.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A file with the given age in seconds.
void tee(const QString& polku, int ikä)
{
    QFile tiedosto(polku);
    // A failed ASSERT leaves only tee(), which must return void for it; the calling test goes on.
    ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
    tiedosto.write("x");
    tiedosto.flush(); // a later flush would set the time anew
    ASSERT_TRUE(tiedosto.setFileTime(QDateTime::currentDateTime().addSecs(-ikä), QFileDevice::FileModificationTime));
}

TEST(Tallennekansio, LuoYksityisenKansionJaKapeuttaaVanhanOikeudet)
{
    QTemporaryDir juuri;
    // luo() is given the parent and returns the folder it made below it; the levels missing from
    // the path are made too.
    const QString kansio = Tallennekansio::luo(juuri.filePath("valimuisti/Tessivo"));
    EXPECT_TRUE(kansio.startsWith(juuri.path()));
    EXPECT_EQ(tila(kansio), 0700u);

    // chmod() is not narrowed by the umask, so the folder really is open to everyone before the
    // second call.
    ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), 0777), 0);
    EXPECT_EQ(Tallennekansio::luo(juuri.filePath("valimuisti/Tessivo")), kansio);
    EXPECT_EQ(tila(kansio), 0700u);
}

TEST(Tallennekansio, EiKelpuutaLinkkiaEikaTiedostoa)
{
    QTemporaryDir juuri;
    QTemporaryDir muualla;
    // The link and the file both stand at "tallenteet", the name luo() wants for its folder. The
    // link leads to a real folder, so a check that followed it would be satisfied.
    ASSERT_TRUE(QDir().mkpath(juuri.filePath("linkki")));
    ASSERT_TRUE(QFile::link(muualla.path(), juuri.filePath("linkki/tallenteet")));
    ASSERT_TRUE(QDir().mkpath(juuri.filePath("tiedosto")));
    QFile tiedosto(juuri.filePath("tiedosto/tallenteet"));
    ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
    tiedosto.close();

    for (const char* nimi : {"linkki", "tiedosto"}) {
        SCOPED_TRACE(nimi);
        try {
            Tallennekansio::luo(juuri.filePath(nimi));
            ADD_FAILURE() << "kansio kelpasi";
        } catch (const Aanivirhe& virhe) {
            EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::mikrofoniaEiOle);
        }
    }
    // The link's target keeps its mode: nothing followed the link.
    ASSERT_TRUE(::chmod(QFile::encodeName(muualla.path()).constData(), 0755) == 0);
    // A temporary folder starts at 0700, the mode luo() sets, so a change made through the link
    // shows only against 0755.
    EXPECT_THROW(Tallennekansio::luo(juuri.filePath("linkki")), Aanivirhe);
    EXPECT_EQ(tila(muualla.path()), 0755u);
}

TEST(Tallennekansio, OletuskansioOnKayttajanValimuistissa)
{
    QTemporaryDir välimuisti;
    const QByteArray vanha = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(välimuisti.path()));
    const QString kansio = Tallennekansio::polku();
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the two are restored differently.
    if (vanha.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", vanha);

    EXPECT_TRUE(kansio.startsWith(välimuisti.path() + QLatin1Char('/'))) << qPrintable(kansio);
    EXPECT_EQ(tila(kansio), 0700u);
}

TEST(Tallennekansio, SiivousPoistaaVainVanhatTallenteetKansiosta)
{
    QTemporaryDir juuri;
    const QString kansio = Tallennekansio::luo(juuri.path());
    const auto polku = [&](const char* nimi) { return QDir(kansio).filePath(nimi); };
    QTemporaryDir muualla;
    // Both files are old and named like takes but lie outside the folder: one is reached through
    // the link made below, the other sits in the parent.
    tee(muualla.filePath("tallenne-KOHDE.caf"), 7200);
    tee(juuri.filePath("tallenne-VIEREINEN.caf"), 7200);

    struct Tapaus {
        const char* nimi;
        int ikä;
        bool säilyy;
    };
    // Against the limit of 3600 s, 3700 goes and 60 stays. The last three are old enough but fail
    // on the name: the prefix and the ending must match, and the ending's case counts.
    const Tapaus tapaukset[] = {
        {"tallenne-VANHA.caf", 7200, false},
        {"tallenne-JUURI-YLI.caf", 3700, false},
        {"tallenne-UUSI.caf", 60, true},
        {"tallenne-ISOT.CAF", 7200, true},
        {"tallenne-MUU.wav", 7200, true},
        {"muu-tiedosto.caf", 7200, true},
    };
    for (const Tapaus& tapaus : tapaukset)
        tee(polku(tapaus.nimi), tapaus.ikä);
    ASSERT_TRUE(QFile::link(muualla.filePath("tallenne-KOHDE.caf"), polku("tallenne-LINKKI.caf")));
    ASSERT_TRUE(QDir().mkpath(polku("tallenne-KANSIO.caf")));

    Tallennekansio::siivoaVanhat(kansio, 3600);

    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        EXPECT_EQ(QFileInfo::exists(polku(tapaus.nimi)), tapaus.säilyy);
    }
    EXPECT_TRUE(QFileInfo(polku("tallenne-LINKKI.caf")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(muualla.filePath("tallenne-KOHDE.caf")));
    EXPECT_TRUE(QFileInfo(polku("tallenne-KANSIO.caf")).isDir());
    EXPECT_TRUE(QFileInfo::exists(juuri.filePath("tallenne-VIEREINEN.caf")));

    // A folder that is not there is no failure.
    Tallennekansio::siivoaVanhat(juuri.filePath("puuttuu"), 0);
}

} // namespace
