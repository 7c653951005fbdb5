// The bouncing ball: its targets from a song, its rests and jumps, and the
// row that holds a bar.

#include "SarvuSoitin/soitin/pallorytmi.h"
#include "SarvuYdin/tests/aikajana/aikajanatesti.h"

#include <gtest/gtest.h>

using namespace aikajanatesti;
using Pallo = Pallorytmi::Pallo;

namespace {

// Every target lies in bar 0 with a running event index and lasts 0.1 s, so only the start times
// in `alut` matter; they are expected in ascending order, as a song would give them.
Pallorytmi kohteissa(std::initializer_list<double> alut)
{
    Pallorytmi r;
    int i = 0;
    for (double a : alut)
        r.kohteet.append(Aikajana::Paikka{0, i++, a, 0.1});
    return r;
}

} // namespace

TEST(Pallorytmi, LepaaJaHyppaa)
{
    struct Tapaus {
        std::vector<double> alut;
        double t;
        Pallo pallo;
    };
    // A jump takes the last 0.35 s before the next target: between 1.0 and 2.0 it begins at 1.65,
    // and at 1.825 its phase is 0.175 / 0.35 = 0.5. A gap shorter than that is jumped in full, so
    // between 1.0 and 1.2 the middle is 1.1. Before the first target and after the last one the
    // ball rests, and a target less than a nanosecond away counts as reached.
    const std::vector<Tapaus> tapaukset{
        {{1.0, 2.0}, 0.5, {0, 0, 0}},
        {{1.0, 2.0}, 1.5, {0, 0, 0}},
        {{1.0, 2.0}, 1.65, {0, 0, 0}},
        {{1.0, 2.0}, 1.825, {0, 1, 0.5}},
        {{1.0, 2.0}, 2.0, {1, 1, 0}},
        {{1.0, 2.0}, 9.0, {1, 1, 0}},
        {{1.0, 1.2}, 1.1, {0, 1, 0.5}},
        {{1.0, 1.2}, 1.0, {0, 0, 0}},
        {{1.0, 2.0}, 2.0 - 5e-10, {1, 1, 0}},
        // Two targets at one time: both reached, the ball on the later one.
        {{1.0, 1.0, 3.0}, 1.0, {1, 1, 0}},
        {{1.0, 1.0, 3.0}, 2.0, {1, 1, 0}},
        {{1.0, 1.0, 3.0}, 2.65 + 0.175, {1, 2, 0.5}},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.t);
        Pallorytmi r;
        int i = 0;
        for (double a : c.alut)
            r.kohteet.append(Aikajana::Paikka{0, i++, a, 0.1});
        const std::optional<Pallo> p = r.pallo(c.t);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->lähtö, c.pallo.lähtö);
        EXPECT_EQ(p->kohde, c.pallo.kohde);
        EXPECT_NEAR(p->vaihe, c.pallo.vaihe, 1e-9);
    }
    // No targets means no ball at all, while a single target holds the ball even before its time.
    EXPECT_FALSE(Pallorytmi().pallo(1));
    EXPECT_EQ(kohteissa({1.0}).pallo(0), (Pallo{0, 0, 0}));
}

TEST(Pallorytmi, KohteetKappaleesta)
{
    // At tempo 60 a quarter lasts 1 s, so the notes begin at 0, 2 and 6 s and the syllables at 1,
    // 4 and 5 s. Emptying the one at 5 s below leaves two.
    Kappale k = kappale({"c4 r4:la d4 r4", "r4:lu- r4:lu e2"});
    const Aikajana a = minuutissa60(k);
    const Pallorytmi sävelille(a, k, Pallorytmi::Seurattava::sävelet);
    ASSERT_EQ(sävelille.kohteet.size(), 3);
    EXPECT_EQ(sävelille.kohteet[0], (Aikajana::Paikka{0, 0, 0, 1}));
    EXPECT_EQ(sävelille.kohteet[1].alku, 2);
    EXPECT_EQ(sävelille.kohteet[2], (Aikajana::Paikka{1, 2, 6, 2}));

    // Syllables on rests are targets too; an empty syllable is not.
    k.tahdit[1].tapahtumat[1].asetaTavu(QString(), false);
    const Pallorytmi tavuille(a, k, Pallorytmi::Seurattava::tavut);
    ASSERT_EQ(tavuille.kohteet.size(), 2);
    EXPECT_EQ(tavuille.kohteet[0].alku, 1);
    EXPECT_EQ(tavuille.kohteet[1].alku, 4);

    // Places that do not resolve to an event of the song are skipped.
    const Kappale lyhyt = kappale({"c4 d4 e4 f4"});
    // The timeline has seven events but the short song only bar 0, so bar 1 drops out. The four
    // places of bar 0 are looked up in the short song, where all are notes, even those that were
    // rests in `k`.
    EXPECT_EQ(Pallorytmi(a, lyhyt, Pallorytmi::Seurattava::sävelet).kohteet.size(), 4);

    const Kappale tyhjä;
    EXPECT_FALSE(Pallorytmi(minuutissa60(tyhjä), tyhjä, Pallorytmi::Seurattava::sävelet).pallo(0));
    const Kappale tauoin = kappale({"r1"});
    EXPECT_FALSE(Pallorytmi(minuutissa60(tauoin), tauoin, Pallorytmi::Seurattava::sävelet).pallo(0));
}

TEST(Rivinseuranta, EnsimmainenRiviJossaTahtiOn)
{
    // Bar 7 stands in rows 1 and 3, and the earlier row wins.
    const QList<QList<int>> rivit{{0, 1, 2, 3}, {4, 5, 6, 7}, {8}, {7}};
    EXPECT_EQ(Rivinseuranta::rivi(7, rivit), 1);
    EXPECT_EQ(Rivinseuranta::rivi(8, rivit), 2);
    EXPECT_FALSE(Rivinseuranta::rivi(9, rivit));
    EXPECT_FALSE(Rivinseuranta::rivi(0, {}));
}
