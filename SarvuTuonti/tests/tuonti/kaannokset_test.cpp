/*
 * Checks that the import's source texts have English counterparts and that an import error is
 * worded in English once that language is chosen.
 */
#include "kaannostarkistus.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

TEST(Kaannokset, JokaisellaTekstillaOnEnglanninkielinenVastine)
{
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuTuonti"), QStringLiteral("tuontiteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}

TEST(Kaannokset, VirheEnglanniksi)
{
    const Kielivalinta kieli(QStringLiteral("en"));
    try {
        Tuonti::tuo("x", QStringLiteral("kappale.doc"));
        // Reached only when tuo() throws nothing; without it a missing error would pass unnoticed.
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Files of the type \"doc\" cannot be imported."));
    }
}

} // namespace
