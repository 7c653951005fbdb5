#include "SarvuYdin/asettelu/toistomerkki.h"

#include <gtest/gtest.h>

namespace {

Sointu sointu(Sävelnimi pohja, Sointulaatu laatu, const char* nimi)
{
    return Sointu{pohja, std::nullopt, laatu, QString::fromUtf8(nimi), {}, std::nullopt};
}

const Sointu C = sointu(Sävelnimi::c, Sointulaatu::duuri, "C");
const Sointu G = sointu(Sävelnimi::g, Sointulaatu::duuri, "G");
const Sointu C7 = sointu(Sävelnimi::c, Sointulaatu::seiska, "C7");

Tahti tahti(QList<std::pair<double, Sointu>> soinnut)
{
    Tahti t;
    for (const auto& [isku, s] : soinnut)
        t.soinnut.append(Tahdinsointu{isku, s, std::nullopt, std::nullopt});
    return t;
}

} // namespace

TEST(Toistomerkki, Soinnut)
{
    using Vastaus = QList<std::optional<Sointu>>;
    EXPECT_EQ(Toistomerkki::soinnut({}), Vastaus{});
    // The bars before the first chord show nothing; a bar without chords repeats the chord in force.
    EXPECT_EQ(Toistomerkki::soinnut({tahti({}), tahti({{0, C}}), tahti({}), tahti({{0, C}}), tahti({{0, G}}),
                                     tahti({{2, G}})}),
              (Vastaus{std::nullopt, std::nullopt, C, C, std::nullopt, std::nullopt}));
    // The chord in force, but not on the first beat: drawn.
    EXPECT_EQ(Toistomerkki::soinnut({tahti({{0, C}}), tahti({{2, C}})}), (Vastaus{std::nullopt, std::nullopt}));
    // On the first beat within 1e-6; two chords are never a repeat.
    EXPECT_EQ(Toistomerkki::soinnut({tahti({{0, C}}), tahti({{5e-7, C}}), tahti({{0, C}, {0, C}}),
                                     tahti({{2e-6, C}})}),
              (Vastaus{std::nullopt, C, std::nullopt, std::nullopt}));
    // C and C7 differ, and so do equal chords written differently.
    Sointu toisinKirjoitettu = C;
    toisinKirjoitettu.nimi = QStringLiteral("Cmaj");
    EXPECT_EQ(Toistomerkki::soinnut({tahti({{0, C}}), tahti({{0, C7}}), tahti({{0, C}}), tahti({{0, toisinKirjoitettu}})}),
              (Vastaus{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(Toistomerkki, VoimassaOlevaOnViimeinenIskunMukaan)
{
    using Vastaus = QList<std::optional<Sointu>>;
    // The chords of a bar are taken in beat order, whatever their order in the list.
    EXPECT_EQ(Toistomerkki::soinnut({tahti({{3, G}, {0, C}}), tahti({})}), (Vastaus{std::nullopt, G}));
    // Of two chords on one beat the later in the list stays in force.
    EXPECT_EQ(Toistomerkki::soinnut({tahti({{1, C}, {1, G}}), tahti({})}), (Vastaus{std::nullopt, G}));
}
