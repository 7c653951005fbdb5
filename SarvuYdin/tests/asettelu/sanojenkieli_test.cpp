#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/voikkotunnistin.h"
#include "kieli.h"
#include "sanatesti.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace sanatesti;

TEST(Sanojenkieli, TavutusasetusOletuksenaPaalla)
{
    TyhjatAsetukset asetukset;
    EXPECT_TRUE(Sanojenkieli::tavutusKäytössä());
    Asetus::aseta(Sanojenkieli::tavutusAvain, false);
    EXPECT_FALSE(Sanojenkieli::tavutusKäytössä());
    Asetus::aseta(QStringLiteral("sanat.tavutus"), true);
    EXPECT_TRUE(Sanojenkieli::tavutusKäytössä());
}

TEST(Sanojenkieli, KappaleenSanatJaUusiTekstiYhdessa)
{
    Tunnistinvalinta valinta(true);
    const Kappale k = kappale({
        tahti({nuotti(QStringLiteral("Tui"), true), nuotti(QStringLiteral("ki")), tauko(QStringLiteral("täh"), true)}),
        tahti({}),
        tahti({nuotti(QStringLiteral("ti")), nuotti(QString())}),
    });
    EXPECT_TRUE(tavutetaankoSanat(k, QStringLiteral("uu-si tä-hä")));
    // Every bar's text, the empty one too, then the new text; no hyphens.
    EXPECT_EQ(valinta.tunnistin().kysytyt(), QStringList{QStringLiteral("Tuiki täh  ti uusi tähä")});

    EXPECT_TRUE(tavutetaankoSanat(kappale({}), QStringLiteral("yk-si")));
    EXPECT_EQ(valinta.tunnistin().kysytyt().last(), QStringLiteral("yksi"));
}

TEST(Sanojenkieli, VaaraVastausEiTavuta)
{
    Tunnistinvalinta valinta(false);
    EXPECT_FALSE(tavutetaankoSanat(kappale({}), QStringLiteral("olipa kerran")));
    EXPECT_FALSE(Sanojenkieli::onSuomea(QStringLiteral("olipa kerran")));
}

TEST(Voikkotunnistin, SanatIlmanValimerkkeja)
{
    EXPECT_EQ(Voikkotunnistin::sanat(QStringLiteral("“Tuiki,” 123 — (täh-ti)! vaa'an a\u0308iti")),
              (QStringList{QStringLiteral("Tuiki"), QStringLiteral("täh-ti"), QStringLiteral("vaa'an"),
                           QStringLiteral("äiti")}));
    EXPECT_TRUE(Voikkotunnistin::sanat(QStringLiteral(" ... 42 ")).isEmpty());
}

// The dictionary on a sample of short Finnish, English and Swedish lyrics.
TEST(Voikkotunnistin, TunnistaaLyhyetLaulunsanat)
{
    const Voikkotunnistin tunnistin;
    if (!tunnistin.onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";

    EXPECT_FALSE(tunnistin.onSuomea(QString()));
    EXPECT_FALSE(tunnistin.onSuomea(QStringLiteral("  ,  ")));
    EXPECT_TRUE(tunnistin.onSuomea(QStringLiteral("Tuiki, tuiki, TÄHTÖSEN!")));

    QFile tiedosto(QStringLiteral(TESSIVO_TESTIDATA "/kielinayte.tsv"));
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream virta(&tiedosto);
    int tahteja = 0, tahdeissaVirheita = 0;
    while (!virta.atEnd()) {
        const QString rivi = virta.readLine();
        if (rivi.startsWith(u'#') || rivi.isEmpty())
            continue;
        const QStringList osat = rivi.split(u'\t');
        ASSERT_EQ(osat.size(), 3) << rivi.toStdString();
        const bool suomea = osat[0] == QStringLiteral("fi");
        const bool vastaus = tunnistin.onSuomea(osat[2]);
        if (osat[1] == QStringLiteral("tahti")) {
            ++tahteja;
            tahdeissaVirheita += vastaus != suomea ? 1 : 0;
        } else {
            // Whole lines and verses are always right.
            EXPECT_EQ(vastaus, suomea) << rivi.toStdString();
        }
    }
    EXPECT_EQ(tahteja, 60);
    // One bar of two words may be ambiguous, but hardly any.
    EXPECT_LE(tahdeissaVirheita, 2);
}
