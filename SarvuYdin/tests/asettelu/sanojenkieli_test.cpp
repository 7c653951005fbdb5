#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/voikkotunnistin.h"
#include "kieli.h"
#include "sanatesti.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

// The rows of a table of sample lyrics (language, size, text), comment lines
// left out.
QList<QStringList> kielinäyte(const char* nimi)
{
    QFile tiedosto(QStringLiteral(TESSIVO_TESTIDATA "/") + QString::fromUtf8(nimi));
    if (!tiedosto.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot open " << nimi;
        return {};
    }
    QTextStream virta(&tiedosto);
    QList<QStringList> tulos;
    while (!virta.atEnd()) {
        const QString rivi = virta.readLine();
        if (rivi.startsWith(u'#') || rivi.isEmpty())
            continue;
        const QStringList osat = rivi.split(u'\t');
        if (osat.size() == 3)
            tulos.append(osat);
        else
            ADD_FAILURE() << "not three columns: " << rivi.toStdString();
    }
    return tulos;
}

} // namespace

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

// The recogniser in use decides for a whole song, spoken-style lyrics too.
TEST(Sanojenkieli, PuhekielisetSanatTavutetaan)
{
    if (!Voikkotunnistin().onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    const Kappale k = kappale({
        tahti({nuotti(QStringLiteral("Mä"), false), nuotti(QStringLiteral("en"))}),
        tahti({nuotti(QStringLiteral("tie"), true), nuotti(QStringLiteral("dä"))}),
    });
    EXPECT_TRUE(tavutetaankoSanat(k, QStringLiteral("mitä sä haluut")));
    EXPECT_TRUE(tavutetaankoSanat(kappale({}), QStringLiteral("sä oot")));
    EXPECT_FALSE(tavutetaankoSanat(kappale({}), QStringLiteral("I don't know what you want")));
    EXPECT_FALSE(tavutetaankoSanat(kappale({}), QStringLiteral("Jag vet inte vad du vill")));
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

    int tahteja = 0, tahdeissaVirheita = 0;
    for (const QStringList& osat : kielinäyte("kielinayte.tsv")) {
        const std::string rivi = osat.join(u'\t').toStdString();
        const bool suomea = osat[0] == QStringLiteral("fi");
        const bool vastaus = tunnistin.onSuomea(osat[2]);
        if (osat[1] == QStringLiteral("tahti")) {
            ++tahteja;
            tahdeissaVirheita += vastaus != suomea ? 1 : 0;
        } else {
            // Whole lines and verses are always right.
            EXPECT_EQ(vastaus, suomea) << rivi;
        }
    }
    EXPECT_EQ(tahteja, 60);
    // One bar of two words may be ambiguous, but hardly any.
    EXPECT_LE(tahdeissaVirheita, 2);
}

// Spoken-style Finnish is Finnish; English and Swedish stay not Finnish.
TEST(Voikkotunnistin, SanojenPainot)
{
    const Voikkotunnistin tunnistin;
    if (!tunnistin.onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    const struct {
        const char* sana;
        int paino;
    } tapaukset[] = {
        {"tähtönen", 10}, {"TÄHTÖSEN", 10}, // the dictionary
        {"mä", 10},       {"Sä", 10},       {"oon", 10}, {"ollu", 10}, // spoken forms
        {"haluut", 10},   {"mennää", 10},   {"meil", 10}, // spoken forms of known words
        {"mönkkeli", 5},  {"lurpakko", 5},  // could be Finnish by its letters
        {"on", 4},        {"me", 4},        {"se", 4},   {"ja", 4}, // in several languages
        {"the", 0},       {"baby", 0},      {"och", 0},  {"don't", 0}, {"I\u2019m", 0},
        {"stjärna", 0},   {"sunshine", 0},  {"flicka", 0}, {"love", 0},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Voikkotunnistin::paino(QString::fromUtf8(t.sana)), t.paino) << t.sana;
}

TEST(Voikkotunnistin, KaksiSanaaJoistaToinenTunnettu)
{
    const Voikkotunnistin tunnistin;
    if (!tunnistin.onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    // One sure word and one that could be Finnish reach half.
    EXPECT_TRUE(tunnistin.onSuomea(QStringLiteral("laulaa mönkkeli")));
    EXPECT_TRUE(tunnistin.onSuomea(QStringLiteral("tää on")));
    // Words common to several languages alone are not enough, nor is a word
    // that only looks Finnish.
    EXPECT_FALSE(tunnistin.onSuomea(QStringLiteral("on me")));
    EXPECT_FALSE(tunnistin.onSuomea(QStringLiteral("mönkkeli")));
    EXPECT_FALSE(tunnistin.onSuomea(QStringLiteral("kissa the dog")));
}

// Lines collected for the test: standard and spoken-style Finnish, English and
// Swedish, one word, a bar's few words and whole lines.
TEST(Voikkotunnistin, PuhekielisetLaulurivit)
{
    const Voikkotunnistin tunnistin;
    if (!tunnistin.onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    int rivejä = 0, lyhyitä = 0, lyhyissäVirheitä = 0, puhekielisiä = 0;
    for (const QStringList& osat : kielinäyte("laulurivit.tsv")) {
        const std::string rivi = osat.join(u'\t').toStdString();
        ++rivejä;
        puhekielisiä += osat[0] == QStringLiteral("fi-puhe") ? 1 : 0;
        const bool suomea = osat[0].startsWith(QStringLiteral("fi"));
        const bool vastaus = tunnistin.onSuomea(osat[2]);
        if (osat[1] == QStringLiteral("rivi")) {
            EXPECT_EQ(vastaus, suomea) << rivi;
        } else {
            ++lyhyitä;
            lyhyissäVirheitä += vastaus != suomea ? 1 : 0;
        }
    }
    EXPECT_EQ(rivejä, 260);
    EXPECT_EQ(puhekielisiä, 90);
    // A single word or two may be ambiguous, but hardly any.
    EXPECT_LE(lyhyissäVirheitä, 3) << "of " << lyhyitä;
}
