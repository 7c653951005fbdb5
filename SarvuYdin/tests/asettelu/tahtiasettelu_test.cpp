#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "asettelutesti.h"
#include "kieli.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace asettelutesti;
using namespace sanatesti;

namespace {

Tahtiasettelu::Paikka paikka(int indeksi, double isku, double x, double leveys, Kesto kesto = Kesto::neljäsosa)
{
    return {indeksi, nuotti(std::nullopt, false, kesto), isku, x, leveys, {}, 13};
}

// Margin 6, unit 40, two quarters, the second widened to 60 for its syllable.
Tahtiasettelu viitetahti()
{
    Tahtiasettelu t;
    t.sisennys = 6;
    t.yksikkö = 40;
    t.leveys = 160;
    t.paikat = {paikka(0, 0, 6, 40), paikka(1, 1, 46, 60)};
    return t;
}

Tahtiasettelu::Sointupaikka sointupaikka(double x, double leveys)
{
    Tahtiasettelu::Sointupaikka p;
    p.sointu = sointu(QStringLiteral("C"));
    p.x = x;
    p.leveys = leveys;
    return p;
}

QList<double> xt(const QList<Tahtiasettelu::Sointupaikka>& soinnut)
{
    QList<double> tulos;
    for (const auto& s : soinnut)
        tulos.append(s.x);
    return tulos;
}

} // namespace

TEST(Tahtiasettelu, IskustaXJaTakaisin)
{
    const Tahtiasettelu t = viitetahti();
    const struct {
        double isku, x;
    } parit[] = {{0, 6}, {1, 46}, {1.5, 76}, {2, 106}, {2.5, 126}, {-0.5, -14}, {0.25, 16}};
    for (const auto& p : parit) {
        EXPECT_DOUBLE_EQ(t.xIskulla(p.isku), p.x) << p.isku;
        EXPECT_DOUBLE_EQ(t.isku(p.x), p.isku) << p.x;
    }
    EXPECT_DOUBLE_EQ(t.isku(0), -0.15);

    // An empty bar answers linearly from its margin.
    Tahtiasettelu tyhjä;
    tyhjä.sisennys = 14;
    tyhjä.yksikkö = 30;
    EXPECT_DOUBLE_EQ(tyhjä.xIskulla(1), 44);
    EXPECT_DOUBLE_EQ(tyhjä.isku(74), 2);
    // A bar squeezed to nothing has no beats beyond its slots, but no infinities either.
    tyhjä.yksikkö = 0;
    EXPECT_DOUBLE_EQ(tyhjä.isku(100), 0);
}

TEST(Tahtiasettelu, PaikkaJaKaista)
{
    const Tahtiasettelu t = viitetahti();
    EXPECT_EQ(t.paikka(0)->indeksi, 0);
    EXPECT_EQ(t.paikka(45.9)->indeksi, 0);
    EXPECT_EQ(t.paikka(46)->indeksi, 1);
    EXPECT_EQ(t.paikka(1000)->indeksi, 1);
    EXPECT_EQ(Tahtiasettelu{}.paikka(10), std::nullopt);

    // Three tracks: melody lane, two extra lanes.
    Kappale k = kappale({nuotteja(4)});
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Kitara"));
    k.tahdit[0].asetaTapahtumat({nuotti(std::nullopt, false, Kesto::puoli)}, 2);
    const Tahtiasettelu melodia = Sivuasettelu(k, 680, Näkymä::melodia, arvio()).tahdit().first();
    const auto nolla = melodia.kaista(0);
    ASSERT_TRUE(nolla);
    EXPECT_EQ(nolla->raita, 0);
    EXPECT_EQ(nolla->y, 0);
    EXPECT_EQ(nolla->paikat.size(), 4);
    const auto kaksi = melodia.kaista(2);
    ASSERT_TRUE(kaksi);
    EXPECT_EQ(kaksi->y, 106);
    ASSERT_EQ(kaksi->paikat.size(), 1);
    EXPECT_EQ(kaksi->paikat.first().tapahtuma.kesto(), Kesto::puoli);
    EXPECT_EQ(melodia.kaista(3), std::nullopt);
    EXPECT_EQ(melodia.kaista(-1), std::nullopt);

    const Tahtiasettelu soinnut = Sivuasettelu(k, 680, Näkymä::soinnut, arvio()).tahdit().first();
    EXPECT_EQ(soinnut.kaista(0), std::nullopt);
    EXPECT_EQ(soinnut.kaista(1), std::nullopt);
}

