// Writing timed notes into bars: the pieces of a note, padding with rests,
// one symbol per note when asked, one voice of chords and legato notes, and the limits that keep
// input from outside from hanging the writer.

#include "aikajanatesti.h"

#include "SarvuYdin/aikajana/tahtikirjoitin.h"
#include "SarvuYdin/alusta/kaannos.h"

#include <algorithm>
#include <limits>

using namespace aikajanatesti;
using namespace Rytmikvantisointi;

namespace {

const Korkeus c1{Sävelnimi::c, Oktaavi::yksiviivainen};
const Korkeus e1{Sävelnimi::e, Oktaavi::yksiviivainen};

// The bars as texts; a write of a positive length is a note of c, a negative
// one a rest of that length.
Tekstit kirjoitettu(Tahtilaji tahtilaji, std::initializer_list<double> kirjoitukset)
{
    // All lengths are allowed here, so what the writer splits is due to bar lines and to lengths
    // that no single symbol has.
    Tahtikirjoitin k(tahtilaji, Pituus::kaikki());
    // The sign only chooses between note and rest; the length written is the absolute value, so
    // -3.5 is a rest of 3.5.
    for (double x : kirjoitukset)
        k.kirjoita(x < 0 ? std::nullopt : std::optional<Korkeus>(c1), std::fabs(x));
    // Finishing pads the last bar with rests and must come before the bars are read. After a write
    // of 1.5 in 4/4 it adds r2 r8 to reach 4.
    k.viimeistele();
    return kuvaukset(k.tahdit());
}

// One case of reducing overlapping notes to one voice: the notes, the kept
// ones, where a chord was struck, where a note under a held one was left out.
struct Karsinta {
    const char* nimi;
    QList<Ajoitettu> sävelet;
    QList<Ajoitettu> odotetut;
    // The time at which a further note joined a chord, listed once per time: 0 for three notes
    // struck together, 0.05 and 0.09 for a chord begun at 0 and spread over those times.
    QList<double> kohdat;
    // The starts of notes left out as a lower voice, also once per time, so two notes struck
    // together at 3.8 give a single entry.
    QList<double> alaäänet;
};

// Compares the line that is kept, the two lists of what was left out, and the flag that sums them
// up.
void tarkistaKarsinta(const Karsinta& t)
{
    SCOPED_TRACE(t.nimi);
    const Karsitut k = pudotaPäällekkäiset(t.sävelet);
    EXPECT_EQ(k.sävelet.size(), t.odotetut.size());
    // A wrong count has been reported above but does not stop the test, so the loop ends at the
    // shorter list and never reads past either.
    for (qsizetype i = 0; i < std::min(k.sävelet.size(), t.odotetut.size()); ++i) {
        // Starts and lengths can come from subtraction, such as 4.1 - 3 for a note cut short, so
        // they are compared with a tolerance.
        EXPECT_NEAR(k.sävelet[i].alku, t.odotetut[i].alku, 1e-9) << i;
        EXPECT_NEAR(k.sävelet[i].kesto, t.odotetut[i].kesto, 1e-9) << i;
        EXPECT_EQ(k.sävelet[i].korkeus, t.odotetut[i].korkeus) << i;
    }
    // These lists hold starts taken from the input unchanged, so exact comparison is enough.
    EXPECT_EQ(k.kohdat, t.kohdat);
    EXPECT_EQ(k.alaäänet, t.alaäänet);
    // The flag tells of notes left out, not of notes cut: legato trimmed from 1.1 to 1 leaves both
    // lists empty and the flag false.
    EXPECT_EQ(k.pudotettu, !t.kohdat.isEmpty() || !t.alaäänet.isEmpty());
}

} // namespace

