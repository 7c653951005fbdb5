#include "sijoitustesti.h"

#include <gtest/gtest.h>

using namespace sijoitustesti;

namespace {

// A chord sheet whose first bar's lyrics wrap onto two rows: "kissa istuu
// ikkunalla" and "katsellen"; the second bar sings "la la".
struct Sointulehti : ::testing::Test {
    Kappale k = kappale({tahti({tauko(QStringLiteral("kissa")), tauko(QStringLiteral("istuu")),
                                tauko(QStringLiteral("ikkunalla")), tauko(QStringLiteral("katsellen"))}),
                         tahti({tauko(QStringLiteral("la")), tauko(QStringLiteral("la")), tauko(), tauko()})},
                        Kappalelaji::sointulehti);
    Leveys m = arvio();
    QList<Tahtiasettelu> a = Sivuasettelu(k, 680, Näkymä::soinnut, m,
                                          {.tahtejaRivilla = 4, .tasaisetRivit = true}).tahdit();

    Sointusijoitus klikkaus(double x, std::optional<double> y)
    {
        return sijoitus(k, 0, a[0], x, y, tavulle, Iskuruudukko::neljäsosa, 30, m);
    }
};

} // namespace

TEST(Sointusijoittelu, SijoitusIlmanValintaa)
{
    EXPECT_EQ(sijoitusIlmanValintaa(vapaasti), std::nullopt);
    EXPECT_EQ(sijoitusIlmanValintaa(iskulle), isku(0));
    EXPECT_EQ(sijoitusIlmanValintaa(tavulle), isku(0));
}

TEST_F(Nuottitahdit, IskulleRuudukonPisteeseen)
{
    EXPECT_EQ(klikkaus(x(1.8)), isku(2));
    EXPECT_EQ(klikkaus(x(1.7)), isku(1));
    EXPECT_EQ(klikkaus(x(-0.5)), isku(0));
    EXPECT_EQ(klikkaus(x(3.9)), isku(3));
    // The whole-bar grid has only beat 0.
    EXPECT_EQ(klikkaus(x(3.9), Iskuruudukko::koko), isku(0));
    EXPECT_EQ(klikkaus(x(1.1), Iskuruudukko::puoli), isku(0));
    EXPECT_EQ(klikkaus(x(1.6), Iskuruudukko::puoli), isku(2));
    // Eighths: an eighth step of grace.
    EXPECT_EQ(klikkaus(x(1.38), Iskuruudukko::kahdeksasosa), isku(1.5));
    EXPECT_EQ(klikkaus(x(1.37), Iskuruudukko::kahdeksasosa), isku(1));
}

TEST_F(Nuottitahdit, TavulleIlmanTekstipaloja)
{
    // The melody view has no lyric pieces: the onset of the nearest event.
    EXPECT_EQ(klikkaus(x(1.4), Iskuruudukko::neljäsosa, tavulle), isku(1));
    EXPECT_EQ(klikkaus(x(1.6), Iskuruudukko::neljäsosa, tavulle), isku(2));
    EXPECT_EQ(klikkaus(1000, Iskuruudukko::neljäsosa, tavulle), isku(3));
    // An empty bar: beat 0.
    const Kappale tyhjä = kappale({Tahti{}});
    EXPECT_EQ(sijoitus(tyhjä, 0, asettele(tyhjä)[0], 100, std::nullopt, tavulle, Iskuruudukko::neljäsosa, 30, m),
              isku(0));
}

TEST(Sointusijoittelu, VapaastiOsuusJaPuoliIsku)
{
    Tahtiasettelu t;
    t.leveys = 200;
    t.sisennys = 6;
    t.yksikkö = 40;
    const Kappale k = kappale({Tahti{}});
    const Leveys m = arvio();
    const auto klikkaus = [&](double x) {
        return sijoitus(k, 0, t, x, std::nullopt, vapaasti, Iskuruudukko::neljäsosa, 30, m);
    };
    // Beat 4.6 would be past the bar: its last half beat, 3.5; the box stays inside.
    EXPECT_EQ(klikkaus(190), (Sointusijoitus{3.5, std::nullopt, 0.85}));
    EXPECT_EQ(klikkaus(-5), (Sointusijoitus{0, std::nullopt, 0.0}));
    // Beat 2.35 on the nearest half beat.
    EXPECT_EQ(klikkaus(100), (Sointusijoitus{2.5, std::nullopt, 0.5}));
    // A box wider than the bar: share 0.
    EXPECT_EQ(sijoitus(k, 0, t, 100, std::nullopt, vapaasti, Iskuruudukko::neljäsosa, 300, m).osuus, 0.0);
}

TEST_F(Sointulehti, TavulleRivinJaLahimmanTavunMukaan)
{
    ASSERT_EQ(a[0].tekstipalat.last().rivi, 1);
    // Row 1 (y from 22 to 44 in the chord view) starts with "katsellen" at the margin.
    EXPECT_EQ(klikkaus(6, 27), ankkuri(k, 0, 3, 0));
    EXPECT_EQ(ankkuri(k, 0, 3, 0).isku, 3); // character 22 of 31, over four beats
    EXPECT_EQ(klikkaus(6, 5), ankkuri(k, 0, 0, 0));
    EXPECT_EQ(klikkaus(6, std::nullopt), ankkuri(k, 0, 0, 0));
    // Below the lyric lane counts as row 0.
    EXPECT_EQ(klikkaus(6, 60), ankkuri(k, 0, 0, 0));
    // Finnish syllables inside one event's word: kis-sa, ik-ku-nal-la.
    const double sa = 6 + m.tekstinLeveys(QStringLiteral("kis"));
    EXPECT_EQ(klikkaus(sa + 1, 5), ankkuri(k, 0, 0, 3));
    EXPECT_EQ(klikkaus(1000, 5), ankkuri(k, 0, 2, 7));
    EXPECT_EQ(klikkaus(1000, 30), ankkuri(k, 0, 3, 6));
}

