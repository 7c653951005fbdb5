/*
 * Checks, on real folders in a temporary directory, how a folder meant for one user alone is made,
 * accepted or refused. luo takes a missing path or a folder that is already private and gives no
 * value for the rest; luoOmaksi also closes the user's own folder that was open, and tells by its
 * Tila what it met. väliaikainen puts such a folder under TMPDIR. The cases first place something
 * at a path, then call, then look at what is there, since a refusal must leave it unchanged.
 */
#include "SarvuYdin/alusta/yksityiskansio.h"
#include "tiedostotila.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a folder with exactly the given mode. The umask can take bits away from the mode given to
// mkdir, so chmod sets it afterwards. A failed ASSERT leaves this helper only; the calling test
// goes on.
void teeKansio(const QString& polku, mode_t oikeudet)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(polku).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(polku).constData(), oikeudet), 0);
}

} // namespace

TEST(Yksityiskansio, VainKayttajanOmaSuljettuKansioKelpaa)
{
    QTemporaryDir juuri;
    // The name of a case is also its file name below the temporary folder, so the names must
    // differ and hold no slash.
    const auto polku = [&](const char* nimi) { return juuri.filePath(QString::fromUtf8(nimi)); };

    SCOPED_TRACE("a missing folder is made 0700");
    EXPECT_EQ(Yksityiskansio::luo(polku("uusi")), polku("uusi"));
    EXPECT_EQ(tila(polku("uusi")), 0700u);
    EXPECT_EQ(Yksityiskansio::luo(polku("uusi")), polku("uusi")) << "and taken again";

    struct Tapaus {
        const char* nimi;
        std::function<void(const QString&)> tee;
    } hylätyt[] = {
        {"open to others", [](const QString& p) { teeKansio(p, 0777); }},
        {"readable by the group", [](const QString& p) { teeKansio(p, 0750); }},
        {"a file", [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"a link to a private folder", [&](const QString& p) { QFile::link(polku("uusi"), p); }},
        {"a dangling link", [&](const QString& p) { QFile::link(polku("ei-ole"), p); }},
    };
    for (const Tapaus& t : hylätyt) {
        SCOPED_TRACE(t.nimi);
        const QString p = polku(t.nimi);
        t.tee(p);
        // Read before the call, so that a refusal that still changed something is noticed: a
        // folder made 0750 must stay 0750 and not be tightened by luo.
        const mode_t ennen = tila(p);
        EXPECT_FALSE(Yksityiskansio::onYksityinen(p));
        EXPECT_EQ(Yksityiskansio::luo(p), std::nullopt);
        EXPECT_EQ(tila(p), ennen) << "left as it was";
    }
    EXPECT_FALSE(QFileInfo::exists(polku("ei-ole"))) << "a link is never followed to make its target";

    // Another user's folder: only root can make one to try.
    if (::geteuid() == 0) {
        SCOPED_TRACE("another user's folder");
        const QString p = polku("vieras");
        // The mode is the one that would be accepted, which leaves the owner as the reason for the
        // refusal.
        teeKansio(p, 0700);
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
        EXPECT_EQ(Yksityiskansio::luo(p), std::nullopt);
    }
}

TEST(Yksityiskansio, ViimeinenVaraOnKayttajanNimellaValiaikaiskansiossa)
{
    QTemporaryDir väliaikainen;
    // An unset variable and an empty one are different states, and qgetenv gives an empty array
    // for both, so an unset one is kept as nullopt.
    const std::optional<QByteArray> vanha =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    // The environment belongs to the whole process. The checks that follow are EXPECTs, which do
    // not leave the test, so the last line is reached and puts the old value back.
    qputenv("TMPDIR", QFile::encodeName(väliaikainen.path()));
    // The effective user id is part of the name, so users who share one temporary folder do not
    // meet at the same path.
    const QString odotettu = QDir(väliaikainen.path()).filePath(QStringLiteral("tessivo-%1").arg(::geteuid()));
    EXPECT_EQ(Yksityiskansio::väliaikainen(), odotettu);
    // Someone else's name in its place (here: opened to all) is refused.
    ::chmod(QFile::encodeName(odotettu).constData(), 0777);
    // The call above made this folder, and it still belongs to the user. Even so it is refused
    // once open, as luo does, and not closed again as luoOmaksi would.
    EXPECT_EQ(Yksityiskansio::väliaikainen(), std::nullopt);
    vanha ? qputenv("TMPDIR", *vanha) : qunsetenv("TMPDIR");
}

// In the user's own tree a folder of their own that a chmod -R opened is
// made private again; what is not theirs, or not a folder, is left as it is.
TEST(Yksityiskansio, OmaAvattuKansioSuljetaanUudelleen)
{
    using Tila = Yksityiskansio::Tila;
    QTemporaryDir juuri;
    const auto polku = [&](const char* nimi) { return juuri.filePath(QString::fromUtf8(nimi)); };
    teeKansio(polku("yksityinen"), 0700);
    const struct {
        const char* nimi;
        std::function<void(const QString&)> tee;
        Tila odotettu;
        std::optional<mode_t> oikeudetSitten; // none: left as made
    } tapaukset[] = {
        {"missing", [](const QString&) {}, Tila::yksityinen, 0700},
        {"0755", [](const QString& p) { teeKansio(p, 0755); }, Tila::yksityinen, 0700},
        {"0777 with the sticky bit", [](const QString& p) { teeKansio(p, 01777); }, Tila::yksityinen, 0700},
        {"0700", [](const QString& p) { teeKansio(p, 0700); }, Tila::yksityinen, 0700},
        {"a file", [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, Tila::eiKansio,
         std::nullopt},
        {"a link to a private folder", [&](const QString& p) { QFile::link(polku("yksityinen"), p); }, Tila::linkki,
         std::nullopt},
        {"a link to a folder open to others", [&](const QString& p) {
             // The link's target is made open, so that the check after the loop can tell whether
             // closing the link had reached through to it.
             teeKansio(polku("avoin"), 0755);
             QFile::link(polku("avoin"), p);
         }, Tila::linkki, std::nullopt},
        {"a dangling link", [&](const QString& p) { QFile::link(polku("ei-ole"), p); }, Tila::linkki, std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString p = polku(t.nimi);
        t.tee(p);
        const mode_t ennen = tila(p);
        EXPECT_EQ(Yksityiskansio::luoOmaksi(p), t.odotettu);
        // Where the table gives a mode, that is expected: 0755 becomes 0700. Otherwise the mode
        // read before the call must remain. The missing path has no mode before, and its row gives
        // one.
        EXPECT_EQ(tila(p), t.oikeudetSitten.value_or(ennen));
    }
    EXPECT_EQ(tila(polku("avoin")), 0755u) << "a link is never followed to change its target";
    EXPECT_FALSE(QFileInfo::exists(polku("ei-ole")));
}

// Another user's folder, open to others, stays theirs and open.
TEST(Yksityiskansio, ToisenKansioJaaToiselle)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir juuri;
    const QString p = juuri.filePath(QStringLiteral("toisen"));
    teeKansio(p, 0755);
    ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
    // Root could change the mode of this folder, so it stays open because its owner was looked at,
    // not because a system call failed.
    EXPECT_EQ(Yksityiskansio::luoOmaksi(p), Yksityiskansio::Tila::toisen);
    EXPECT_EQ(tila(p), 0755u);
}
