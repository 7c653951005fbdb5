/*
 * Checks the karaoke view's scale and the path of its bouncing ball against numbers worked out by
 * hand. The scale tests lay out real songs, since the scale depends on bar widths and window size.
 * The ball tests skip the layout and build a page with a single bar at known coordinates, so each
 * expected point is a plain sum of bar, slot and lane offsets. Both parts share the arc height of
 * 33.6, which the scale has to leave room for above the lines.
 */
#include "SarvuPiirto/piirto/karaokemitoitus.h"
#include "SarvuPiirto/piirto/pallopiste.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// Each bar has four notes, and only the first carries a syllable.
Kappale lauluSanoin(int tahteja)
{
    QList<Tahti> tahdit;
    for (int i = 0; i < tahteja; ++i)
        tahdit.append(tahti({nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("la")),
                             nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)}));
    return kappale(tahdit);
}

// A page of one bar at (100, 200), index 3, its melody lane at 0 and lyrics at 42.
Sivuasettelu yksiTahti(const QList<Tahtiasettelu::Paikka>& paikat, QList<Tekstipala> palat = {})
{
    Tahtiasettelu t;
    t.indeksi = 3;
    t.x = 100;
    t.y = 200;
    t.leveys = 200;
    t.korkeus = 88;
    t.sävelraitaY = 0;
    t.tavuraitaY = 42;
    t.paikat = paikat;
    t.tekstipalat = std::move(palat);
    Sivuasettelu s;
    s.rivit = {Riviasettelu{200, {t}}};
    return s;
}

// The x is counted from the bar's left edge, so on the test page a slot at 46 starts at 146.
Tahtiasettelu::Paikka paikka(int indeksi, const Tapahtuma& t, double x, double leveys)
{
    return {indeksi, t, 0, x, leveys, {}, 13};
}

// The assertion leaves only this helper when the point is missing, which keeps the lines below
// from reading an empty optional; the calling test goes on.
void lähes(const std::optional<QPointF>& p, QPointF odotettu)
{
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x(), odotettu.x(), 1e-9);
    EXPECT_NEAR(p->y(), odotettu.y(), 1e-9);
}

} // namespace

TEST(Karaokemitoitus, MittakaavaIkkunanKoosta)
{
    TyhjatAsetukset asetukset;
    const Kappale k = lauluSanoin(8);
    // Even lines of four, bar height 88: the width decides.
    const double s = Karaokemitoitus::mittakaava(QSizeF(1280, 800), k, Näkymä::melodia, 4, true);
    // The window loses 64 to its margins, and 1280 − 64 = 1216 is shared by four bars of 170,
    // giving about 1.79. The next line works out the height's limit, 680 / 333.6, to show that it
    // is larger and so does not decide.
    EXPECT_NEAR(s, 1216.0 / 680, 1e-9);
    EXPECT_NEAR(800 * 0.85 / (3 * 100 + 33.6), 2.038, 0.001);
    // A low window: the height decides.
    EXPECT_NEAR(Karaokemitoitus::mittakaava(QSizeF(1280, 400), k, Näkymä::melodia, 4, true), 340 / 333.6, 1e-9);
    // Too narrow for its margins: the smallest scale.
    EXPECT_EQ(Karaokemitoitus::sisäleveys(QSizeF(60, 800)), 1);
    // One point of inner width over 680 would be far below the floor, so 0.6 is returned.
    EXPECT_EQ(Karaokemitoitus::mittakaava(QSizeF(60, 800), k, Näkymä::melodia, 4, true), 0.6);
    // Never above 5.
    EXPECT_EQ(Karaokemitoitus::mittakaava(QSizeF(100000, 100000), k, Näkymä::melodia, 4, true), 5);
}

TEST(Karaokemitoitus, IlmanTahtejaJaVapaillaRiveilla)
{
    TyhjatAsetukset asetukset;
    const Kappale tyhjä = kappale({});
    // 680 ÷ 170 = 4 across; the height limits it.
    EXPECT_NEAR(Karaokemitoitus::mittakaava(QSizeF(744, 800), tyhjä, Näkymä::melodia, {}, false), 680 / 333.6, 1e-9);
    // With the height out of play, the assumed bar width of 170 alone gives 680 / 170 = 4.
    EXPECT_NEAR(Karaokemitoitus::mittakaava(QSizeF(744, 100000), tyhjä, Näkymä::melodia, {}, false), 4, 1e-9);
    // Free lines: the widest bar fills the inner width.
    const Kappale k = lauluSanoin(3);
    // A page a million wide keeps the bars from being wrapped to fit, so their own widths can be
    // measured. The inner width is then 1000 − 64 = 936, and the cap of 5 applies here as well.
    const Sivuasettelu vapaa(k, 1'000'000, Näkymä::melodia, leveysFontilla(),
                             {.tahtejaRivilla = std::nullopt, .tasaisetRivit = false});
    double leveys = 0;
    for (const Tahtiasettelu& t : vapaa.tahdit())
        leveys = std::max(leveys, t.leveys);
    EXPECT_NEAR(Karaokemitoitus::mittakaava(QSizeF(1000, 100000), k, Näkymä::melodia, {}, false), std::min(936 / leveys, 5.0),
                1e-9);
}

