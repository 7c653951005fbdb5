/*
 * Dragged notes and chords travel as text, and these tests fix both directions of it: the writers
 * build a prefixed, colon-separated line, and the readers turn it back into numbers or return
 * nothing. Text from a writer must come back as the very same values, while text from elsewhere is
 * read by strict number rules with some leniency about extra colons. The readers know no song, so
 * a negative or huge bar number is still read; whether such a bar exists is decided at the drop.
 */
#include "Tessivo/tahtitaso/raahausteksti.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Raahausteksti, KirjoittajatNimeavatTahdinJaPaikan)
{
    EXPECT_EQ(sävelenRaahausteksti(5, 2), QStringLiteral("sarvut-sävel:5:2"));
    EXPECT_EQ(sävelenRaahausteksti(-1, 0), QStringLiteral("sarvut-sävel:-1:0"));
    // The beat keeps a decimal part even when whole, 1.0 and not 1, and always uses a point.
    EXPECT_EQ(soinnunRaahausteksti(0, 2.5, QStringLiteral("Am7")), QStringLiteral("sarvut-siirto:0:2.5:Am7"));
    EXPECT_EQ(soinnunRaahausteksti(3, 1.0, QStringLiteral("C")), QStringLiteral("sarvut-siirto:3:1.0:C"));
    EXPECT_EQ(soinnunRaahausteksti(3, 0.0, QStringLiteral("C")), QStringLiteral("sarvut-siirto:3:0.0:C"));
}

TEST(Raahausteksti, KirjoitettuLuetaanTakaisinSamoinaArvoina)
{
    // Thirds have no exact decimal form, so the writer must give enough digits to restore the same
    // double. 9999.5 lies just inside the range the reader accepts; 10000.5 is refused further
    // down.
    for (const double isku : {0.0, 0.5, 1.0, 1.5, 2.25, 1.0 / 3.0, 2.0 / 3.0, 11.999999, 9999.5}) {
        SCOPED_TRACE(isku);
        const auto s = sointuRaahaustekstistä(soinnunRaahausteksti(7, isku, QStringLiteral("F#m7b5/C")));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->tahti, 7);
        EXPECT_EQ(s->isku, isku); // the same double, bit for bit
    }
    // The ends of the 64-bit range show that neither direction narrows the numbers to int.
    for (const auto& [tahti, indeksi] : {std::pair<std::int64_t, std::int64_t>{0, 0}, {299, 31},
             {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}}) {
        SCOPED_TRACE(tahti);
        EXPECT_EQ(sävelRaahaustekstistä(sävelenRaahausteksti(tahti, indeksi)), (Raahattusävel{tahti, indeksi}));
    }
}

