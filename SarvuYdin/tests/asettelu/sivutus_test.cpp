#include "SarvuYdin/asettelu/sivutus.h"
#include "asettelutesti.h"

#include <gtest/gtest.h>

using namespace asettelutesti;
using namespace sanatesti;
using Alueet = QList<Rivialue>;

TEST(Sivutus, A4Mitat)
{
    EXPECT_EQ(A4::leveys, 595.28);
    EXPECT_EQ(A4::korkeus, 841.89);
    EXPECT_EQ(A4::marginaali, 42.52);
    EXPECT_DOUBLE_EQ(A4::mittakaava, 0.7503529411764706);
}

TEST(Sivutus, RivitSivuille)
{
    // 50 + 200 = 250 still fits; the third row starts a page.
    EXPECT_EQ(Sivutus::jaa({100, 100, 100}, 250, 50, 0), (Alueet{{0, 2}, {2, 3}}));
    // The end part does not fit under the last row: a page of its own.
    EXPECT_EQ(Sivutus::jaa({100, 100, 100}, 250, 50, 200), (Alueet{{0, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(Sivutus::jaa({100, 100, 100}, 250, 50, 150), (Alueet{{0, 2}, {2, 3}}));
    // A row taller than a page stands alone on its page.
    EXPECT_EQ(Sivutus::jaa({1000, 100}, 974, 0, 0), (Alueet{{0, 1}, {1, 2}}));
    EXPECT_EQ(Sivutus::jaa({100, 1000, 100}, 974, 0, 0), (Alueet{{0, 1}, {1, 2}, {2, 3}}));
    // No rows: one empty page, and another for an end part taller than the room under the title.
    EXPECT_EQ(Sivutus::jaa({}, 250, 50, 0), (Alueet{{0, 0}}));
    EXPECT_EQ(Sivutus::jaa({}, 250, 50, 201), (Alueet{{0, 0}, {0, 0}}));
    EXPECT_EQ(Sivutus::jaa({}, 250, 50, 200), (Alueet{{0, 0}}));
    // Many pages.
    EXPECT_EQ(Sivutus::jaa(QList<double>(7, 100), 300, 100, 0), (Alueet{{0, 2}, {2, 5}, {5, 7}}));
}

TEST(Sivutus, SivunOsa)
{
    // Rows at 0, 126 and 252 with bars 114 high.
    Sivuasettelu koko;
    koko.nimilaita = 64;
    koko.raitojenNimet = {QStringLiteral("Melodia"), QStringLiteral("Basso")};
    koko.tahtimäärä = Tahtimäärä{2, 4, 1};
    koko.näkymä = Näkymä::nuotit;
    for (int r = 0; r < 3; ++r) {
        Riviasettelu rivi{r * 126.0, {}};
        for (int b = 0; b < 2; ++b) {
            Tahtiasettelu t;
            t.indeksi = 2 * r + b;
            t.x = 64 + b * 308;
            t.y = rivi.y;
            t.korkeus = 114;
            t.lisäkaistat = {Tahtiasettelu::Raitakaista{1, 64, {}}};
            rivi.tahdit.append(t);
        }
        koko.rivit.append(rivi);
    }
    koko.korkeus = 366;

    const Sivuasettelu osa = koko.osa({1, 3});
    ASSERT_EQ(osa.rivit.size(), 2);
    EXPECT_EQ(osa.rivit[0].y, 0);
    EXPECT_EQ(osa.rivit[1].y, 126);
    EXPECT_EQ(osa.korkeus, 240);
    EXPECT_EQ(osa.rivit[0].tahdit[0].y, 0);
    EXPECT_EQ(osa.rivit[1].tahdit[1].y, 126);
    EXPECT_EQ(osa.rivit[0].tahdit[1].x, 372);
    EXPECT_EQ(osa.rivit[0].tahdit[0].indeksi, 2);
    EXPECT_EQ(osa.rivit[0].tahdit[0].lisäkaistat[0].y, 64);
    EXPECT_EQ(osa.nimilaita, 64);
    EXPECT_EQ(osa.raitojenNimet, koko.raitojenNimet);
    EXPECT_EQ(osa.tahtimäärä, koko.tahtimäärä);
    EXPECT_EQ(osa.näkymä, Näkymä::nuotit);

    const Sivuasettelu tyhjä = koko.osa({3, 3});
    EXPECT_TRUE(tyhjä.rivit.isEmpty());
    EXPECT_EQ(tyhjä.korkeus, 0);
    // A range reaching past the rows keeps those that exist.
    EXPECT_EQ(koko.osa({2, 10}).rivit.size(), 1);
    EXPECT_EQ(koko.osa({2, 10}).korkeus, 114);
    EXPECT_EQ(koko.osa({0, 3}).korkeus, koko.korkeus);
    // An empty row adds no bar height.
    koko.rivit[2].tahdit.clear();
    EXPECT_EQ(koko.osa({1, 3}).korkeus, 126);
}

TEST(Sivutus, AsetellunKappaleenSivut)
{
    // A laid-out song broken into pages and cut into page layouts: every bar on
    // exactly one page, each page starting at 0.
    const Sivuasettelu s(kappale(monta(40, nuotteja(4))), 680, Näkymä::melodia, arvio(),
                         {.tahtejaRivilla = 4, .tasaisetRivit = true});
    QList<double> korkeudet;
    for (const Riviasettelu& r : s.rivit)
        korkeudet.append(r.tahdit.first().korkeus + Mitat::riviväli);
    const double tila = (A4::korkeus - 2 * A4::marginaali) / A4::mittakaava;
    const QList<Rivialue> sivut = Sivutus::jaa(korkeudet, tila, 80, 0);
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_EQ(sivut[0], (Rivialue{0, 9}));
    int tahtejä = 0;
    for (const Rivialue& a : sivut) {
        const Sivuasettelu sivu = s.osa(a);
        EXPECT_EQ(sivu.rivit.first().y, 0);
        EXPECT_LE(sivu.korkeus, tila);
        tahtejä += int(sivu.tahdit().size());
    }
    EXPECT_EQ(tahtejä, 40);
}
