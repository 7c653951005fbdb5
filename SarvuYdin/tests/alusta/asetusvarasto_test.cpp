#include "SarvuYdin/alusta/asetusvarasto.h"
#include "kieli.h"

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
