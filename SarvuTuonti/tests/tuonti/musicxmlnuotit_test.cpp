/*
 * Feeds one note element at a time to MusicXmlTiedosto::tapahtuma and checks both results: the
 * event, if the note gives one, and the remarks gathered on the way. lue() parses the text, reads
 * it as a note of bar 3 and returns the two together in a Luettu. Two tests run tables, one for
 * lengths and one for pitches, whose rows hold the expected event and the full text of the remark.
 * The other two check how lyrics and unpitched notes are treated.
 */
#include "SarvuTuonti/tuonti/musicxml.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

// What one reading gave. An empty event means that the note was skipped, which can still leave
// remarks, so the two are kept apart.
struct Luettu {
    std::optional<Tapahtuma> tapahtuma;
    QList<Epävarmuus> huomautukset;
};

Luettu lue(const char* nuotti, double jako = 1)
{
    const Elementti e(QString::fromUtf8(nuotti));
    Luettu tulos;
    // The bar number is fixed at 3, which is the 3 in the expected remarks. jako is the number of
    // divisions in a quarter: a duration of 3 with jako 2 is 1.5 quarters, a dotted quarter.
    tulos.tapahtuma = MusicXmlTiedosto::tapahtuma(*e, 3, jako, tulos.huomautukset);
    return tulos;
}

// A note without a type gets its length from the duration divided by jako. A rest with
// measure='yes' is a whole rest even though its duration says five quarters, and two dots count as
// one here. A length that cannot be shown becomes an eighth with a remark, which quotes the type
// or says "tuntematon" when there is none.
TEST(MusicXmlNuotit, Kestot)
{
    // A null huomautus means that the row must give no remark at all.
    struct { const char* nuotti; double jako; Pituus pituus; const char* huomautus; } tapaukset[] = {
        {"<note><rest/><type>breve</type></note>", 1, {Kesto::kahdeksasosa, false},
         "Tahdissa 3 on kesto \"breve\", jota sarvut eivät esitä. Se merkittiin kahdeksasosana."},
        // Shorter than an eighth: an eighth until the bar is fitted onto the eighths, which remarks on it.
        {"<note><rest/><type>16th</type></note>", 1, {Kesto::kahdeksasosa, false}, nullptr},
        {"<note><rest/><duration>1</duration></note>", 8, {Kesto::kahdeksasosa, false}, nullptr},
        {"<note><rest/><duration>3</duration></note>", 2, {Kesto::neljäsosa, true}, nullptr},
        {"<note><rest/><duration>6</duration></note>", 1, {Kesto::kahdeksasosa, false},
         "Tahdissa 3 on kesto \"tuntematon\", jota sarvut eivät esitä. Se merkittiin kahdeksasosana."},
        {"<note><rest measure='yes'/><duration>5</duration></note>", 1, {Kesto::koko, false}, nullptr},
        {"<note><rest/><type>whole</type><dot/></note>", 1, {Kesto::koko, true}, nullptr},
        {"<note><rest/><type>quarter</type><dot/><dot/></note>", 1, {Kesto::neljäsosa, true}, nullptr}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nuotti);
        const Luettu l = lue(t.nuotti, t.jako);
        // ASSERT leaves the whole test and not just this row, because the lines below dereference
        // the event.
        ASSERT_TRUE(l.tapahtuma && l.tapahtuma->onTauko());
        EXPECT_EQ(l.tapahtuma->kesto(), t.pituus.kesto);
        EXPECT_EQ(l.tapahtuma->pisteellinen(), t.pituus.pisteellinen);
        if (t.huomautus) {
            // The count comes first because first() needs a list that is not empty. It also
            // catches a length remarked on twice.
            ASSERT_EQ(l.huomautukset.size(), 1);
            EXPECT_EQ(l.huomautukset.first().viesti, QString::fromUtf8(t.huomautus));
            EXPECT_EQ(l.huomautukset.first().tahti, 3);
        } else {
            EXPECT_TRUE(l.huomautukset.isEmpty());
        }
    }
}

