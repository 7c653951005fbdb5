/*
 * Checks how a bar's syllables are joined into one line of lyrics, and how syllables in excess of
 * one per event are counted.
 */
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

TEST(Sanat, TahdinTeksti)
{
    const Kappale k = kappale({tahti({nuotti(QStringLiteral("tuik"), true), nuotti(QStringLiteral("ki")),
                                      nuotti(QString()), tauko(QStringLiteral("täh"), true), nuotti(),
                                      nuotti(QStringLiteral("ti"), true)})});
    // Rests count; a continuing last syllable shows no hyphen.
    EXPECT_EQ(sanat(k, 0), QStringLiteral("tuik-ki täh-ti"));
    // The song has only bar 0, so an index on either side of it gives empty text.
    EXPECT_EQ(sanat(k, 1), QString());
    EXPECT_EQ(sanat(k, -1), QString());
}

TEST(Sanat, YlimaaraisetTavut)
{
    const Kappale k = kappale({tahti({nuotti(QStringLiteral("a b-c")), nuotti(QString()), nuotti(QStringLiteral(" ")),
                                      nuotti(QStringLiteral("d-"))})});
    // "a b-c" puts three syllables on one note, two too many; the empty, blank and "d-" texts add
    // none.
    EXPECT_EQ(ylimääräisetTavut(k, 0), 2);
    EXPECT_EQ(ylimääräisetTavut(k, 1), 0);
    // Same bar, only the song kind differs: a chord sheet counts no extras.
    Kappale lehti = k;
    lehti.laji = Kappalelaji::sointulehti;
    EXPECT_EQ(ylimääräisetTavut(lehti, 0), 0);
}
