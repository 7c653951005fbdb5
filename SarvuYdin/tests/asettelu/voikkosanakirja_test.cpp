/*
 * Checks compound-word joints and word recognition against the installed Finnish dictionary; each
 * test skips itself when that is absent, since the expected answers depend on its contents.
 */
#include "SarvuYdin/asettelu/voikkosanakirja.h"

#include <gtest/gtest.h>

TEST(Voikkosanakirja, YhdyssanojenSaumat)
{
    if (!Voikkosanakirja::onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    // A joint is the index, in UTF-16 units, where the next part begins: verkko|yhteys|käytäntöä
    // gives 6 and 6 + 6 = 12.
    const struct {
        const char* sana;
        QList<qsizetype> saumat;
    } tapaukset[] = {
        {"jouluyö", {5}},
        {"Jouluyönä", {5}},
        {"kahdeksankymmentä", {9}},
        {"verkkoyhteyskäytäntöä", {6, 12}},
        // One analysis reads maa+ilma, another a single word: no joint.
        {"maailma", {}},
        {"kissa", {}},
        {"lurpakotie", {}}, // not in the dictionary
        {"", {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Voikkosanakirja::yhdyssananSaumat(QString::fromUtf8(t.sana)), t.saumat) << t.sana;
    // Asked again, the remembered answer is the same.
    EXPECT_EQ(Voikkosanakirja::yhdyssananSaumat(QStringLiteral("jouluyö")), QList<qsizetype>{5});
    // Seven letters repeated 20 times make a 140-character string, which must give no joints at
    // all.
    EXPECT_TRUE(Voikkosanakirja::yhdyssananSaumat(QStringLiteral("jouluyö").repeated(20)).isEmpty());
}

TEST(Voikkosanakirja, TunnetutSanat)
{
    if (!Voikkosanakirja::onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    EXPECT_TRUE(Voikkosanakirja::tunnetaan(QStringLiteral("tähtönen")));
    // A capital first letter must not make a word unknown.
    EXPECT_TRUE(Voikkosanakirja::tunnetaan(QStringLiteral("Tuiki")));
    EXPECT_FALSE(Voikkosanakirja::tunnetaan(QStringLiteral("twinkle")));
    // A null string counts as unknown.
    EXPECT_FALSE(Voikkosanakirja::tunnetaan(QString()));
}