// Step B is read as h, and a lower-case step is accepted. A missing octave means 4. Octaves 2 and
// 6 pass without a remark, while 1 and 7 move to those same ends with one. The remark quotes the
// octave as written, even the lowest 64-bit integer, so the number must not wrap on its way there.
// An alter of 2 becomes a single sharp with a remark, and 0.5 a sharp without one.
TEST(MusicXmlNuotit, KorkeudetJaEtumerkit)
{
    struct {
        const char* nuotti;
        // Empty for a note that must be skipped; the octave and accidental of such a row are
        // placeholders and are not compared.
        std::optional<Sävelnimi> nimi;
        Oktaavi oktaavi;
        std::optional<Etumerkki> etumerkki;
        const char* huomautus;
    } tapaukset[] = {
        {"<note><pitch><step>c</step></pitch><type>quarter</type></note>", Sävelnimi::c, Oktaavi::yksiviivainen,
         std::nullopt, nullptr},
        {"<note><pitch><step>B</step><octave>7</octave></pitch><type>quarter</type></note>", Sävelnimi::h,
         Oktaavi::kolmiviivainen, std::nullopt,
         "Tahdissa 3 on sävel sarvujen ulkopuolelta (oktaavi 7). Se siirrettiin lähimpään tuettuun oktaaviin."},
        {"<note><pitch><step>G</step><octave>1</octave></pitch><type>quarter</type></note>", Sävelnimi::g, Oktaavi::iso,
         std::nullopt,
         "Tahdissa 3 on sävel sarvujen ulkopuolelta (oktaavi 1). Se siirrettiin lähimpään tuettuun oktaaviin."},
        {"<note><pitch><step>F</step><alter>2</alter><octave>4</octave></pitch><type>quarter</type></note>",
         Sävelnimi::f, Oktaavi::yksiviivainen, Etumerkki::ylennys,
         "Tahdissa 3 on kaksoisetumerkki, joka merkittiin yksinkertaisena."},
        {"<note><pitch><step>E</step><alter>-1</alter><octave>2</octave></pitch><type>quarter</type></note>",
         Sävelnimi::e, Oktaavi::iso, Etumerkki::alennus, nullptr},
        {"<note><pitch><step>E</step><alter>0.5</alter><octave>6</octave></pitch><type>quarter</type></note>",
         Sävelnimi::e, Oktaavi::kolmiviivainen, Etumerkki::ylennys, nullptr},
        {"<note><pitch><step>D</step><octave>-9223372036854775808</octave></pitch><type>quarter</type></note>",
         Sävelnimi::d, Oktaavi::iso, std::nullopt,
         "Tahdissa 3 on sävel sarvujen ulkopuolelta (oktaavi -9223372036854775808). Se siirrettiin lähimpään "
         "tuettuun oktaaviin."},
        {"<note><pitch><step>H</step><octave>4</octave></pitch><type>quarter</type></note>", std::nullopt,
         Oktaavi::yksiviivainen, std::nullopt, "Tahdista 3 ohitettiin tuntematon sävel \"H\"."},
        {"<note><pitch><octave>4</octave></pitch><type>quarter</type></note>", std::nullopt, Oktaavi::yksiviivainen,
         std::nullopt, "Tahdista 3 ohitettiin tuntematon sävel \"\"."}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nuotti);
        const Luettu l = lue(t.nuotti);
        if (t.nimi) {
            ASSERT_TRUE(l.tapahtuma && l.tapahtuma->onSävel());
            const Sävel& s = *l.tapahtuma->sävel();
            EXPECT_EQ(s.sävelnimi, *t.nimi);
            EXPECT_EQ(s.oktaavi, t.oktaavi);
            EXPECT_EQ(s.etumerkki, t.etumerkki);
        } else {
            EXPECT_FALSE(l.tapahtuma);
        }
        if (t.huomautus) {
            ASSERT_EQ(l.huomautukset.size(), 1);
            EXPECT_EQ(l.huomautukset.first().viesti, QString::fromUtf8(t.huomautus));
        } else {
            EXPECT_TRUE(l.huomautukset.isEmpty());
        }
    }
}

// The rest loses its lyric silently. The unpitched note gives no event, yet its breve is still
// remarked on, so the length is read even for a note that is then left out.
TEST(MusicXmlNuotit, TaukoEiSaaTavuaJaLyomasoitinAntaaVainKestonHuomautuksen)
{
    const Luettu tauko = lue("<note><rest/><type>quarter</type><lyric><text>la</text></lyric></note>");
    ASSERT_TRUE(tauko.tapahtuma);
    EXPECT_FALSE(tauko.tapahtuma->tavu());
    const Luettu rumpu = lue("<note><unpitched><display-step>C</display-step></unpitched><type>breve</type></note>");
    EXPECT_FALSE(rumpu.tapahtuma);
    EXPECT_EQ(rumpu.huomautukset.size(), 1);
}

// One note can earn two remarks, and their order is part of the expectation: the length "long"
// first, then octave 9. The note itself survives both and keeps its syllable, and "begin" marks
// the syllable as continuing in the next one.
TEST(MusicXmlNuotit, SavelSaaTavunJaKestonHuomautusTuleeEnnenSavelta)
{
    const Luettu l = lue("<note><pitch><step>A</step><octave>9</octave></pitch><type>long</type>"
                         "<lyric><syllabic>begin</syllabic><text>Ta</text></lyric></note>");
    ASSERT_TRUE(l.tapahtuma);
    EXPECT_EQ(l.tapahtuma->tavu(), QStringLiteral("Ta"));
    EXPECT_TRUE(l.tapahtuma->tavuJatkuu());
    ASSERT_EQ(l.huomautukset.size(), 2);
    EXPECT_TRUE(l.huomautukset[0].viesti.contains(u"long"));
    EXPECT_TRUE(l.huomautukset[1].viesti.contains(u"oktaavi 9"));
}

} // namespace
