#include "kaannostarkistus.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "kieli.h"

#include <gtest/gtest.h>

TEST(Kaannokset, JokaisellaTekstillaOnEnglanninkielinenVastine)
{
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/Tessivo"), QStringLiteral("tessivoteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}

TEST(Kaannokset, EnglanninkielinenTaulukkoOnSovelluksessa)
{
    EXPECT_EQ(tessivoteksti("Uusi kappale"), QStringLiteral("Uusi kappale"));
    Kielivalinta englanti(QStringLiteral("en"));
    EXPECT_EQ(tessivoteksti("Uusi kappale"), QStringLiteral("New Song"));
    EXPECT_EQ(tessivoteksti("Tiedostoa ”%1” ei löydy.", QStringLiteral("a.sarvut.json")),
              QStringLiteral("The file “a.sarvut.json” can’t be found."));
}

// "Tauko" is both a rest (the note palette) and the pause of playback (the
// presentation's play button): each use is looked up by its meaning, and the
// two read apart in English.
TEST(Kaannokset, MonimerkityksinenLahdeKaannetaanMerkityksittain)
{
    const QStringList löydetyt = merkityksettömätKutsut(QStringLiteral(TESSIVO_LAHDE "/Tessivo"),
                                                        QStringLiteral("tessivoteksti"), {QStringLiteral("Tauko")});
    EXPECT_TRUE(löydetyt.isEmpty()) << löydetyt.join(u'\n').toStdString();
    Kielivalinta englanti(QStringLiteral("en"));
    EXPECT_EQ(tessivotekstiMerkityksessä("nuotin tauko", "Tauko"), QStringLiteral("Rest"));
    EXPECT_EQ(tessivotekstiMerkityksessä("soiton keskeytys", "Tauko"), QStringLiteral("Pause"));
}
