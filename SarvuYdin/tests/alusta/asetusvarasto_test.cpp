/*
 * Exercises the settings store at two levels. The first tests read and write typed values through
 * the Asetus functions, which work on the process-wide store that asetaNykyinen sets. The rest
 * drive QSettingsAsetusvarasto on files in temporary folders: a change made with aseta or poista
 * reaches the file when synkronoi succeeds, and a second store opened on the same path shows what
 * really landed. Failures come back through synkronoi's result, the kirjoitusEpaonnistui signal
 * and lukuvirhe.
 */
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "kieli.h"
#include "kirjoitusraja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
enum class Tyyli { vapaa, laatikot };
// Matches exactly, case included; any other text gives nullopt, which makes Asetus::valinta fall
// back to its default.
std::optional<Tyyli> tyyliTekstista(const QString& t)
{
    if (t == QLatin1String("vapaa"))
        return Tyyli::vapaa;
    if (t == QLatin1String("laatikot"))
        return Tyyli::laatikot;
    return std::nullopt;
}
} // namespace

TEST(Asetukset, TyypitetytLuvutJaOletukset)
{
    TyhjatAsetukset asetukset;
    EXPECT_TRUE(Asetus::totuusarvo(QStringLiteral("sanat.tavutus"), true));
    Asetus::aseta(QStringLiteral("sanat.tavutus"), false);
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("sanat.tavutus"), true));
    // The store held false until now, so the true read next shows that this text replaced it.
    Asetus::aseta(QStringLiteral("sanat.tavutus"), QStringLiteral("kyllä"));
    EXPECT_TRUE(Asetus::totuusarvo(QStringLiteral("sanat.tavutus"), true));

    Asetus::aseta(QStringLiteral("tempo"), 120);
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo"), 100), 120);
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("tempo"), 0), 120);
    // 92.5 has no whole value, so kokonaisluku gives nullopt instead of rounding to 92 or 93.
    Asetus::aseta(QStringLiteral("tempo"), 92.5);
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("tempo")), std::nullopt);
    // Text that is no number yields the caller's default of 100, not the 120 or 92.5 stored
    // earlier.
    Asetus::aseta(QStringLiteral("tempo"), QStringLiteral("nopea"));
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo"), 100), 100);

    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::laatikot);
    Asetus::aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::vapaa);
    // The capital V makes tyyliTekstista return nullopt, so the default laatikot comes back
    // although a value is stored.
    Asetus::aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("Vapaa"));
    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::laatikot);
}

TEST(Asetukset, MuutoksestaIlmoitetaan)
{
    TyhjatAsetukset asetukset;
    // The spy has to be attached before the first change, as it records only signals sent after
    // that.
    QSignalSpy muutokset(&asetukset.varasto(), &Asetusvarasto::muuttui);
    Asetus::aseta(QStringLiteral("äänipalaute"), false);
    Asetus::poista(QStringLiteral("äänipalaute"));
    Asetus::poista(QStringLiteral("äänipalaute")); // nothing to remove, nothing to tell
    // One set and one real removal make two signals. This must be an ASSERT, since the next line
    // indexes into the list.
    ASSERT_EQ(muutokset.size(), 2);
    EXPECT_EQ(muutokset[0][0].toString(), QStringLiteral("äänipalaute"));
    EXPECT_FALSE(Asetus::onAsetettu(QStringLiteral("äänipalaute")));
}

TEST(Asetukset, TiedostoonTallentuvatArvotLuetaanTakaisin)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("asetukset.ini"));
    {
        auto varasto = std::make_shared<QSettingsAsetusvarasto>(polku);
        Asetusvarasto::asetaNykyinen(varasto);
        Asetus::aseta(QStringLiteral("tuloste.sanat"), false);
        Asetus::aseta(QStringLiteral("oletus.tahtilaji"), QStringLiteral("6/8"));
        // A list of one is the hard case: QSettings reads an INI value without a comma back as a
        // plain string, yet tekstilista must still return a list.
        Asetus::aseta(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("fi")});
        Asetus::aseta(QStringLiteral("tempo"), 88.5);
        // The second store is constructed before asetaNykyinen is called with it, so the values
        // must be on disk by now.
        varasto->synkronoi();
    }
    Asetusvarasto::asetaNykyinen(std::make_shared<QSettingsAsetusvarasto>(polku));
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("tuloste.sanat"), true));
    EXPECT_EQ(Asetus::teksti(QStringLiteral("oletus.tahtilaji")), QStringLiteral("6/8"));
    EXPECT_EQ(Asetus::tekstilista(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("fi")});
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo")), 88.5);
    EXPECT_TRUE(Asetusvarasto::nykyinen().avaimet().contains(QStringLiteral("tuloste.sanat")));
    // Puts a memory store in place, so that later tests do not work on a file whose folder goes
    // away with kansio.
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
}