TEST(Karaokemitoitus, AsetteluTayttaaSisaleveyden)
{
    TyhjatAsetukset asetukset;
    const Sivuasettelu a = Karaokemitoitus::asettelu(QSizeF(1280, 800), lauluSanoin(4), Näkymä::melodia, 2, 4, true);
    // The layout is made in unscaled units: 1216 of inner width at scale 2 leaves 608.
    EXPECT_EQ(a.leveys, 608);
}

TEST(Pallopiste, LaskeutumisJaKeskipisteet)
{
    // Three slots cover the kinds of target: a note with its default length, a half note and a
    // rest.
    const Sivuasettelu s = yksiTahti({paikka(0, nuotti(Sävelnimi::c), 6, 40), paikka(1, nuotti(Sävelnimi::d, Kesto::puoli), 46, 120),
                                      paikka(2, tauko(), 166, 34)});
    lähes(Pallopiste::piste({3, 0, 0, 0}, s, false), QPointF(124.5, 191.4));
    lähes(Pallopiste::keskipiste({3, 0, 0, 0}, s, false), QPointF(124.5, 221));
    // A half note's figure stands at its slot's start: 24 wide, centre 12 in.
    lähes(Pallopiste::piste({3, 1, 0, 0}, s, false), QPointF(100 + 46 + 12, 191.4));
    // A rest is a syllable target; without text pieces, over the slot's middle 7.6 above the lyric lane.
    lähes(Pallopiste::piste({3, 2, 0, 0}, s, false), QPointF(100 + 166 + 17, 200 + 42 - 7.6));
    // The centre is 11 below the top of the lyric lane, half of a text row's height of 22.
    lähes(Pallopiste::keskipiste({3, 2, 0, 0}, s, false), QPointF(100 + 166 + 17, 200 + 42 + 11));
    // Following syllables: the note is a slot target too.
    lähes(Pallopiste::piste({3, 0, 0, 0}, s, true), QPointF(100 + 6 + 20, 200 + 42 - 7.6));
    // Not on the page, or no such event.
    EXPECT_FALSE(Pallopiste::piste({4, 0, 0, 0}, s, false));
    // Index 3 is one past the last event, and −1 lies before the first.
    EXPECT_FALSE(Pallopiste::piste({3, 3, 0, 0}, s, false));
    EXPECT_FALSE(Pallopiste::keskipiste({3, -1, 0, 0}, s, false));
}

TEST(Pallopiste, TekstipalanKohde)
{
    Tekstipala pala;
    pala.tapahtuma = 0;
    pala.teksti = QStringLiteral("Tui-");
    pala.rivi = 1;
    pala.x = 10;
    pala.leveys = 30;
    // The text piece takes precedence over its slot: its middle is 100 + 10 + 15 = 125, where the
    // slot's would be 126. Row 1 starts 22 below the lane's top.
    const Sivuasettelu s = yksiTahti({paikka(0, nuotti(Sävelnimi::c), 6, 40)}, {pala});
    lähes(Pallopiste::piste({3, 0, 0, 0}, s, true), QPointF(125, 200 + 42 + 22 - 7.6));
    lähes(Pallopiste::keskipiste({3, 0, 0, 0}, s, true), QPointF(125, 200 + 42 + 1.5 * 22));
}

TEST(Pallopiste, KaariKahdenKohteenValilla)
{
    const Sivuasettelu s = yksiTahti({paikka(0, nuotti(Sävelnimi::c), 6, 40), paikka(1, nuotti(Sävelnimi::d), 46, 40)});
    const Aikajana::Paikka a{3, 0, 0, 0}, b{3, 1, 0, 0};
    const QPointF alku = *Pallopiste::piste(a, s, false), loppu = *Pallopiste::piste(b, s, false);
    lähes(Pallopiste::sijainti(a, b, 0, s, false), alku);
    lähes(Pallopiste::sijainti(a, b, 1, s, false), loppu);
    // Progress outside 0 to 1 is held at the nearer end, so the ball never overshoots its targets.
    lähes(Pallopiste::sijainti(a, b, -1, s, false), alku);
    lähes(Pallopiste::sijainti(a, b, 2, s, false), loppu);
    // Halfway, the ball is at the midpoint of the two targets, raised by the full arc height.
    // Following syllables lowers the arc to 17.6.
    lähes(Pallopiste::sijainti(a, b, 0.5, s, false), (alku + loppu) / 2 - QPointF(0, 33.6));
    lähes(Pallopiste::sijainti(a, b, 0.5, s, true), (*Pallopiste::piste(a, s, true) + *Pallopiste::piste(b, s, true)) / 2
              - QPointF(0, 17.6));
    // With the same target at both ends the ball bounces straight up in place.
    lähes(Pallopiste::sijainti(a, a, 0.5, s, false), alku - QPointF(0, 33.6));
    EXPECT_FALSE(Pallopiste::sijainti(a, {9, 0, 0, 0}, 0.5, s, false));
    EXPECT_EQ(Pallopiste::kaarenKorkeusTavuilla(true), 17.6);
    EXPECT_EQ(Pallopiste::kaarenKorkeusTavuilla(false), 33.6);
    EXPECT_EQ(Pallopiste::halkaisija, 13.2);
}
