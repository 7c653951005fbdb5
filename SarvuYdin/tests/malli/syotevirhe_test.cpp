/*
 * Checks an error type that carries a message and an optional hint, together with the translated
 * texts that fill it. The text is looked up in the language in force when the error is made and
 * stored as is, so a later change of language leaves it alone.
 */
#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"

#include <gtest/gtest.h>

TEST(Syotevirhe, TyhjaOhjeEroaaPuuttuvasta)
{
    // An empty hint counts as present, so the two errors differ although their messages are equal.
    const Syötevirhe tyhjällä(QStringLiteral("Viesti"), QString());
    const Syötevirhe ilman(QStringLiteral("Viesti"));
    EXPECT_TRUE(tyhjällä.ohje().has_value());
    EXPECT_FALSE(ilman.ohje().has_value());
    EXPECT_NE(tyhjällä, ilman);
    EXPECT_EQ(ilman, Syötevirhe(QStringLiteral("Viesti")));
    EXPECT_STREQ(ilman.what(), "Viesti");
}

TEST(Syotevirhe, TekstiHaetaanTehtaessaEikaMuutuMyohemmin)
{
    Syötevirhe suomeksi(ydinteksti("Tiedosto ei ole kelvollista JSONia."));
    // Optional so that the error can be made inside the block, under English, and still be read
    // after the language is restored.
    std::optional<Syötevirhe> englanniksi;
    {
        Kielivalinta kieli(QStringLiteral("en"));
        englanniksi.emplace(ydinteksti("Tiedosto ei ole kelvollista JSONia."));
        // A verbatim Finnish text stays Finnish under an English interface.
        EXPECT_EQ(Syötevirhe(QStringLiteral("Tiedosto ei ole kelvollista JSONia.")).viesti(),
                  QStringLiteral("Tiedosto ei ole kelvollista JSONia."));
    }
    EXPECT_EQ(suomeksi.viesti(), QStringLiteral("Tiedosto ei ole kelvollista JSONia."));
    EXPECT_EQ(englanniksi->viesti(), QStringLiteral("The file is not valid JSON."));
}

TEST(Syotevirhe, PaikkamerkkiTaytetaanIlmanTaulukkoakin)
{
    // A text missing from the translation table is used as its own translation, and its
    // placeholders are still filled.
    EXPECT_EQ(ydinteksti("Ei taulukossa %1 kertaa", 12), QStringLiteral("Ei taulukossa 12 kertaa"));
    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(ydinteksti("Tiedosto on tallennettu uudemmalla versiolla (%1).", 9),
              QStringLiteral("The file was saved with a newer version (9)."));
    EXPECT_EQ(ydinteksti("Ei taulukossa %1 kertaa", 12), QStringLiteral("Ei taulukossa 12 kertaa"));
    // A value holding a placeholder is not filled again.
    EXPECT_EQ(ydinteksti("Säv. %1 · San. %2", QStringLiteral("%2"), QStringLiteral("B")),
              QStringLiteral("Music: %2 · Lyrics: B"));
}