// Settings that the disk cuts short leave the settings file as it was, and
// the store says so; the changes stay in the store and land once there is
// room. Qt's own writer would leave an empty or cut file and say nothing.
TEST(Asetukset, TaysiLevyJattaaAsetustiedostonJaKerrotaan)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("asetukset.ini"));
    {
        QSettingsAsetusvarasto varasto(polku);
        varasto.aseta(QStringLiteral("tempo"), 120);
        varasto.aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
        ASSERT_TRUE(varasto.synkronoi());
    }
    // Opens the file anew on each call. A missing file and an empty one both give an empty array,
    // so the ASSERT below rules out both.
    const auto sisältö = [&] {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vanha = sisältö();
    ASSERT_FALSE(vanha.isEmpty());
    const QString pitkä(8000, u'x');
    // The limit leaves room for the old contents plus 64 bytes, far too little for the 8000
    // characters of the long value. The body reports by number: 1 for a failure not told exactly
    // once, 2 for a changed file, 3 for a lost change, 4 for a second write that fails, 0 when all
    // holds.
    const int tulos = kirjoitusrajalla(rlim_t(vanha.size()) + 64, [&] {
        QSettingsAsetusvarasto varasto(polku);
        int kerrottu = 0;
        QObject::connect(&varasto, &Asetusvarasto::kirjoitusEpaonnistui,
                         [&](const QString& tiedosto, int numero, const QString&) {
                             // Adds one only when both the path and the error number fit: EFBIG
                             // comes from a file size limit, ENOSPC from a full disk. A signal
                             // with another error leaves the count at 0 and ends in result 1.
                             kerrottu += tiedosto == polku && (numero == EFBIG || numero == ENOSPC);
                         });
        varasto.aseta(QStringLiteral("tempo"), 90);
        varasto.aseta(QStringLiteral("pitkä"), pitkä);
        if (varasto.synkronoi() || kerrottu != 1)
            return 1;
        if (sisältö() != vanha)
            return 2;
        // The file still says 120 here; the store must answer with its own unsaved 90.
        if (varasto.arvo(QStringLiteral("tempo")) != QVariant(90))
            return 3;
        // No value is set again after the limit is lifted, so the next synkronoi has to write the
        // changes kept from the failed one.
        poistaKirjoitusraja();
        return varasto.synkronoi() ? 0 : 4;
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("asetukset.ini")});
    QSettingsAsetusvarasto luettu(polku);
    EXPECT_EQ(luettu.arvo(QStringLiteral("tempo")).toInt(), 90);
    EXPECT_EQ(luettu.arvo(QStringLiteral("pitkä")).toString(), pitkä);
    // The second store never set this key, so finding it shows that the late write kept what the
    // file already held.
    EXPECT_EQ(luettu.arvo(QStringLiteral("nuotit.tyyli")).toString(), QStringLiteral("vapaa"));
}

// Two runs that change different settings keep each other's: a write merges
// into the file as it stands, as QSettings did.
TEST(Asetukset, ToisenAjonMuutoksetSailyvat)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("asetukset.ini"));
    // Both stores are opened before either writes, so kaksi cannot know of tempo until its own
    // synkronoi meets the file.
    QSettingsAsetusvarasto yksi(polku);
    QSettingsAsetusvarasto kaksi(polku);
    yksi.aseta(QStringLiteral("tempo"), 120);
    ASSERT_TRUE(yksi.synkronoi());
    kaksi.aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
    // Removing a key that is not there must neither fail the write nor disturb yksi's tempo.
    kaksi.poista(QStringLiteral("ei.ole"));
    ASSERT_TRUE(kaksi.synkronoi());
    EXPECT_EQ(kaksi.arvo(QStringLiteral("tempo")).toInt(), 120);
    // A removal has to survive the merge as well: the file still holds tempo=120, which must not
    // come back.
    yksi.poista(QStringLiteral("tempo"));
    ASSERT_TRUE(yksi.synkronoi());
    EXPECT_FALSE(yksi.sisaltaa(QStringLiteral("tempo")));
    QSettingsAsetusvarasto luettu(polku);
    EXPECT_EQ(luettu.avaimet(), QStringList{QStringLiteral("nuotit.tyyli")});
}