TEST(Tahtiasettelu, SijoituksenX)
{
    const Leveys m = arvio();
    Tahtiasettelu t = viitetahti();
    // Without lyric pieces an anchor is not consulted.
    EXPECT_DOUBLE_EQ(t.xSijoituksella({1.5, Tavuankkuri{1, 0}, 0.25}, m), 40);
    EXPECT_DOUBLE_EQ(t.xSijoituksella({1.5, Tavuankkuri{1, 0}, std::nullopt}, m), 76);
    EXPECT_DOUBLE_EQ(t.xSijoituksella({-1, std::nullopt, std::nullopt}, m), -34);
    // With pieces the anchored character places the chord; an anchor the
    // pieces do not hold falls back to the share.
    t.tekstipalat = {Tekstipala{0, 0, QStringLiteral("kis-"), 0, 20, 0}, Tekstipala{1, 0, QStringLiteral("sa"), 1, 6, 0}};
    EXPECT_DOUBLE_EQ(t.xSijoituksella({0, Tavuankkuri{0, 1}, 0.5}, m), 20 + m.tekstinLeveys(QStringLiteral("k")));
    EXPECT_DOUBLE_EQ(t.xSijoituksella({0, Tavuankkuri{1, 1}, 0.5}, m), 6 + m.tekstinLeveys(QStringLiteral("s")));
    EXPECT_DOUBLE_EQ(t.xSijoituksella({0, Tavuankkuri{2, 0}, 0.5}, m), 80);
}

TEST(Tahtiasettelu, ArvioituIskuPuoliIskuinaTahdinSisalla)
{
    const Tahtiasettelu t = viitetahti();
    EXPECT_DOUBLE_EQ(t.arvioituIsku(76, 4), 1.5);
    EXPECT_DOUBLE_EQ(t.arvioituIsku(70, 4), 1.5);  // beat 1.4
    EXPECT_DOUBLE_EQ(t.arvioituIsku(60, 4), 1);    // beat 1.2333
    EXPECT_DOUBLE_EQ(t.arvioituIsku(-50, 4), 0);
    EXPECT_DOUBLE_EQ(t.arvioituIsku(1000, 4), 3.5);
    EXPECT_DOUBLE_EQ(t.arvioituIsku(1000, 0.25), 0);
}

TEST(Tahtiasettelu, LevitaSoinnut)
{
    // Overlapping chords are pushed apart by 2 and pulled back inside the margin.
    auto levitetyt = Tahtiasettelu::levitä({sointupaikka(50, 40), sointupaikka(10, 30), sointupaikka(20, 30)}, 170, 6);
    EXPECT_EQ(xt(levitetyt), (QList<double>{10, 42, 74}));
    levitetyt = Tahtiasettelu::levitä({sointupaikka(100, 40), sointupaikka(120, 40)}, 170, 6);
    EXPECT_EQ(xt(levitetyt), (QList<double>{82, 124}));
    // Too wide for the bar: the first starts at 0, none overlap, the last runs past the margin.
    levitetyt = Tahtiasettelu::levitä({sointupaikka(0, 60), sointupaikka(10, 60), sointupaikka(20, 60)}, 100, 6);
    EXPECT_EQ(xt(levitetyt), (QList<double>{0, 62, 124}));
    // Equal x keep their order.
    levitetyt = Tahtiasettelu::levitä({sointupaikka(30, 30), sointupaikka(30, 40)}, 170, 6);
    EXPECT_EQ(levitetyt[0].leveys, 30);
    EXPECT_EQ(xt(levitetyt), (QList<double>{30, 62}));
    EXPECT_TRUE(Tahtiasettelu::levitä({}, 170, 6).isEmpty());
}

