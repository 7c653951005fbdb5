#include "SarvuTuonti/tuonti/sakeistot.h"

#include <gtest/gtest.h>

namespace {

using Tekstintunnistus::Sana;
using Säkeistöt::Säkeistö;

// Words of one row at height y, each 0.06 wide with a normal gap, from x on.
QList<Sana> rivi(double y, double x, std::initializer_list<const char*> sanat, double korkeus = 0.02)
{
    QList<Sana> tulos;
    for (const char* s : sanat) {
        tulos.append({QString::fromUtf8(s), x, x + 0.06, y, korkeus});
        x += 0.07;
    }
    return tulos;
}

TEST(Sakeistot, Numero)
{
    struct Tapaus {
        const char* teksti;
        std::optional<int> numero;
    } tapaukset[] = {{"2.", 2}, {"30.", 30}, {"2.Tuu", 2}, {"123.", std::nullopt}, {"x2.", std::nullopt}, {"2", std::nullopt}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(Säkeistöt::numero(QString::fromUtf8(t.teksti)), t.numero);
    }
}

TEST(Sakeistot, SarakkeetJaLopetukset)
{
    QList<Sana> sanat;
    // Two verses side by side; verse 3 is listed first on the page's right.
    sanat += rivi(0.80, 0.10, {"2.", "Tuuli", "kulkee"});
    sanat += rivi(0.80, 0.55, {"3.", "Kuu", "paistaa"});
    sanat += rivi(0.77, 0.13, {"pellon", "yli"});
    sanat += rivi(0.77, 0.58, {"talon", "yllä"});
    // Far below: a new block that is not part of either verse.
    sanat += rivi(0.50, 0.13, {"Muuta", "tekstiä"});
    // 1. and 31. start nothing; a numbered word at a normal gap is no heading.
    sanat += rivi(0.30, 0.10, {"1.", "Ensimmäinen"});
    sanat += rivi(0.27, 0.10, {"Laulun", "4.", "kohta"});
    sanat += rivi(0.20, 0.10, {"31.", "Liikaa"});
    const QList<Säkeistö> säkeistöt = Säkeistöt::erota(sanat);
    EXPECT_EQ(säkeistöt, (QList<Säkeistö>{{2, QStringLiteral("Tuuli kulkee\npellon yli")},
                                          {3, QStringLiteral("Kuu paistaa\ntalon yllä")}}));
}

TEST(Sakeistot, OtsikkoYksinRivillaanJaSeuraavaOtsikko)
{
    QList<Sana> sanat;
    sanat += rivi(0.80, 0.10, {"2."});
    sanat += rivi(0.77, 0.10, {"Tuuli", "kulkee"});
    sanat += rivi(0.74, 0.10, {"3.", "Kuu"});
    sanat += rivi(0.71, 0.10, {"paistaa"});
    EXPECT_EQ(Säkeistöt::erota(sanat), (QList<Säkeistö>{{2, QStringLiteral("Tuuli kulkee")},
                                                         {3, QStringLiteral("Kuu\npaistaa")}}));
    EXPECT_TRUE(Säkeistöt::erota(rivi(0.5, 0.1, {"Ei", "otsikoita"})).isEmpty());
}

} // namespace
