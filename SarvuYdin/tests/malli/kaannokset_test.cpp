/*
 * Fails when kääntämättömätTekstit finds texts under SarvuYdin without an English counterpart,
 * listing them one per line.
 */
#include "kaannostarkistus.h"

#include <gtest/gtest.h>

TEST(Kaannokset, JokaisellaTekstillaOnEnglanninkielinenVastine)
{
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuYdin"), QStringLiteral("ydinteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}