TEST(Tahtiasettelu, TekstirivitParillisillaRiveilla)
{
    const Leveys m = arvio();
    // Syllables that fit need one row; a bar without events one; flowed text without lyrics one.
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(tavuin({QStringLiteral("la"), QStringLiteral("lo")}), 170, 39.5, false, m), 1);
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(Tahti{}, 170, 39.5, false, m), 1);
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(nuotteja(4), 170, 39.5, true, m), 1);
    // Two words under one quarter wrap onto two rows, each fitting.
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(tavuin({QStringLiteral("lama lama"), {}}), 170, 39.5, false, m), 2);
    // Twelve a's do not fit 37.5 points even at size 10: broken into rows of five at 13.
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(tavuin({QString(12, u'a')}), 170, 39.5, false, m), 3);
    // Under an eighth note the word stays whole.
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(tahti({nuotti(QString(12, u'a'), false, Kesto::kahdeksasosa)}), 170, 39.5,
                                          false, m),
              1);
    // Flowed over the bar: "kissa istuu ikkunalla" fits 158 points, "katsellen" wraps.
    const Tahti lause = tahti({tauko(QStringLiteral("kissa")), tauko(QStringLiteral("istuu")),
                               tauko(QStringLiteral("ikkunalla")), tauko(QStringLiteral("katsellen"))});
    EXPECT_EQ(Tahtiasettelu::tekstirivejä(lause, 170, 39.5, true, m), 2);
}

TEST(Tahtiasettelu, TavuSovitetaanNuotinAlle)
{
    const Leveys m = arvio();
    // 37.5 points under a quarter at unit 39.5: six a's (42.9 at 13) shrink to 11.3.
    Tavuasettelu t = tasarivienTavu(nuotti(QString(6, u'a')), 39.5, m);
    EXPECT_EQ(t.rivit, QStringList{QString(6, u'a')});
    EXPECT_DOUBLE_EQ(t.koko, 11.3);
    t = tasarivienTavu(nuotti(QStringLiteral("la")), 39.5, m);
    EXPECT_EQ(t.koko, 13);
    t = tasarivienTavu(nuotti(QString(12, u'a')), 39.5, m);
    EXPECT_EQ(t.rivit, (QStringList{QString(5, u'a'), QString(5, u'a'), QString(2, u'a')}));
    EXPECT_EQ(t.koko, 13);
    t = tasarivienTavu(nuotti(QString(12, u'a'), false, Kesto::kahdeksasosa, true), 19.75, m);
    EXPECT_EQ(t.rivit, QStringList{QString(12, u'a')});
    EXPECT_EQ(t.koko, 10);
    t = tasarivienTavu(nuotti(), 39.5, m.koolla(11));
    EXPECT_TRUE(t.rivit.isEmpty());
    EXPECT_EQ(t.koko, 11);
    // No room at all: broken into single characters.
    t = tasarivienTavu(nuotti(QStringLiteral("abc")), 0, m);
    EXPECT_EQ(t.rivit, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(Tahtiasettelu, KertauskuvausJaTunniste)
{
    Kielivalinta kieli("en");
    Tahtiasettelu t;
    EXPECT_TRUE(t.kertauskuvaus().isEmpty());
    t.kertausAlkaa = true;
    t.maali = 2;
    t.kertausLoppuu = 3;
    EXPECT_EQ(t.kertauskuvaus(), (QStringList{QStringLiteral("repeat starts"), QStringLiteral("ending 2"),
                                              QStringLiteral("repeat ends, play 3 times")}));

    Tahtiasettelu::Sointupaikka p = sointupaikka(0, 30);
    p.isku = 0.0;
    p.toisto = 1;
    const Tahtiasettelu::Sointutunniste a = p.tunniste();
    const Tahtiasettelu::Sointutunniste b{-0.0, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, (Tahtiasettelu::Sointutunniste{0, 0}));
    const QSet<Tahtiasettelu::Sointutunniste> joukko{a, b, {1, 0}};
    EXPECT_EQ(joukko.size(), 2);
}
