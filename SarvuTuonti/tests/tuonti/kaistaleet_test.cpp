#include "SarvuTuonti/tuonti/kaistaleet.h"

#include <gtest/gtest.h>

namespace {

using Kuvanluku::Harmaasivu;
using Kuvanluku::Kaistale;
using Kuvanluku::Sarakeväli;

// A white page of w × h grey bytes to paint on.
struct Sivu {
    int w;
    int h;
    std::vector<unsigned char> tavut = std::vector<unsigned char>(size_t(w) * size_t(h), 255);

    void maalaa(int x0, int x1, int y0, int y1, unsigned char arvo = 0)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                tavut[size_t(x) + size_t(w) * size_t(y)] = arvo;
    }
    Harmaasivu valmis() const { return Kuvanluku::harmaasivu(w, h, tavut); }
};

TEST(Kaistaleet, HarmaasavytKuvasta)
{
    QImage kuva(7, 3, QImage::Format_ARGB32);
    kuva.fill(Qt::transparent);
    kuva.setPixelColor(2, 1, Qt::black);
    kuva.setPixelColor(6, 2, QColor(100, 100, 100));
    const std::optional<Harmaasivu> sivu = Kuvanluku::harmaasävyt(kuva);
    ASSERT_TRUE(sivu.has_value());
    EXPECT_EQ(sivu->leveys, 7);
    EXPECT_EQ(sivu->korkeus, 3);
    ASSERT_EQ(sivu->tavut.size(), 21u);
    EXPECT_EQ(sivu->tavu(2, 1), 0);
    EXPECT_EQ(sivu->tavu(0, 0), 255); // transparent reads as paper
    EXPECT_NEAR(sivu->tavu(6, 2), 100, 2);
    EXPECT_FALSE(Kuvanluku::harmaasävyt(QImage()).has_value());
}

TEST(Kaistaleet, KaistaleenRivit)
{
    // keskiY 0.5, height 0.1 on 100 rows: rows 44 to 56.
    EXPECT_EQ(Kuvanluku::kaistale(0.5, 0.1, 100), (Kaistale{44, 56}));
    // Clamped to the page.
    EXPECT_EQ(Kuvanluku::kaistale(0.98, 0.1, 100), (Kaistale{0, 8}));
    EXPECT_EQ(Kuvanluku::kaistale(0.02, 0.1, 100), (Kaistale{92, 100}));
    // Four rows give no strip, five do.
    EXPECT_FALSE(Kuvanluku::kaistale(0.5, 0.0333, 100).has_value()); // rows 48..51
    EXPECT_TRUE(Kuvanluku::kaistale(0.505, 0.05, 100).has_value());  // rows 46..52
    EXPECT_EQ(Kuvanluku::kaistale(0.5, 0.07, 1000)->ala - Kuvanluku::kaistale(0.5, 0.07, 1000)->ylä, 84);
    EXPECT_FALSE(Kuvanluku::kaistale(std::nan(""), 0.1, 100).has_value());
    EXPECT_EQ(Kuvanluku::kaistale(0.5, 1e300, 100), (Kaistale{0, 100}));
}

TEST(Kaistaleet, ViidenRivinKaistale)
{
    // 0.6·korkeus·H = 2.5 each side of row 50: rows 47 to 52, five rows.
    const auto k = Kuvanluku::kaistale(0.5, 5.0 / 1.2 / 100, 100);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->ala - k->ylä, 5);
}

TEST(Kaistaleet, MusteenSarakkeetYhdistetaanRaonMukaan)
{
    struct Tapaus {
        int rivejä;
        int rako;       // uninked columns between two blots
        int välejä;     // ranges expected
    };
    const Tapaus tapaukset[] = {{15, 7, 1}, {15, 8, 2}, {16, 7, 1}, {16, 8, 2}, {20, 9, 1}, {20, 10, 2}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.rivejä << " rows, gap " << t.rako);
        Sivu sivu{200, 60};
        sivu.maalaa(50, 54, 20, 21);
        sivu.maalaa(54 + t.rako, 60 + t.rako, 20 + t.rivejä - 1, 20 + t.rivejä);
        const QList<Sarakeväli> välit = Kuvanluku::musteenSarakkeet(20, 20 + t.rivejä, sivu.valmis());
        ASSERT_EQ(välit.size(), t.välejä);
        EXPECT_EQ(välit.first().alku, 50);
        EXPECT_EQ(välit.last().loppu, 60 + t.rako);
    }
}