// Checks how one write becomes symbols: it is cut at bar lines first, and each part is then filled
// from the longest length down.
TEST(Tahtikirjoitin, PalatJaTaytto)
{
    // A write of 5 fills a bar with c1 and leaves c4 in the next, padded by r2. to 4. A write of 1
    // from 3.5 is split into two eighths by the bar line. The shortest length is an eighth, so 0.4
    // writes nothing at all, not even a bar, while 0.49999995 is close enough to 0.5 to count as
    // one.
    struct Tapaus {
        const char* nimi;
        Tahtilaji tahtilaji;
        std::initializer_list<double> kirjoitukset;
        Tekstit odotetut;
    } tapaukset[] = {
        {"5 from a bar start", {4, 4}, {5}, {"c1", "c4 r2."}},
        {"3.5 from a bar start", {4, 4}, {3.5}, {"c2. c8 r8"}},
        {"1 from 3.5", {4, 4}, {-3.5, 1}, {"r2. r8 c8", "c8 r2. r8"}},
        {"3/4 rest of 3", {3, 4}, {-3}, {"r2."}},
        {"6/8 bar of rests", {6, 8}, {-3}, {"r2."}},
        {"0.4 writes nothing", {4, 4}, {0.4}, {}},
        {"0.49999995 is an eighth", {4, 4}, {0.49999995}, {"c8 r2. r8"}},
        {"padding after 1.5", {4, 4}, {1.5}, {"c4. r2 r8"}},
        {"a full bar needs no padding", {4, 4}, {4}, {"c1"}},
        {"a long note over bars", {3, 4}, {1, 7}, {"c4 c2", "c2.", "c2 r4"}},
        {"5/8", {5, 8}, {2.5, 0.5}, {"c2 c8", "c8 r2"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(kirjoitettu(t.tahtilaji, t.kirjoitukset), t.odotetut);
    }
    // Pitch and spelling are kept in every piece.
    Tahtikirjoitin k({4, 4}, Pituus::kaikki());
    const Korkeus fis{Sävelnimi::f, Oktaavi::pieni, Etumerkki::ylennys};
    k.kirjoita(fis, 5);
    // Without finishing, only the filled bar is listed: four of the five quarters are in it, and
    // the last one waits in the open bar.
    ASSERT_EQ(k.tahdit().size(), 1);
    EXPECT_EQ(korkeus(*k.tahdit().at(0).tapahtumat.at(0).sävel()), fis);
    EXPECT_TRUE(k.huomautukset().isEmpty());
}

TEST(Tahtikirjoitin, ValitutPituudet)
{
    // Lengths given in any order are tried longest first; the shortest is the grid.
    const QList<Pituus> neljäsosat{{Kesto::neljäsosa, false}, {Kesto::puoli, false}};
    Tahtikirjoitin k({4, 4}, neljäsosat);
    // The shortest allowed length is the grid, although it stands first in a list that is tried
    // from the longest.
    EXPECT_EQ(k.ruutu(), 1);
    // 3.5 becomes 2 + 1, and the remaining 0.5 is below the grid and is not written. Finishing
    // then fills the last quarter with a rest.
    k.kirjoita(c1, 3.5);
    k.viimeistele();
    EXPECT_EQ(kuvaukset(k.tahdit()), (Tekstit{"c2 c4 r4"}));
    // Asked for a single length, the writer gives the shortest one for a value that is too small,
    // whereas writing such a value leaves nothing.
    EXPECT_EQ(k.pituus(0.2), (Pituus{Kesto::neljäsosa, false}));
}

// Checks the way from timed notes to bars, with and without splitting a note into several symbols.
TEST(Tahtikirjoitin, Tahdiksi)
{
    // With jaa false the note gets the longest single length that fits, not the nearest: 0.9
    // becomes a dotted eighth of 0.75 though a quarter is closer. epätarkka tells when too much
    // was lost: 1.1 written as 1 is accepted, 1.3 written as 1 is not. With jaa true 2.5 is
    // written as 2 + 0.5 and nothing is lost.
    struct Tapaus {
        double kesto;
        bool jaa;
        Tekstit odotetut;
        bool epätarkka;
    } tapaukset[] = {
        {1.1, false, {"r4 c4 r2"}, false},
        {1.3, false, {"r4 c4 r2"}, true},
        {0.9, false, {"r4 c8. r2"}, true},
        {2.5, false, {"r4 c2 r4"}, true},
        {2.5, true, {"r4 c2 c8 r8"}, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kesto);
        // The bars begin at 10 and the note at 11, so every case opens with a quarter rest. Times
        // are thus counted from the given start, not from zero.
        const Kirjoitetut k = tahdiksi({{11, t.kesto, c1}}, 10, {4, 4}, Pituus::kaikki(), t.jaa);
        EXPECT_EQ(kuvaukset(k.tahdit), t.odotetut);
        EXPECT_EQ(k.epätarkka, t.epätarkka);
    }
    // A note that starts before the previous one ended follows it directly.
    const Kirjoitetut peräkkäin = tahdiksi({{0, 2, c1}, {1, 1, e1}}, 0, {4, 4}, Pituus::kaikki(), true);
    EXPECT_EQ(kuvaukset(peräkkäin.tahdit), (Tekstit{"c2 e4 r4"}));
    // With no lengths allowed nothing can be written, and the result is empty.
    EXPECT_TRUE(tahdiksi({{0, 1, c1}}, 0, {4, 4}, {}, true).tahdit.isEmpty());
}

// Each case reduces overlapping notes to one melodic line. Notes starting nearly together are a
// chord and keep the top one; after that, an overlap either cuts the earlier note or puts the new
// one in a lower voice.
TEST(Tahtikirjoitin, PudotaPaallekkaiset)
{
    // The rules depend on which note is higher. From the lowest up the pitches here are c0, g0,
    // c1, e1, g1, c2.
    const Korkeus g1{Sävelnimi::g, Oktaavi::yksiviivainen};
    const Korkeus c2{Sävelnimi::c, Oktaavi::kaksiviivainen};
    const Korkeus c0{Sävelnimi::c, Oktaavi::pieni};
    const Korkeus g0{Sävelnimi::g, Oktaavi::pieni};
    // Whether the track shows a second voice decides many cases. An e1 from 0 to 1 with a c1 from
    // 0.5 to 1.5 is a lone line, so the e1 is cut to 0.5. Add a c0 struck at 0 and the same c1
    // becomes a lower voice, while the e1 keeps its full length. A rolled chord is joined from
    // note to note, so starts at 0, 0.13, 0.26 and 0.39 make one chord. Its top note is moved to
    // the first start and keeps its own end: 0.09 + 1 gives a length of 1.09 from 0.
    const Karsinta tapaukset[] = {
        {"a chord keeps its highest note", {{0, 1, c1}, {0, 1, g1}, {0, 2, e1}}, {{0, 1, g1}}, {0}, {}},
        {"a chord spread within a tenth of a quarter stands on its first onset",
         {{0, 1, e1}, {0.05, 1, c1}, {0.09, 1, g1}}, {{0, 1.09, g1}}, {0.05, 0.09}, {}},
        {"a chord rolled upwards, 0.13 a note", {{0, 2, c1}, {0.13, 1.87, e1}, {0.26, 1.74, g1}, {0.39, 1.61, c2}},
         {{0, 2, c2}}, {0.13, 0.26, 0.39}, {}},
        {"a chord rolled downwards", {{0, 2, c2}, {0.15, 1.85, g1}, {0.3, 1.7, e1}}, {{0, 2, c2}}, {0.15, 0.3}, {}},
        {"notes one after another", {{0, 1, c1}, {1, 1, e1}}, {{0, 1, c1}, {1, 1, e1}}, {}, {}},
        {"within 1e-6 of the end is no overlap", {{0, 1, c1}, {1 - 5e-7, 1, e1}},
         {{0, 1, c1}, {1 - 5e-7, 1, e1}}, {}, {}},
        {"legato upwards", {{0, 1.1, c1}, {1, 1.1, e1}, {2, 1, g1}}, {{0, 1, c1}, {1, 1, e1}, {2, 1, g1}}, {}, {}},
        {"legato downwards", {{0, 1.1, g1}, {1, 1.1, e1}, {2, 1, c1}}, {{0, 1, g1}, {1, 1, e1}, {2, 1, c1}}, {}, {}},
        {"legato held a quarter of a beat into a lower quarter", {{0, 1.25, g1}, {1, 1.25, e1}, {2, 1, c1}},
         {{0, 1, g1}, {1, 1, e1}, {2, 1, c1}}, {}, {}},
        {"legato eighths held 0.15 over", {{0, 0.65, g1}, {0.5, 0.65, e1}, {1, 0.5, c1}},
         {{0, 0.5, g1}, {0.5, 0.5, e1}, {1, 0.5, c1}}, {}, {}},
        {"a higher note ends a long one below it", {{0, 1, c1}, {0.5, 1, e1}}, {{0, 0.5, c1}, {0.5, 1, e1}}, {}, {}},
        {"a lower note under a held one is a lower voice", {{0, 1, e1}, {0.5, 0.5, c1}}, {{0, 1, e1}}, {}, {0.5}},
        {"a lower note outlasting a held one beside a second voice is a lower voice",
         {{0, 1, e1}, {0, 1, c0}, {0.5, 1, c1}}, {{0, 1, e1}}, {0}, {0.5}},
        {"an Alberti bass under half notes",
         {{0, 0.5, c0}, {0, 2, g1}, {0.5, 0.5, g0}, {1, 0.5, e1}, {1.5, 0.5, g0}, {2, 0.5, c0}, {2, 2, e1}},
         {{0, 2, g1}, {2, 2, e1}}, {0, 2}, {0.5, 1, 1.5}},
        {"a held note over a moving lower voice", {{0, 4, c2}, {1, 1, g1}, {2, 1, e1}, {3, 1, c1}},
         {{0, 4, c2}}, {}, {1, 2, 3}},
        {"a melody entering over a held bass", {{0, 4, c0}, {1, 1, e1}, {2, 1, g1}},
         {{0, 1, c0}, {1, 1, e1}, {2, 1, g1}}, {}, {}},
        {"a retriggered pitch", {{0, 1.05, c1}, {1, 1.05, c1}}, {{0, 1, c1}, {1, 1.05, c1}}, {}, {}},
        {"a chord after legato notes", {{0, 1.1, c1}, {1, 1, e1}, {1.02, 2, g1}}, {{0, 1, c1}, {1, 2.02, g1}},
         {1.02}, {}},
        {"a chord rolled slowly on an eighth, its top note ending just after the others",
         {{0, 0.48, c1}, {0.12, 0.36, e1}, {0.24, 0.25, g1}, {0.36, 0.14, c2}}, {{0, 0.5, c2}}, {0.12, 0.24, 0.36}, {}},
        {"eighths held a quarter of a beat into lower ones", {{0, 0.75, g1}, {0.5, 0.75, e1}, {1, 0.5, c1}},
         {{0, 0.5, g1}, {0.5, 0.5, e1}, {1, 0.5, c1}}, {}, {}},
        {"a falling broken chord held by the pedal", {{0, 2, c2}, {0.5, 1.5, g1}, {1, 1, e1}, {1.5, 0.5, c1}},
         {{0, 0.5, c2}, {0.5, 0.5, g1}, {1, 0.5, e1}, {1.5, 0.5, c1}}, {}, {}},
        {"a broken chord held by the pedal under a melody note struck with its bass",
         {{0, 2, c0}, {0, 2, c2}, {0.5, 1.5, g1}, {1, 1, e1}, {1.5, 0.5, c1}}, {{0, 2, c2}}, {0}, {0.5, 1, 1.5}},
        {"an off-beat eighth that ends with the quarter above it", {{0, 1, g1}, {0.5, 0.5, c1}, {1, 1, c2}},
         {{0, 1, g1}, {1, 1, c2}}, {}, {0.5}},
        {"a note outlasting a held one that another came and went under",
         {{0, 2, c2}, {0.5, 0.5, e1}, {1.5, 1, g1}}, {{0, 2, c2}}, {}, {0.5, 1.5}},
        {"quarters held 0.35 of a beat into lower ones", {{0, 1.35, g1}, {1, 1.35, e1}, {2, 1, c1}},
         {{0, 1, g1}, {1, 1, e1}, {2, 1, c1}}, {}, {}},
        {"a hymn's bass half note under a dotted half", {{0, 3, g1}, {2, 2, c0}, {3, 1, e1}},
         {{0, 3, g1}, {3, 1, e1}}, {}, {2}},
        {"a bass pushed an eighth ahead under a held half", {{0, 1.9, g1}, {1.5, 2, c0}, {2, 1, e1}},
         {{0, 1.9, g1}, {2, 1, e1}}, {}, {1.5}},
        {"a note a sixth below, struck early under a held one, that the line comes in over",
         {{0, 1.9, c2}, {1.5, 2, e1}, {2, 1, g1}}, {{0, 1.9, c2}, {2, 1, g1}}, {}, {1.5}},
        {"a drone coming in under a held note", {{0, 2, g1}, {1.5, 6.5, c0}, {2, 1, e1}, {3, 1, g1}},
         {{0, 2, g1}, {2, 1, e1}, {3, 1, g1}}, {}, {1.5}},
        {"a bass struck in a rest of the line, the line coming in over it",
         {{0, 1.4, g1}, {1.5, 2, c0}, {2, 1, e1}}, {{0, 1.4, g1}, {2, 1, e1}}, {}, {1.5}},
        {"a bass struck as a legato line's note ends, the line coming in over it",
         {{0, 1.6, g1}, {1.5, 2, c0}, {2, 1, e1}}, {{0, 1.6, g1}, {2, 1, e1}}, {}, {1.5}},
        {"the held pitch struck again under it and outlasting it", {{0, 2, e1}, {1, 2, e1}},
         {{0, 1, e1}, {1, 2, e1}}, {}, {}},
        {"a chord struck under a held note, its top going on with the line",
         {{0, 1.4, g1}, {1, 1, c0}, {1, 1, e1}}, {{0, 1, g1}, {1, 1, e1}}, {1}, {}},
        // A line alone in its track keeps every note, however long its notes ring.
        {"a lone line's lower note ringing under the one before", {{0, 1, e1}, {0.5, 1, c1}},
         {{0, 0.5, e1}, {0.5, 1, c1}}, {}, {}},
        {"a falling line ringing half a beat into each next note",
         {{0, 1.5, c2}, {1, 1.5, g1}, {2, 1.5, e1}, {3, 1, c1}},
         {{0, 1, c2}, {1, 1, g1}, {2, 1, e1}, {3, 1, c1}}, {}, {}},
        {"bells ringing a quarter and a half over eighths",
         {{0, 1.5, c2}, {0.5, 1.5, g1}, {1, 1.5, e1}, {1.5, 1.5, c1}, {2, 1.5, g0}},
         {{0, 0.5, c2}, {0.5, 0.5, g1}, {1, 0.5, e1}, {1.5, 0.5, c1}, {2, 1.5, g0}}, {}, {}},
        {"a line ringing half a beat into each next note after a chord",
         {{3, 1, c0}, {3, 1, e1}, {4, 1.5, c2}, {5, 1.5, g1}, {6, 1.5, e1}, {7, 1, c1}},
         {{3, 1, e1}, {4, 1, c2}, {5, 1, g1}, {6, 1, e1}, {7, 1, c1}}, {3}, {}},
        {"off-beat eighths letting go as the next quarter comes, with no other sign of a second voice",
         {{0, 0.9, g1}, {0.5, 0.5, c1}, {1, 0.9, g1}, {1.5, 0.5, c1}, {2, 0.9, e1}},
         {{0, 0.9, g1}, {1, 0.9, g1}, {2, 0.9, e1}}, {}, {0.5, 1.5}},
        {"a lone line's note overlapped 0.18 and soon followed by a higher one",
         {{0, 1.18, e1}, {1, 1.8, c1}, {2, 1, g1}}, {{0, 1, e1}, {1, 1, c1}, {2, 1, g1}}, {}, {}},
        {"a lone line leaping two octaves down after a rest", {{0, 1.4, g1}, {1.5, 2, c0}, {2.5, 1.5, e1}},
         {{0, 1.4, g1}, {1.5, 1, c0}, {2.5, 1.5, e1}}, {}, {}},
        {"the held pitch struck again by the other hand under a detached melody note",
         {{0, 0.45, c0}, {0, 1.2, e1}, {0.5, 0.45, g0}, {1, 0.45, e1}, {1.5, 1, g1}},
         {{0, 1.2, e1}, {1.5, 1, g1}}, {0}, {0.5, 1}},
    };
    // Every case runs even after one has failed, and the trace names the row, so a changed rule
    // shows all the cases it touches at once.
    for (const Karsinta& t : tapaukset)
        tarkistaKarsinta(t);
}

// A line that comes alone, ringing or legato, meets the other hand: what
// shows a second voice only as the line's next note comes or after it (a
// chord struck with it, a bass the line comes back over) leaves the line
// whole, while a second voice shown during the held note, a chord an octave
// below it and a note under it that sounds with it longer than it sounded
// alone are the other hand's as before. A ringing line's note struck with a
// bass under the held note, or ringing into the next as far as the line
// rang before, goes on with the line.
TEST(Tahtikirjoitin, SoivaLinjaToisenKadenTullessa)
{
    // From the highest down the pitches are e2, d2, c2, a1, g1, f1, d1, a0, f0, e0 and c0, with e1
    // and c1 from the top of the file between f1 and a0. Most cases open with a falling, ringing
    // line to establish the line before the other hand comes in.
    const Korkeus e2{Sävelnimi::e, Oktaavi::kaksiviivainen};
    const Korkeus d2{Sävelnimi::d, Oktaavi::kaksiviivainen};
    const Korkeus c2{Sävelnimi::c, Oktaavi::kaksiviivainen};
    const Korkeus a1{Sävelnimi::a, Oktaavi::yksiviivainen};
    const Korkeus g1{Sävelnimi::g, Oktaavi::yksiviivainen};
    const Korkeus f1{Sävelnimi::f, Oktaavi::yksiviivainen};
    const Korkeus d1{Sävelnimi::d, Oktaavi::yksiviivainen};
    const Korkeus a0{Sävelnimi::a, Oktaavi::pieni};
    const Korkeus f0{Sävelnimi::f, Oktaavi::pieni};
    const Korkeus e0{Sävelnimi::e, Oktaavi::pieni};
    const Korkeus c0{Sävelnimi::c, Oktaavi::pieni};
    // Two cases differ by how long the held a1 sounds alone. Ending at 4.5 with c1 struck at 3.5,
    // it sounds alone for 0.5 and together for 1, so c1 is a lower voice and a1 keeps 1.5. Ending
    // at 5 with c1 at 4.1, it sounds alone for 1.1 and together for 0.9, so the line moves on and
    // a1 is cut to 1.1. A bass at 1.98 and a melody note at 2 form one chord, which pulls the
    // melody note to 1.98, makes it 1.02 long and cuts the note before to 0.98.
    const Karsinta tapaukset[] = {
        {"a line ringing half a beat over into the other hand's first chord, its top the line's next note",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {4, 1, f1}, {4, 0.9, a0}, {4, 0.9, f0}, {5, 1, d1},
          {5, 0.9, f0}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1, f1}, {5, 1, d1}}, {4, 5}, {}},
        {"the same with the chord's lowest note first",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {4, 0.9, f0}, {4, 0.9, a0}, {4, 1, f1}, {5, 1, d1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1, f1}, {5, 1, d1}}, {4}, {}},
        {"a legato line held half a beat into a chord struck under it",
         {{0, 2.5, c2}, {2, 2.5, a1}, {4, 2.5, f1}, {6, 1, d1}, {6, 0.9, a0}, {6, 0.9, f0}},
         {{0, 2, c2}, {2, 2, a1}, {4, 2, f1}, {6, 1, d1}}, {6}, {}},
        {"a lower note a ringing line goes on into, the next note coming and going under it",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 2, a1}, {4.1, 1.9, c1}, {5.5, 0.4, g1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1.1, a1}, {4.1, 1.4, c1}, {5.5, 0.4, g1}}, {}, {}},
        {"a bass struck an eighth ahead under a ringing line, sounding with the held note longer than it sounded alone",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {3.5, 2, c1}, {4.5, 0.5, g1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1.5, a1}, {4.5, 0.5, g1}}, {}, {3.5}},
        {"the other hand's chord struck while the ringing note still sounds, the line going on above it",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {3.8, 1, a0}, {3.8, 1, f0}, {4, 1.5, f1}, {5, 1, d1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1, f1}, {5, 1, d1}}, {}, {3.8}},
        {"a ringing line going on above a bass that still sounds under it",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {3.7, 2.2, f0}, {4, 1.5, g1}, {5, 1.5, f1}, {6, 1, e1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1, g1}, {5, 1, f1}, {6, 1, e1}}, {}, {3.7}},
        {"a bass struck just ahead of the line's next beat under a ringing note, the line going on over it",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {3.8, 1.9, d1}, {4, 1.5, g1}, {5, 1, f1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1, g1}, {5, 1, f1}}, {}, {3.8}},
        {"a chord an octave and more below a ringing line's held note",
         {{0, 1.5, e2}, {1, 1.5, d2}, {2, 1.5, c2}, {3, 1.5, a1}, {4, 1.5, f1}, {5, 1, e0}, {5, 1, c0}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1, c2}, {3, 1, a1}, {4, 1.5, f1}}, {}, {5}},
        {"a ringing line's notes struck with a bass under the held note, from the track's first note on",
         {{0, 1.5, c2}, {1, 1.5, a1}, {1, 1.9, f0}, {2, 1.5, c2}, {3, 1.5, a1}, {3, 1.9, f0}, {4, 1, g1}},
         {{0, 1, c2}, {1, 1, a1}, {2, 1, c2}, {3, 1, a1}, {4, 1, g1}}, {1, 3}, {}},
        {"the bass struck a hair before the line's note, the line going on above it as it still sounds",
         {{0, 1.5, e2}, {1, 1.5, d2}, {1.98, 1.9, f0}, {2, 1.5, c2}, {3, 1.5, a1}, {4, 1, g1}},
         {{0, 1, e2}, {1, 0.98, d2}, {1.98, 1.02, c2}, {3, 1, a1}, {4, 1, g1}}, {2}, {}},
        {"a line held just within legato into a note struck with a bass, then past the limit above it",
         {{0, 1.41, e2}, {1, 1.45, d2}, {1, 1.9, f0}, {2, 1.4, c2}, {3.5, 1, a1}},
         {{0, 1, e2}, {1, 1, d2}, {2, 1.4, c2}, {3.5, 1, a1}}, {1}, {}},
        {"a line ringing into its next note beside a bass that has let go, as far as it rang before",
         {{0, 1.6, c2}, {1, 1.6, e2}, {1, 0.9, c0}, {2, 1.6, d2}, {3, 1, c2}},
         {{0, 1, c2}, {1, 1, e2}, {2, 1, d2}, {3, 1, c2}}, {1}, {}},
        {"a ringing line's note struck with a bass, the line going on above it just past its middle",
         {{0, 1.8, c2}, {1, 1.8, e2}, {1, 0.9, c0}, {2, 1.8, d2}, {2, 1.9, a0}, {3, 1.8, e2}, {4, 1.8, c2}},
         {{0, 1, c2}, {1, 1, e2}, {2, 1, d2}, {3, 1, e2}, {4, 1.8, c2}}, {1, 2}, {}},
    };
    // The same checker serves both tables, so lengths, lists and the flag follow the same rules
    // here.
    for (const Karsinta& t : tapaukset)
        tarkistaKarsinta(t);
}

