#include "SarvuYdin/alusta/asetusvarasto.h"
#include "kieli.h"
#include "kirjoitusraja.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
enum class Tyyli { vapaa, laatikot };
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
    Asetus::aseta(QStringLiteral("sanat.tavutus"), QStringLiteral("kyllä"));
    EXPECT_TRUE(Asetus::totuusarvo(QStringLiteral("sanat.tavutus"), true));

    Asetus::aseta(QStringLiteral("tempo"), 120);
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo"), 100), 120);
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("tempo"), 0), 120);
    Asetus::aseta(QStringLiteral("tempo"), 92.5);
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("tempo")), std::nullopt);
    Asetus::aseta(QStringLiteral("tempo"), QStringLiteral("nopea"));
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo"), 100), 100);

    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::laatikot);
    Asetus::aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::vapaa);
    Asetus::aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("Vapaa"));
    EXPECT_EQ(Asetus::valinta(QStringLiteral("nuotit.tyyli"), Tyyli::laatikot, tyyliTekstista), Tyyli::laatikot);
}

TEST(Asetukset, MuutoksestaIlmoitetaan)
{
    TyhjatAsetukset asetukset;
    QSignalSpy muutokset(&asetukset.varasto(), &Asetusvarasto::muuttui);
    Asetus::aseta(QStringLiteral("äänipalaute"), false);
    Asetus::poista(QStringLiteral("äänipalaute"));
    Asetus::poista(QStringLiteral("äänipalaute")); // nothing to remove, nothing to tell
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
        Asetus::aseta(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("fi")});
        Asetus::aseta(QStringLiteral("tempo"), 88.5);
        varasto->synkronoi();
    }
    Asetusvarasto::asetaNykyinen(std::make_shared<QSettingsAsetusvarasto>(polku));
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("tuloste.sanat"), true));
    EXPECT_EQ(Asetus::teksti(QStringLiteral("oletus.tahtilaji")), QStringLiteral("6/8"));
    EXPECT_EQ(Asetus::tekstilista(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("fi")});
    EXPECT_EQ(Asetus::luku(QStringLiteral("tempo")), 88.5);
    EXPECT_TRUE(Asetusvarasto::nykyinen().avaimet().contains(QStringLiteral("tuloste.sanat")));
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
    const auto sisältö = [&] {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vanha = sisältö();
    ASSERT_FALSE(vanha.isEmpty());
    const QString pitkä(8000, u'x');
    const int tulos = kirjoitusrajalla(rlim_t(vanha.size()) + 64, [&] {
        QSettingsAsetusvarasto varasto(polku);
        int kerrottu = 0;
        QObject::connect(&varasto, &Asetusvarasto::kirjoitusEpaonnistui,
                         [&](const QString& tiedosto, int numero, const QString&) {
                             kerrottu += tiedosto == polku && (numero == EFBIG || numero == ENOSPC);
                         });
        varasto.aseta(QStringLiteral("tempo"), 90);
        varasto.aseta(QStringLiteral("pitkä"), pitkä);
        if (varasto.synkronoi() || kerrottu != 1)
            return 1;
        if (sisältö() != vanha)
            return 2;
        if (varasto.arvo(QStringLiteral("tempo")) != QVariant(90))
            return 3;
        poistaKirjoitusraja();
        return varasto.synkronoi() ? 0 : 4;
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("asetukset.ini")});
    QSettingsAsetusvarasto luettu(polku);
    EXPECT_EQ(luettu.arvo(QStringLiteral("tempo")).toInt(), 90);
    EXPECT_EQ(luettu.arvo(QStringLiteral("pitkä")).toString(), pitkä);
    EXPECT_EQ(luettu.arvo(QStringLiteral("nuotit.tyyli")).toString(), QStringLiteral("vapaa"));
}

// Two runs that change different settings keep each other's: a write merges
// into the file as it stands, as QSettings did.
TEST(Asetukset, ToisenAjonMuutoksetSailyvat)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("asetukset.ini"));
    QSettingsAsetusvarasto yksi(polku);
    QSettingsAsetusvarasto kaksi(polku);
    yksi.aseta(QStringLiteral("tempo"), 120);
    ASSERT_TRUE(yksi.synkronoi());
    kaksi.aseta(QStringLiteral("nuotit.tyyli"), QStringLiteral("vapaa"));
    kaksi.poista(QStringLiteral("ei.ole"));
    ASSERT_TRUE(kaksi.synkronoi());
    EXPECT_EQ(kaksi.arvo(QStringLiteral("tempo")).toInt(), 120);
    yksi.poista(QStringLiteral("tempo"));
    ASSERT_TRUE(yksi.synkronoi());
    EXPECT_FALSE(yksi.sisaltaa(QStringLiteral("tempo")));
    QSettingsAsetusvarasto luettu(polku);
    EXPECT_EQ(luettu.avaimet(), QStringList{QStringLiteral("nuotit.tyyli")});
}