TEST(Kaistaleet, ReunatJaKynnys)
{
    Sivu sivu{200, 40};
    // 3 % of 200 is 6 columns on each side: columns 0..5 and 194..199 are never examined.
    sivu.maalaa(0, 6, 10, 20);
    sivu.maalaa(194, 200, 10, 20);
    EXPECT_TRUE(Kuvanluku::musteenSarakkeet(10, 20, sivu.valmis()).isEmpty());
    sivu.maalaa(100, 101, 15, 16, 128);
    EXPECT_TRUE(Kuvanluku::musteenSarakkeet(10, 20, sivu.valmis()).isEmpty());
    sivu.maalaa(100, 101, 15, 16, 127);
    EXPECT_EQ(Kuvanluku::musteenSarakkeet(10, 20, sivu.valmis()), (QList<Sarakeväli>{{100, 101}}));
    // Ink reaching the right margin ends at the last examined column.
    sivu.maalaa(190, 200, 12, 13);
    EXPECT_EQ(Kuvanluku::musteenSarakkeet(10, 20, sivu.valmis()).last(), (Sarakeväli{190, 194}));
}

TEST(Kaistaleet, KatkaisuTummistaAlla)
{
    struct Tapaus {
        const char* nimi;
        QList<int> tummat; // columns of the range 10..40 dark in the ten rows below
        QList<Sarakeväli> palat;
    };
    const QList<Tapaus> tapaukset = {
        {"none", {}, {{10, 40}}},
        {"ten remove the range", {12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {}},
        {"nine cut it", {11, 13, 20, 21, 22, 30, 31, 32, 38}, {{14, 20}, {23, 30}, {33, 38}}},
        {"one stem", {25}, {{10, 25}, {26, 40}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Sivu sivu{100, 60};
        for (const int x : t.tummat)
            sivu.maalaa(x, x + 1, 30, 40);
        EXPECT_EQ(Kuvanluku::katkaise({10, 40}, 30, sivu.valmis()), t.palat);
    }
    // Nine dark columns but one of them has a light pixel in the tenth row below.
    Sivu sivu{100, 60};
    sivu.maalaa(20, 30, 30, 40);
    sivu.maalaa(25, 26, 39, 40, 200);
    EXPECT_EQ(Kuvanluku::katkaise({10, 40}, 30, sivu.valmis()), (QList<Sarakeväli>{{10, 20}, {30, 40}}));
}

TEST(Kaistaleet, EiKatkaisuaSivunAlareunassa)
{
    Sivu sivu{100, 40};
    sivu.maalaa(10, 40, 29, 40); // all dark below, but only ten rows are left
    EXPECT_EQ(Kuvanluku::katkaise({10, 40}, 30, sivu.valmis()), (QList<Sarakeväli>{{10, 40}}));
    EXPECT_TRUE(Kuvanluku::katkaise({10, 40}, 29, sivu.valmis()).isEmpty());
    EXPECT_TRUE(Kuvanluku::katkaise({10, 10}, 20, sivu.valmis()).isEmpty());
}

TEST(Kaistaleet, YlaindeksinErotus)
{
    // Strip rows 0..20: the split row is 11; the low part is rows 11..19.
    struct Tapaus {
        const char* nimi;
        int korotettuja; // raised columns right of the low ink
        bool matala;     // whether the piece has low ink at all
        QList<Sarakeväli> tulos;
    };
    const Tapaus tapaukset[] = {
        {"two raised columns", 2, true, {{10, 20}}},
        {"three raised columns", 3, true, {{10, 16}, {16, 20}}},
        {"no low ink", 3, false, {{10, 20}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Sivu sivu{100, 40};
        if (t.matala)
            sivu.maalaa(10, 16, 2, 19); // the letter, top to bottom
        else
            sivu.maalaa(10, 16, 2, 5);
        sivu.maalaa(16, 16 + t.korotettuja, 1, 5);
        EXPECT_EQ(Kuvanluku::erotaYläindeksi({10, 20}, 0, 20, sivu.valmis()), t.tulos);
    }
    // Low ink only in the first column: d equals the start, no split.
    Sivu sivu{100, 40};
    sivu.maalaa(10, 11, 12, 19);
    sivu.maalaa(11, 20, 1, 5);
    EXPECT_EQ(Kuvanluku::erotaYläindeksi({10, 20}, 0, 20, sivu.valmis()), (QList<Sarakeväli>{{10, 20}}));
}

TEST(Kaistaleet, RajauksetLeikataanSivuun)
{
    const Kaistale k{10, 30};
    EXPECT_EQ(Kuvanluku::palanRajaus({20, 30}, k), QRect(18, 10, 14, 20));
    EXPECT_EQ(Kuvanluku::yläindeksinRajaus({20, 30}, k), QRect(18, 10, 14, 11));
    Sivu sivu{50, 40};
    const Harmaasivu valmis = sivu.valmis();
    // Past the left edge: clipped, narrower than end − start + 4.
    EXPECT_EQ(Kuvanluku::rajaa(valmis, Kuvanluku::palanRajaus({1, 10}, k)).size(), QSize(12, 20));
    EXPECT_TRUE(Kuvanluku::rajaa(valmis, QRect(60, 0, 5, 5)).isNull());
}

} // namespace