// Values that would otherwise make the writer loop without end, or nearly so, must be refused or
// cut, and each kind of trouble must be reported.
TEST(Tahtikirjoitin, RajatonSyoteEiJumita)
{
    const double ääretön = std::numeric_limits<double>::infinity();
    Tahtikirjoitin k({4, 4}, Pituus::kaikki());
    // An infinite length is refused outright, unlike a huge finite one, which is cut further down.
    k.kirjoita(c1, ääretön);
    k.kirjoita(c1, std::nan(""));
    EXPECT_TRUE(k.tahdit().isEmpty());
    // Two refused writes leave one message, so a long run of bad input does not flood the list.
    // The size is asserted because the first entry is read next.
    ASSERT_EQ(k.huomautukset().size(), 1);
    EXPECT_EQ(k.huomautukset().at(0).viesti, ydinteksti(Huomautus::eiLuku));
    EXPECT_EQ(k.huomautukset().at(0).lähde, Epävarmuus::Lähde::validointi);
    // Nothing had been written when the value was refused, and the message names no bar.
    EXPECT_FALSE(k.huomautukset().at(0).tahti);

    // A huge length is cut to the limit: 10 000 quarter notes of whole notes.
    k.kirjoita(c1, 1e300);
    // 10 000 quarters at four to a bar make 2500 bars. They are listed without finishing because
    // the last one is exactly full.
    EXPECT_EQ(k.tahdit().size(), 2500);
    // The cut adds a message of its own beside the one for values that are not numbers.
    EXPECT_EQ(k.huomautukset().size(), 2);

    // Many long writes stop at the event limit, keeping what was written.
    Tahtikirjoitin kahdeksasosin({4, 4}, {{Kesto::kahdeksasosa, false}});
    for (int i = 0; i < 20; ++i)
        kahdeksasosin.kirjoita(c1, Tahtikirjoitin::enimmäiskesto);
    // Finishing must not pad past the limit either, which the next check would show.
    kahdeksasosin.viimeistele();
    // A 4/4 bar here holds eight events, so bars times eight is the number of events. Equality
    // also means that the limit falls on a bar line and the last bar is whole.
    EXPECT_EQ(kahdeksasosin.tahdit().size() * 8, Tahtikirjoitin::enimmäistapahtumat);
    EXPECT_EQ(kahdeksasosin.huomautukset().size(), 1);
    EXPECT_EQ(kahdeksasosin.huomautukset().at(0).viesti, ydinteksti(Huomautus::liikaa));

    // The same through tahdiksi(): notes that are not numbers are skipped.
    const Kirjoitetut t = tahdiksi({{0, 1, c1}, {std::nan(""), 1, e1}, {1, ääretön, e1}, {2, 1, e1}}, 0, {4, 4},
                                   Pituus::kaikki(), true);
    EXPECT_EQ(kuvaukset(t.tahdit), (Tekstit{"c4 r4 e4 r4"}));
    // Two notes were skipped, but the result carries a single message, as with the direct writes
    // above.
    EXPECT_EQ(t.huomautukset.size(), 1);
}
