/*
 * Checks how chords and syllable dashes read from a photo are carried onto a song that already has
 * its words. The tests climb from edit distance, through pairing photo syllables with song
 * syllables, to the full fill-in, which changes the song in place and returns what it changed.
 * Paired syllables are the bridge: a chord's horizontal place in the photo leads to a syllable,
 * and that syllable's beat is where the chord goes.
 */
#include "SarvuTuonti/tests/tuonti/kuvalaulu.h"
#include "SarvuTuonti/tuonti/sointutaydennys.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <gtest/gtest.h>

namespace {

using namespace Sointutäydennys;

using Kuvalaulu::kuvasointu;
using Kuvalaulu::laulu;

TEST(Sointutaydennys, Muokkausetaisyys)
{
    // From an empty string the distance is the other's length, here three insertions.
    EXPECT_EQ(muokkausetäisyys(QString(), QStringLiteral("abc")), 3);
    EXPECT_EQ(muokkausetäisyys(QStringLiteral("kesä"), QStringLiteral("kesää")), 1);
    // Two substitutions, a to u and o to i, while t and l stay.
    EXPECT_EQ(muokkausetäisyys(QStringLiteral("talo"), QStringLiteral("tuli")), 2);
}

TEST(Sointutaydennys, SamankaltaisetTavutAnkkureiksi)
{
    // Case and a trailing dash don't count, and one edit is forgiven even in a two-letter syllable
    // (ja, jo). Two edits are too many, both in two letters (ja, me) and in four (talo, tuli).
    struct Tapaus {
        const char* kuva;
        const char* laulu;
        bool ankkuri;
    } tapaukset[] = {{"Lau-", "lau", true}, {"kuu", "kuun", true}, {"ja", "jo", true},
                     {"ja", "me", false}, {"kesä", "kesää", true}, {"talo", "tuli", false}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kuva);
        EXPECT_EQ(kohdista({QString::fromUtf8(t.kuva)}, {QString::fromUtf8(t.laulu)}).size(), t.ankkuri ? 1 : 0);
    }
    // A syllable the photo missed is passed over.
    EXPECT_EQ(kohdista({QStringLiteral("lau"), QStringLiteral("kuu")},
                       {QStringLiteral("lau"), QStringLiteral("lu"), QStringLiteral("kuu")}),
              (QList<std::pair<int, int>>{{0, 0}, {1, 2}}));
}

TEST(Sointutaydennys, SoinnutJaTavuviivat)
{
    Kappale k = laulu();
    const QList<Kuvatavu> tavut = {{QStringLiteral("Lau"), 0.20, true, 0}, {QStringLiteral("lu"), 0.30, false, 0},
                                   {QStringLiteral("kuu"), 0.40, false, 0}, {QStringLiteral("ta"), 0.60, true, 0},
                                   {QStringLiteral("lo"), 0.80, false, 0}};
    // Each chord goes to the nearest syllable of its own row: 0.31 and 0.32 both to "lu" at 0.30,
    // 0.59 to "ta" at 0.60. The result names bars from 1: a chord added in bar 1, chords replaced
    // in bars 1 and 2, and two dashes set.
    const Tulos tulos = täydennä(k, {kuvasointu("F", 0.31), kuvasointu("Dm", 0.32), kuvasointu("C", 0.59),
                                     kuvasointu("Am", 0.81), kuvasointu("E", 0.4, 1)},
                                 tavut);
    // F goes on "lu" (beat 2 of bar 1) and Dm then replaces it; C already stands
    // on "ta"; Am replaces G on "lo"; E's row has no syllables and is dropped.
    EXPECT_EQ(tulos, (Tulos{{1}, {1, 2}, 2}));
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 1);
    EXPECT_EQ(k.tahdit[0].soinnut[0].isku, 2);
    EXPECT_EQ(k.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("Dm"));
    EXPECT_EQ(k.tahdit[1].soinnut[1].sointu.nimi, QStringLiteral("Am"));
    EXPECT_TRUE(k.tahdit[0].tapahtumat[1].tavuJatkuu());
    EXPECT_TRUE(k.tahdit[1].tapahtumat[0].tavuJatkuu());

    // Marks already there are not counted again; a chord between two lands in order.
    Kappale toinen = k;
    // G moves to beat 4, leaving beat 2, where "lo" is sung, free for the D.
    toinen.tahdit[1].soinnut = {Tahdinsointu{0, *sointuMerkistä(QStringLiteral("C"))},
                                Tahdinsointu{4, *sointuMerkistä(QStringLiteral("G"))}};
    const Tulos toinenTulos = täydennä(toinen, {kuvasointu("D", 0.8)}, tavut);
    EXPECT_EQ(toinenTulos, (Tulos{{2}, {}, 0}));
    ASSERT_EQ(toinen.tahdit[1].soinnut.size(), 3);
    EXPECT_EQ(toinen.tahdit[1].soinnut[1].isku, 2);
    EXPECT_EQ(toinen.tahdit[1].soinnut[1].sointu.nimi, QStringLiteral("D"));
}

TEST(Sointutaydennys, IlmanSanojaMikaanEiMuutu)
{
    Kappale k = laulu();
    for (Tahti& t : k.tahdit)
        for (Tapahtuma& e : t.tapahtumat)
            e.asetaTavu(std::nullopt, false);
    // Copied after the syllables are cleared, so the comparison shows only what the fill-in did.
    const Kappale ennen = k;
    EXPECT_EQ(täydennä(k, {kuvasointu("F", 0.3)}, {{QStringLiteral("lau"), 0.3, false, 0}}), Tulos{});
    EXPECT_EQ(k, ennen);
    // The reverse case: the song has words but the photo gave no syllables.
    Kappale l = laulu();
    EXPECT_EQ(täydennä(l, {kuvasointu("F", 0.3)}, {}), Tulos{});
    EXPECT_EQ(l, laulu());
}

TEST(Sointutaydennys, IskuToleranssinSisalla)
{
    Kappale k = laulu();
    // The chord stands a hair off the beat, so an exact comparison would miss it and report a
    // change.
    k.tahdit[0].soinnut = {Tahdinsointu{1.005, *sointuMerkistä(QStringLiteral("F"))}};
    EXPECT_EQ(täydennä(k, {kuvasointu("F", 0.2)}, {{QStringLiteral("lau"), 0.2, false, 0}}), Tulos{});
}

} // namespace
