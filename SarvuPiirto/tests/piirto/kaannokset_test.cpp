/*
 * Looks through the sources of SarvuPiirto and Pikkukuvat for texts without an English
 * counterpart, each folder with its own text function's name, and prints those found.
 */
#include "kaannostarkistus.h"

#include <gtest/gtest.h>

TEST(Kaannokset, JokaisellaTekstillaOnEnglanninkielinenVastine)
{
    const QStringList piirto =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuPiirto"), QStringLiteral("piirtoteksti"));
    EXPECT_TRUE(piirto.isEmpty()) << piirto.join(u'\n').toStdString();
    const QStringList pikkukuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/Pikkukuvat"), QStringLiteral("pikkukuvateksti"));
    EXPECT_TRUE(pikkukuvat.isEmpty()) << pikkukuvat.join(u'\n').toStdString();
}
