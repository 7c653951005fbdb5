/*
 * Feeds short rows of beat chords to Tahtijako and compares the bars that come back. iskut() turns
 * a row into beats with one shared confidence, and the tests then ask for one bar or divide a
 * whole row. The expected values fix the rules for majorities and ties, pick-up and short bars,
 * empty ends and the mark of uncertainty.
 */
#include "SarvuAani/aani/tahtijako.h"

#include <gtest/gtest.h>

namespace {

using Isku = Sointuanalyysi::Iskusointu;
const Sointupohja C(0, Sointupohja::Laatu::duuri);
const Sointupohja G(7, Sointupohja::Laatu::duuri);
const Sointupohja F(5, Sointupohja::Laatu::duuri);

std::vector<Isku> iskut(std::initializer_list<std::optional<Sointupohja>> soinnut, float varmuus = 0.9f)
{
    std::vector<Isku> tulos;
    for (const auto& s : soinnut)
        tulos.push_back({s, varmuus});
    return tulos;
}

} // namespace

TEST(Tahtijako, EnemmistoPuolitahdeissa)
{
    // In "C G G G" the first half is a tie and goes to the earlier C. In "C C C G" the second half
    // ties to C as well, and a half that repeats the first gives no value. After an empty first
    // half the bar takes the second half's G as its start.
    const struct {
        const char* nimi;
        std::vector<Isku> iskut;
        std::optional<Sointupohja> alku, puoliväli;
    } tapaukset[] = {
        {"C C G G", iskut({C, C, G, G}), C, G},
        {"C G G G", iskut({C, G, G, G}), C, G},
        {"C C C G", iskut({C, C, C, G}), C, std::nullopt},
        {"- - G G", iskut({std::nullopt, std::nullopt, G, G}), G, std::nullopt},
        {"- - - -", iskut({std::nullopt, std::nullopt, std::nullopt, std::nullopt}), std::nullopt, std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Tahtisoinnut tahti = Tahtijako::tahdinSoinnut(t.iskut, true, false);
        EXPECT_EQ(tahti.alku, t.alku);
        EXPECT_EQ(tahti.puoliväli, t.puoliväli);
    }
    // Empty beats vote too: two of them outvote one C and one G.
    EXPECT_EQ(Tahtijako::enemmistö(iskut({std::nullopt, std::nullopt, C, G})), std::nullopt);
    EXPECT_EQ(Tahtijako::enemmistö(iskut({C, G, G, C})), C);
    EXPECT_EQ(Tahtijako::enemmistö({}), std::nullopt);
}

TEST(Tahtijako, KohotahtiJaVajaaLoppu)
{
    // With a pick-up of one beat the nine divide into [C], [C C G G] and [G G G G].
    const auto yhdeksän = iskut({C, C, C, G, G, G, G, G, G});
    auto tahdit = Tahtijako::jaa(yhdeksän, 4, 1, true);
    ASSERT_EQ(tahdit.size(), 3u);
    EXPECT_TRUE(tahdit[0].kohotahti);
    EXPECT_FALSE(tahdit[1].kohotahti);
    EXPECT_EQ(tahdit[1].alku, C);
    EXPECT_EQ(tahdit[1].puoliväli, G);

    // A pick-up longer than the row takes the nine beats there are, as one bar.
    tahdit = Tahtijako::jaa(yhdeksän, 4, 20, true);
    ASSERT_EQ(tahdit.size(), 1u);
    EXPECT_TRUE(tahdit[0].kohotahti);
    EXPECT_EQ(tahdit[0].puoliväli, std::nullopt);

    // 10 beats: 4 + 4 + 2, the short bar without halves.
    tahdit = Tahtijako::jaa(iskut({C, C, G, G, C, C, G, G, F, G}), 4, 0, true);
    ASSERT_EQ(tahdit.size(), 3u);
    EXPECT_EQ(tahdit[0].puoliväli, G);
    EXPECT_EQ(tahdit[2].alku, F);
    EXPECT_EQ(tahdit[2].puoliväli, std::nullopt);
    // Halves off (3/4, 6/8): one chord a bar.
    tahdit = Tahtijako::jaa(iskut({C, G, G, G, G, G}), 3, 0, false);
    EXPECT_EQ(tahdit[0].alku, G);
    EXPECT_EQ(tahdit[0].puoliväli, std::nullopt);
    EXPECT_TRUE(Tahtijako::jaa({}, 4, 0, true).empty());
}

TEST(Tahtijako, TyhjatReunatPoistetaanValissaPysyvat)
{
    const std::optional<Sointupohja> ei;
    const auto tahdit = Tahtijako::jaa(iskut({ei, ei, C, C, ei, ei, ei, ei, G, G, ei, ei, ei}), 2, 1, false);
    // Bars [-] (pick-up), [- C], [C -], [- -], [- G], [G -], [- -]: a tie goes to
    // the earlier value, so only [C -] and [G -] carry a chord.
    ASSERT_EQ(tahdit.size(), 4u);
    EXPECT_EQ(tahdit[0].alku, C);
    EXPECT_EQ(tahdit[1].alku, std::nullopt);
    EXPECT_EQ(tahdit[2].alku, std::nullopt);
    EXPECT_EQ(tahdit[3].alku, G);
    // The pick-up was trimmed with the other empty bar at the start, so the first bar kept is an
    // ordinary one.
    EXPECT_FALSE(tahdit[0].kohotahti);
}

TEST(Tahtijako, Epavarmuus)
{
    std::vector<Isku> bar = {{C, 0.65f}, {C, 0.5f}, {C, 0.6f}, {C, 0.6f}};
    EXPECT_TRUE(Tahtijako::tahdinSoinnut(bar, true, false).epävarma);
    // Beats of exactly 0.6 bring no mark; in the bar above the mean was 0.5875 and the lowest 0.5.
    bar = {{C, 0.6f}, {C, 0.6f}, {C, 0.6f}, {C, 0.6f}};
    EXPECT_FALSE(Tahtijako::tahdinSoinnut(bar, true, false).epävarma);
}
