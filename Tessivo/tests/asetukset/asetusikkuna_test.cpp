// The settings window as the Edit menu opens it: one window in a fixed frame.

#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Asetusikkuna, KiinteaKehysJokaEiMuutuKoossa)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    EXPECT_EQ(ikkuna->minimumSize(), QSize(480, 560));
    EXPECT_EQ(ikkuna->maximumSize(), QSize(480, 560));
    ikkuna->resize(900, 300);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    // Asked again, the same window comes forward.
    EXPECT_EQ(Apuikkunat::avaaAsetukset(app), ikkuna);
    ikkuna->close();
    poistaSuljetut();
}
