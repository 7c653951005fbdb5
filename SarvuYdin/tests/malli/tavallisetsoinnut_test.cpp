/*
 * Checks the list of common chords offered for a key by joining the chord names into one string
 * per key, so that order, spelling and count are compared at once.
 */
#include "SarvuYdin/malli/tavallisetsoinnut.h"

#include <gtest/gtest.h>

namespace {

QString nimet(const Sävellaji& sävellaji)
{
    QStringList n;
    for (const Sointu& s : tavallisetSoinnut(sävellaji)) {
        // These chords are plain ones: no altered notes and no separate bass, whichever key is
        // asked for.
        EXPECT_TRUE(s.poikkeussävelet.isEmpty());
        EXPECT_FALSE(s.basso.has_value());
        n.append(s.nimi);
    }
    return n.join(u' ');
}

} // namespace

TEST(TavallisetSoinnut, RisteinJaAlennuksinKirjoitetutSavellajit)
{
    using L = Sävellaji::Laatu;
    constexpr auto Y = Etumerkki::ylennys;
    constexpr auto A = Etumerkki::alennus;
    struct Tapaus {
        Sävellaji sävellaji;
        const char* soinnut;
    };
    // Where a chord root would need a double sharp, the plain note is expected: in A# major the
    // third degree is Dm and the sixth is Gm.
    const Tapaus tapaukset[] = {
        {{Sävelnimi::c, {}, L::duuri}, "C Dm Em F G G7 Am"},
        {{Sävelnimi::f, {}, L::duuri}, "F Gm Am Bb C C7 Dm"},
        {{Sävelnimi::d, {}, L::duuri}, "D Em F#m G A A7 Hm"},
        {{Sävelnimi::e, A, L::duuri}, "Eb Fm Gm Ab Bb Bb7 Cm"},
        {{Sävelnimi::a, {}, L::molli}, "Am Dm Em E E7 C F G"},
        {{Sävelnimi::h, {}, L::molli}, "Hm Em F#m F# F#7 D G A"},
        {{Sävelnimi::c, {}, L::molli}, "Cm Fm Gm G G7 Eb Ab Bb"},
        {{Sävelnimi::g, Y, L::duuri}, "G# A#m B#m C# D# D#7 E#m"},
        {{Sävelnimi::a, Y, L::duuri}, "A# B#m Dm D# E# E#7 Gm"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(nimet(t.sävellaji), QString::fromUtf8(t.soinnut));

    const QList<Sointu> c = tavallisetSoinnut(Sävellaji{});
    EXPECT_EQ(c[0].laatu, Sointulaatu::duuri);
    EXPECT_EQ(c[1].laatu, Sointulaatu::molli);
    EXPECT_EQ(c[5].laatu, Sointulaatu::seiska);
    // Minor has one degree more, as its fifth appears in both minor and major: Em, E and E7 in A
    // minor.
    EXPECT_EQ(asteet(L::duuri).size(), 7);
    EXPECT_EQ(asteet(L::molli).size(), 8);
}
