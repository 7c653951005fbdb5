/*
 * Checks the menu part that lisääTahtejaRivillaValikkoon adds to an existing menu: a checkable
 * choice of bars per row and a toggle for even lines. The tests find each action by its object
 * name, trigger it and read the result back from Asetus, and also change the setting directly to
 * see the open menu follow. Both settings are removed before the menu is filled, so each test
 * starts from the defaults.
 */
#include "Tessivo/valitsimet/tahtejarivillavalikko.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class TahtejaRivillaValikko : public ::testing::Test {
protected:
    void SetUp() override
    {
        Asetus::poista(QStringLiteral("asettelu.tahtejaRivilla"));
        Asetus::poista(QStringLiteral("asettelu.tasaisetRivit"));
        valikko.addAction(QStringLiteral("Suurenna"));
        lisääTahtejaRivillaValikkoon(&valikko);
    }
    // Running SetUp again clears what the test stored. It also adds the items a second time, to a
    // menu that is destroyed with the fixture.
    void TearDown() override { SetUp(); }

    QAction* toiminto(const char* nimi) { return valikko.findChild<QAction*>(QString::fromUtf8(nimi)); }
    QMenu valikko;
};

} // namespace

TEST_F(TahtejaRivillaValikko, OletuksenaVahintaanNeljaJaTasaiset)
{
    QAction* neljä = toiminto("asettelu.tahtejaRivilla.4");
    QAction* tasaiset = toiminto("asettelu.tasaisetRivit");
    ASSERT_TRUE(neljä && tasaiset);
    EXPECT_TRUE(neljä->isChecked());
    EXPECT_TRUE(tasaiset->isChecked());
    EXPECT_TRUE(tasaiset->isEnabled());
    EXPECT_TRUE(valikko.actions().at(1)->isSeparator()); // after the zoom commands and a divider
}

TEST_F(TahtejaRivillaValikko, VapaaEstaaTasaisetMuttaArvoJaa)
{
    QAction* tasaiset = toiminto("asettelu.tasaisetRivit");
    toiminto("asettelu.tahtejaRivilla.0")->trigger();
    // The fallback 4 differs from the expected 0, so a value that was never stored fails here.
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("asettelu.tahtejaRivilla"), 4), 0);
    EXPECT_FALSE(tasaiset->isEnabled());
    EXPECT_TRUE(tasaiset->isChecked());
    toiminto("asettelu.tahtejaRivilla.3")->trigger();
    EXPECT_TRUE(tasaiset->isEnabled());
    tasaiset->trigger();
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("asettelu.tasaisetRivit"), true));

    // Stored elsewhere: 2 matches no item, stays stored and allows even lines.
    Asetus::aseta(QStringLiteral("asettelu.tahtejaRivilla"), 2);
    for (const char* nimi : {"asettelu.tahtejaRivilla.0", "asettelu.tahtejaRivilla.3", "asettelu.tahtejaRivilla.4"})
        EXPECT_FALSE(toiminto(nimi)->isChecked()) << nimi;
    EXPECT_TRUE(tasaiset->isEnabled());
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("asettelu.tahtejaRivilla"), 4), 2);
}