TEST(Raahausteksti, SavelenTekstinLukeminen)
{
    struct Tapaus {
        const char* teksti;
        std::optional<Raahattusävel> odotettu;
    };
    // Empty pieces between colons are skipped, and exactly two numbers must remain: 5::2 passes,
    // 5:2:1 and a lone 5 do not. A number may have one sign but no space, fraction or hex form.
    // The prefix must match from the first character, case included.
    const Tapaus tapaukset[] = {
        {"sarvut-sävel:5:2", Raahattusävel{5, 2}},
        {"sarvut-sävel:5::2", Raahattusävel{5, 2}},
        {"sarvut-sävel::5:2:", Raahattusävel{5, 2}},
        {"sarvut-sävel:+5:-1", Raahattusävel{5, -1}},
        {"sarvut-sävel:5:2:1", std::nullopt},
        {"sarvut-sävel:5", std::nullopt},
        {"sarvut-sävel:", std::nullopt},
        {"sarvut-sävel:5: 2", std::nullopt},
        {"sarvut-sävel:5:2 ", std::nullopt},
        {"sarvut-sävel:5:+", std::nullopt},
        {"sarvut-sävel:5:-", std::nullopt},
        {"sarvut-sävel:5:+-2", std::nullopt},
        {"sarvut-sävel:5:2.0", std::nullopt},
        {"sarvut-sävel:5:0x2", std::nullopt},
        {"sarvut-sävel:5:٣", std::nullopt},                       // a digit of another script
        {"sarvut-sävel:5:9223372036854775808", std::nullopt},    // one past the 64-bit range
        {"sarvut-sävel:5:-9223372036854775808", Raahattusävel{5, std::numeric_limits<std::int64_t>::min()}},
        {"sarvut-siirto:5:2", std::nullopt},
        {"Sarvut-sävel:5:2", std::nullopt},
        {" sarvut-sävel:5:2", std::nullopt},
        {"sarvut-savel:5:2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(sävelRaahaustekstistä(QString::fromUtf8(t.teksti)), t.odotettu);
    }
    // A decomposed "ä" from another program is the same character.
    EXPECT_EQ(sävelRaahaustekstistä(QStringLiteral("sarvut-sa\u0308vel:1:2")), (Raahattusävel{1, 2}));
}

TEST(Raahausteksti, SoinnunTekstinLukeminen)
{
    struct Tapaus {
        const char* teksti;
        std::optional<Raahattusointu> odotettu;
    };
    // Whatever follows the beat is the chord's name. It may hold colons itself, as in C:maj, and
    // must not be empty, though it is not part of the result. The beat may be negative or in
    // exponent form, 1e1 being 10, but must be finite and within range.
    const Tapaus tapaukset[] = {
        {"sarvut-siirto:0:2.5:Am7", Raahattusointu{0, 2.5}},
        {"sarvut-siirto:0:2.5:C:maj", Raahattusointu{0, 2.5}},
        {"sarvut-siirto:0::2.5:C", Raahattusointu{0, 2.5}},
        {"sarvut-siirto:0:2.5::C", Raahattusointu{0, 2.5}},
        {"sarvut-siirto:+4:1:G", Raahattusointu{4, 1.0}},
        {"sarvut-siirto:4:-0.5:G", Raahattusointu{4, -0.5}},
        {"sarvut-siirto:4:1e1:G", Raahattusointu{4, 10.0}},
        {"sarvut-siirto:0:2.5:", std::nullopt},
        {"sarvut-siirto:0:2.5", std::nullopt},
        {"sarvut-siirto:0:x:Am", std::nullopt},
        {"sarvut-siirto:0:2.5x:Am", std::nullopt},
        {"sarvut-siirto:0: 2.5:Am", std::nullopt},
        {"sarvut-siirto:0.5:2.5:Am", std::nullopt},
        {"sarvut-siirto:0:nan:Am", std::nullopt},
        {"sarvut-siirto:0:inf:Am", std::nullopt},
        {"sarvut-siirto:0:1e300:Am", std::nullopt},  // beyond any beat a song may hold
        {"sarvut-siirto:0:10000.5:Am", std::nullopt},
        {"sarvut-siirto:0:+-1:Am", std::nullopt},
        {"sarvut-sävel:0:2.5:Am", std::nullopt},
        {"sarvut-siirto0:2.5:Am", std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(sointuRaahaustekstistä(QString::fromUtf8(t.teksti)), t.odotettu);
    }
}

TEST(Raahausteksti, YlisuuriTaiVierasTekstiEiKelpaa)
{
    // Bar, beat and name are all well formed here, so it is the length alone that rules the text
    // out.
    EXPECT_FALSE(sointuRaahaustekstistä(QStringLiteral("sarvut-siirto:0:1.0:") + QString(5000, u'C')));
    EXPECT_FALSE(sävelRaahaustekstistä(QStringLiteral("sarvut-sävel:1:") + QString(5000, u'1')));
    EXPECT_FALSE(sävelRaahaustekstistä(QStringLiteral("sarvut-sävel:1:2\n")));
    // QString(QChar(0)) is a string of one null character, not an empty one, so the prefix no
    // longer stands first.
    EXPECT_FALSE(sävelRaahaustekstistä(QString(QChar(0)) + QStringLiteral("sarvut-sävel:1:2")));
}