// A settings file that QSettings cannot read whole (a line it does not take,
// a byte-order mark, a section left open) is no full disk: its readable
// values are used and told as a read failure; renewing it keeps the user's
// file aside byte for byte and writes a fresh one, so later changes last.
TEST(Asetukset, LukukelvotonTiedostoPannaanTalteenJaAsetuksetToimivat)
{
    // Each case keeps tempo=120 readable beside the part that QSettings rejects, so one set of
    // checks fits them all.
    const struct {
        const char* nimi;
        QByteArray sisältö;
    } tapaukset[] = {
        {"a # note", "# oma huomautus\n[General]\ntempo=120\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[General]\ntempo=120\n"},
        {"an open section", "[General\ntempo=120\n"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("Tessivo.conf"));
        {
            // The inner scope closes the file, which flushes it before the store opens the same
            // path.
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.sisältö);
        }
        QString talteen;
        {
            QSettingsAsetusvarasto varasto(polku);
            QSignalSpy kirjoitusvirheet(&varasto, &Asetusvarasto::kirjoitusEpaonnistui);
            // The checks below dereference this optional, so the test must stop here if it is
            // empty.
            ASSERT_TRUE(varasto.lukuvirhe());
            EXPECT_EQ(varasto.lukuvirhe()->tiedosto, polku);
            EXPECT_FALSE(varasto.lukuvirhe()->talletettu);
            EXPECT_EQ(varasto.arvo(QStringLiteral("tempo")).toInt(), 120) << "what could be read is used";
            ASSERT_TRUE(varasto.uudista());
            // After the renewal lukuvirhe stays set and now carries the path of the copy; it is
            // saved here because the store is gone when the copy is read.
            talteen = varasto.lukuvirhe()->talteen;
            EXPECT_TRUE(varasto.lukuvirhe()->talletettu);
            EXPECT_TRUE(QFileInfo(talteen).fileName().startsWith(QStringLiteral("Tessivo.conf.unreadable-")));
            varasto.aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
            EXPECT_TRUE(varasto.synkronoi());
            EXPECT_EQ(kirjoitusvirheet.count(), 0);
        }
        QFile kopio(talteen);
        ASSERT_TRUE(kopio.open(QIODevice::ReadOnly));
        EXPECT_EQ(kopio.readAll(), t.sisältö);
        QSettingsAsetusvarasto luettu(polku);
        EXPECT_FALSE(luettu.lukuvirhe());
        EXPECT_EQ(luettu.arvo(QStringLiteral("tempo")).toInt(), 120);
        EXPECT_EQ(luettu.arvo(QStringLiteral("nuotit.tyyli")).toString(), QStringLiteral("vapaa"));
        // Exactly two files, hidden ones counted: the renewed settings and a single copy. The
        // later synkronoi made no second copy.
        EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

// A change alone renews an unreadable file too, as another run may break it
// while this one runs.
TEST(Asetukset, MuutosUudistaaLukukelvottoman)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("Tessivo.conf"));
    // Opened while there is no file yet; the broken one appears afterwards, so it is synkronoi
    // that first runs into it.
    QSettingsAsetusvarasto varasto(polku);
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\ntempo=90\n# rikki\n");
    }
    varasto.aseta(QStringLiteral("midi.tila"), QStringLiteral("soinnut"));
    ASSERT_TRUE(varasto.synkronoi());
    ASSERT_TRUE(varasto.lukuvirhe());
    EXPECT_TRUE(QFile::exists(varasto.lukuvirhe()->talteen));
    QSettingsAsetusvarasto luettu(polku);
    // The 90 comes from the broken file, whose readable values are carried into the fresh one
    // along with the new change.
    EXPECT_EQ(luettu.arvo(QStringLiteral("tempo")).toInt(), 90);
    EXPECT_EQ(luettu.arvo(QStringLiteral("midi.tila")).toString(), QStringLiteral("soinnut"));
}

// A temporary folder that cannot be used is no reason to refuse the
// settings: they are written, and nothing is left behind.
TEST(Asetukset, KayttokelvotonValiaikaiskansioEiEstaTallennusta)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("Tessivo.conf"));
    const QByteArray vanha = qgetenv("TMPDIR");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // decides between restoring and unsetting.
    const bool oli = qEnvironmentVariableIsSet("TMPDIR");
    // Names a folder that is never created. kansio has to exist before this, as QTemporaryDir
    // itself picks its place by TMPDIR.
    qputenv("TMPDIR", QFile::encodeName(kansio.filePath(QStringLiteral("ei-ole"))));
    bool kirjoitettu = false;
    {
        QSettingsAsetusvarasto varasto(polku);
        varasto.aseta(QStringLiteral("tempo"), 77);
        kirjoitettu = varasto.synkronoi();
    }
    if (oli)
        qputenv("TMPDIR", vanha);
    else
        qunsetenv("TMPDIR");
    // Checked only after TMPDIR is restored, so the environment is back whatever the outcome.
    EXPECT_TRUE(kirjoitettu);
    EXPECT_EQ(QSettingsAsetusvarasto(polku).arvo(QStringLiteral("tempo")).toInt(), 77);
    // Lists folders and hidden entries too, so a leftover temporary file or a newly made ei-ole
    // would show.
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tessivo.conf")});
}
