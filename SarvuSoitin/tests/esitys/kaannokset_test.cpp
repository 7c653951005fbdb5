// Every user text of the player package has an English entry, and the
// names of practice appear in the user's language.

#include "SarvuSoitin/soitin/portit.h"
#include "kaannostarkistus.h"
#include "kieli.h"

#include <gtest/gtest.h>

TEST(Kaannokset, JokaisellaTekstillaOnEnglanninkielinenVastine)
{
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuSoitin"), QStringLiteral("soitinteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}

TEST(Kaannokset, HarjoittelunNimet)
{
    EXPECT_EQ(nimi(Odotettava::molemmat), "Molemmat kädet");
    const Kielivalinta englanniksi(QStringLiteral("en"));
    EXPECT_EQ(nimi(Odotettava::melodia), "Melody");
    EXPECT_EQ(nimi(Vaatimustaso::tarkka), "Exact");
}