TEST_F(Sointulehti, SeuraavaTavuLukujarjestyksessa)
{
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {0, 0}, m), ankkuri(k, 0, 0, 3));
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {0, 1}, m), ankkuri(k, 0, 0, 3));
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {1, 2}, m), ankkuri(k, 0, 2, 0));
    // From the end of row 0 onto row 1.
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {2, 7}, m), ankkuri(k, 0, 3, 0));
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {3, 6}, m), std::nullopt);
    // An anchor the pieces do not hold.
    EXPECT_EQ(seuraavaTavu(k, 0, a[0], {7, 0}, m), std::nullopt);
}

TEST_F(Nuottitahdit, SeuraavaIskulla)
{
    const auto seuraava = [&](int tahti, Sointusijoitus p, Iskuruudukko ruudukko = Iskuruudukko::neljäsosa) {
        return seuraavaSijoitus(k, tahti, p, iskulle, ruudukko, a[tahti], std::nullopt, m);
    };
    EXPECT_EQ(seuraava(0, isku(1)), (Sijoituspaikka{0, isku(2)}));
    EXPECT_EQ(seuraava(0, isku(2.5)), (Sijoituspaikka{0, isku(3)}));
    EXPECT_EQ(seuraava(0, isku(-1)), (Sijoituspaikka{0, isku(1)}));
    EXPECT_EQ(seuraava(0, isku(0.9999995)), (Sijoituspaikka{0, isku(2)}));
    EXPECT_EQ(seuraava(0, isku(3)), (Sijoituspaikka{1, isku(0)}));
    EXPECT_EQ(seuraava(0, isku(0), Iskuruudukko::koko), (Sijoituspaikka{1, isku(0)}));
    // At the end of the song the place stays.
    EXPECT_EQ(seuraava(1, isku(3)), (Sijoituspaikka{1, isku(3)}));
    // Free placement and bars the song does not have: nowhere.
    EXPECT_EQ(seuraavaSijoitus(k, 0, isku(1), vapaasti, Iskuruudukko::neljäsosa, a[0], a[1], m), std::nullopt);
    EXPECT_EQ(seuraavaSijoitus(k, 2, isku(1), iskulle, Iskuruudukko::neljäsosa, std::nullopt, std::nullopt, m),
              std::nullopt);
    EXPECT_EQ(seuraavaSijoitus(k, -1, isku(1), iskulle, Iskuruudukko::neljäsosa, std::nullopt, std::nullopt, m),
              std::nullopt);
}

TEST_F(Nuottitahdit, SeuraavaTavulleTapahtumittain)
{
    const auto seuraava = [&](int tahti, Sointusijoitus p) {
        return seuraavaSijoitus(k, tahti, p, tavulle, Iskuruudukko::neljäsosa, a[tahti], std::nullopt, m);
    };
    // Without lyric pieces the next event's onset, then the next bar's start.
    EXPECT_EQ(seuraava(0, isku(1)), (Sijoituspaikka{0, isku(2)}));
    EXPECT_EQ(seuraava(0, isku(1.5)), (Sijoituspaikka{0, isku(2)}));
    EXPECT_EQ(seuraava(0, isku(3)), (Sijoituspaikka{1, isku(0)}));
    // An anchor that the layout cannot place is treated by its beat.
    EXPECT_EQ(seuraava(0, {1, Tavuankkuri{1, 0}, std::nullopt}), (Sijoituspaikka{0, isku(2)}));
    EXPECT_EQ(seuraava(1, isku(3)), (Sijoituspaikka{1, isku(3)}));
}

TEST_F(Sointulehti, SeuraavaTavulleSeuraavaanTahtiin)
{
    const auto seuraava = [&](Sointusijoitus p, std::optional<Tahtiasettelu> seuraavaAsettelu) {
        return seuraavaSijoitus(k, 0, p, tavulle, Iskuruudukko::neljäsosa, a[0], seuraavaAsettelu, m);
    };
    EXPECT_EQ(seuraava(ankkuri(k, 0, 1, 0), a[1]), (Sijoituspaikka{0, ankkuri(k, 0, 1, 2)}));
    // After the last syllable: the first syllable of the next bar, or its start without its layout.
    EXPECT_EQ(seuraava(ankkuri(k, 0, 3, 6), a[1]), (Sijoituspaikka{1, ankkuri(k, 1, 0, 0)}));
    EXPECT_EQ(seuraava(ankkuri(k, 0, 3, 6), std::nullopt), (Sijoituspaikka{1, isku(0)}));
    // Without the bar's layout the anchor is not followed: the next event's onset.
    EXPECT_EQ(seuraavaSijoitus(k, 0, ankkuri(k, 0, 3, 0), tavulle, Iskuruudukko::neljäsosa, std::nullopt, a[1], m),
              (Sijoituspaikka{1, ankkuri(k, 1, 0, 0)}));
    EXPECT_EQ(seuraavaSijoitus(k, 0, ankkuri(k, 0, 0, 3), tavulle, Iskuruudukko::neljäsosa, std::nullopt, a[1], m),
              (Sijoituspaikka{0, isku(1)}));
}
