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
