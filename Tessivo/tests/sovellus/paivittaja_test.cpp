/*
 * With no updater configured, the shared Paivittaja cannot check for updates, and its settings
 * section still shows both controls with their texts, but disabled.
 */
#include "Tessivo/sovellus/paivittaja.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Paivittaja, PakettienhallintaPaivittaaJotenPaivittajaEiKaynnisty)
{
    Paivittaja& päivittäjä = Paivittaja::jaettu();
    EXPECT_EQ(&päivittäjä, &Paivittaja::jaettu());
    EXPECT_FALSE(Paivittaja::onMaaritetty());
    EXPECT_FALSE(päivittäjä.voiTarkistaa());

    PaivitysAsetukset osio;
    EXPECT_EQ(osio.title(), QStringLiteral("Päivitykset"));
    auto* kytkin = osio.findChild<QCheckBox*>(QStringLiteral("asetukset.paivitykset.automaattisesti"));
    auto* painike = osio.findChild<QPushButton*>(QStringLiteral("asetukset.paivitykset.tarkista"));
    // findChild gives null when no child has that type and name, so the test stops here before
    // either pointer is used.
    ASSERT_TRUE(kytkin && painike);
    EXPECT_FALSE(kytkin->isEnabled());
    EXPECT_FALSE(painike->isEnabled());
    EXPECT_EQ(kytkin->text(), QStringLiteral("Tarkista päivitykset automaattisesti"));
    EXPECT_EQ(painike->text(), QStringLiteral("Tarkista päivitykset…"));
}
