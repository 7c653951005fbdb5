// Defaults an administrator sets for the whole machine (a settings file in
// XDG_CONFIG_DIRS) against each user's own settings: a new user starts at
// the basic feature level whatever the machine-wide file holds, and the
// user's own choice of language, the system language included, holds over a
// machine-wide one. Each case runs this program again as a Tessivo of its
// own, with real settings files in folders of the test's own.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/sovelluskieli.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "odotus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

const char* lapsenMuuttuja = "TESSIVO_YLLAPITAJALAPSI";

// The machine's and the user's settings folders of one case.
class Kone {
public:
    Kone()
    {
        EXPECT_TRUE(m_kansio.isValid());
        QDir(m_kansio.path()).mkpath(QStringLiteral("kone/Tessivo"));
        QDir(m_kansio.path()).mkpath(QStringLiteral("koti"));
    }
    enum Tiedosto { koneen, omat };
    // Writes the machine-wide file as an administrator would, by hand, or
    // the user's own as an earlier Tessivo left it.
    void kirjoita(Tiedosto tiedosto, const QByteArray& rivit)
    {
        QDir(m_kansio.path()).mkpath(QStringLiteral("koti/Tessivo"));
        QFile f(m_kansio.filePath(tiedosto == koneen ? QStringLiteral("kone/Tessivo/Tessivo.conf")
                                                     : QStringLiteral("koti/Tessivo/Tessivo.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + rivit);
    }
    // One start of the program with these folders; what the child printed.
    QByteArray käynnistä(const QString& tehtävä)
    {
        QProcess p;
        QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
        ympäristö.insert(QString::fromLatin1(lapsenMuuttuja), tehtävä);
        ympäristö.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_kansio.filePath(QStringLiteral("kone")));
        ympäristö.insert(QStringLiteral("XDG_CONFIG_HOME"), m_kansio.filePath(QStringLiteral("koti")));
        ympäristö.insert(QStringLiteral("XDG_STATE_HOME"), m_kansio.filePath(QStringLiteral("tila")));
        ympäristö.insert(QStringLiteral("TESSIVO_TESTIN_TILA"), QStringLiteral("1"));
        ympäristö.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ympäristö.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_GB"));
        ympäristö.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
        ympäristö.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
        p.setProcessEnvironment(ympäristö);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Yllapitaja.Lapsi")});
        EXPECT_TRUE(p.waitForFinished(Odotus::raja));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        return p.readAllStandardOutput();
    }
    // The user's own settings file as the program left it.
    QVariant oma(const QString& avain) const { return omaTiedosto().value(avain); }
    bool onOma(const QString& avain) const { return omaTiedosto().contains(avain); }

private:
    QSettings omaTiedosto() const
    {
        return QSettings(m_kansio.filePath(QStringLiteral("koti/Tessivo/Tessivo.conf")), QSettings::IniFormat);
    }

public:

private:
    QTemporaryDir m_kansio;
};

// The result a child prints between these, so other output is no matter.
QString tulos(const QByteArray& tuloste)
{
    const qsizetype alku = tuloste.indexOf("<<");
    const qsizetype loppu = tuloste.indexOf(">>", alku);
    return alku < 0 || loppu < 0 ? QString() : QString::fromUtf8(tuloste.mid(alku + 2, loppu - alku - 2));
}

} // namespace

// The child's part; on its own it does nothing. It uses the real settings
// store, the files of the folders its parent gave.
TEST(Yllapitaja, Lapsi)
{
    const QString tehtävä = qEnvironmentVariable(lapsenMuuttuja);
    if (tehtävä.isEmpty())
        GTEST_SKIP() << "runs only as the child of the tests below";
    auto varasto = std::make_shared<QSettingsAsetusvarasto>();
    Asetusvarasto::asetaNykyinen(varasto);
    QString vastaus;
    if (tehtävä == u"käynnistä") {
        TessivoApp app;
        ASSERT_TRUE(app.käynnistä({}));
        vastaus = Asetus::teksti(ominaisuustasonAvain).value_or(QString());
    } else if (tehtävä == u"järjestelmä") {
        tallenna(Sovelluskieli::järjestelmä);
    } else if (tehtävä == u"englanti") {
        tallenna(Sovelluskieli::englanti);
    }
    vastaus += u'|' + raakaArvo(lueSovelluskieli()) + u'|' + käynnistyskieli();
    varasto->synkronoi();
    const QByteArray rivi = "<<" + vastaus.toUtf8() + ">>\n";
    std::fwrite(rivi.constData(), 1, size_t(rivi.size()), stdout);
    std::fflush(stdout);
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
}

// A machine-wide tempo is the administrator's default, not the user's use
// of the program: the first start settles the basic level and stores it in
// the user's own file. The user's own earlier use still counts, and an
// administrator may preset the level itself.
TEST(Yllapitaja, KoneenOletuksetEivatOleKayttajanKayttoa)
{
    const struct {
        const char* nimi;
        QByteArray koneen;
        QByteArray omat;
        const char* taso;
    } tapaukset[] = {
        {"koneen tempo", "tempo=120\nnauhoitus.metronomi=false\n", {}, "perus"},
        {"oma tempo", "tempo=120\n", "tempo=90\n", "kaikki"},
        {"koneen taso", "tempo=120\nominaisuudet.taso=kaikki\n", {}, "kaikki"},
        {"ei mitään", {}, {}, "perus"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kone kone;
        kone.kirjoita(Kone::koneen, t.koneen);
        if (!t.omat.isEmpty())
            kone.kirjoita(Kone::omat, t.omat);
        EXPECT_EQ(tulos(kone.käynnistä(QStringLiteral("käynnistä"))).section(u'|', 0, 0), QString::fromUtf8(t.taso));
        if (!t.koneen.contains("ominaisuudet.taso")) {
            EXPECT_EQ(kone.oma(ominaisuustasonAvain), QString::fromUtf8(t.taso)) << "stored in the user's own file";
        }
        EXPECT_EQ(kone.oma(QStringLiteral("tempo")).isValid(), !t.omat.isEmpty())
            << "the machine's default stays the machine's";
    }
}

// The user's choice of language holds over a machine-wide one, the system
// language included; without a choice the machine's language serves. The
// system here speaks English.
TEST(Yllapitaja, KayttajanKieliPateeKoneenKielenSijaan)
{
    Kone kone;
    kone.kirjoita(Kone::koneen, "AppleLanguages=fi\n");
    EXPECT_EQ(tulos(kone.käynnistä(QStringLiteral("lue"))), QStringLiteral("|suomi|fi"));
    EXPECT_EQ(tulos(kone.käynnistä(QStringLiteral("englanti"))), QStringLiteral("|englanti|en"));
    EXPECT_EQ(tulos(kone.käynnistä(QStringLiteral("järjestelmä"))), QStringLiteral("|järjestelmä|en"));
    // The next start still follows the system, not the machine's Finnish.
    EXPECT_EQ(tulos(kone.käynnistä(QStringLiteral("lue"))), QStringLiteral("|järjestelmä|en"));
    EXPECT_TRUE(kone.onOma(sovelluskielenAvain));
}
