#include "SarvuYdin/muokkaus/tahdinkatkaisu.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// Bar 1 of three: c2 d4 e4 with chords on 0, 2 (tied) and 3.5, a repeat start
// and end, an ending and a line break.
Kappale merkitty()
{
    Kappale k = kappale({"g4", "c2 d4:la e4", "a4"});
    Tahti& t = k.tahdit[1];
    t.soinnut = {vapaa(0, QStringLiteral("C")), sidottu(2, QStringLiteral("G"), 1, 0),
                 vapaa(3.5, QStringLiteral("F"), 0.9)};
    t.kertausAlkaa = true;
    t.kertausLoppuu = 2;
    t.maali = 1;
    t.rivinvaihto = true;
    return k;
}

} // namespace

TEST(Tahdinkatkaisu, Jakokohdat)
{
    struct Tapaus {
        const char* nimi;
        Kohdistin kohdistin;
        std::string ensimmäinen;
        std::string toinen;
        QList<Tahdinsointu> ensimmäisenSoinnut;
        QList<Tahdinsointu> toisenSoinnut;
    };
    const Tapaus tapaukset[] = {
        // A chord on the split point moves to beat 0 without its tie.
        {"keskeltä", {1, 1}, "c2", "d4:la e4", {vapaa(0, QStringLiteral("C"))},
         {vapaa(0, QStringLiteral("G")), vapaa(1.5, QStringLiteral("F"))}},
        {"alusta", {1, 0}, "", "c2 d4:la e4", {},
         {vapaa(0, QStringLiteral("C")), vapaa(2, QStringLiteral("G")), vapaa(3.5, QStringLiteral("F"))}},
        // A chord keeps its share only while it stays in its bar.
        {"viimeisen eteen", {1, 2}, "c2 d4:la", "e4",
         {vapaa(0, QStringLiteral("C")), sidottu(2, QStringLiteral("G"), 1, 0)}, {vapaa(0.5, QStringLiteral("F"))}},
        {"lopusta", {1, 3}, "c2 d4:la e4",
         "",
         {vapaa(0, QStringLiteral("C")), sidottu(2, QStringLiteral("G"), 1, 0), vapaa(3.5, QStringLiteral("F"), 0.9)},
         {}},
        {"kohta ohi", {1, 8}, "c2 d4:la e4", "",
         {vapaa(0, QStringLiteral("C")), sidottu(2, QStringLiteral("G"), 1, 0), vapaa(3.5, QStringLiteral("F"), 0.9)},
         {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = merkitty();
        EXPECT_EQ(katkaiseTahti(k, t.kohdistin), (Kohdistin{2, 0}));
        ASSERT_EQ(k.tahdit.size(), 4);
        EXPECT_EQ(kuvaus(k), (Tekstit{"g4", t.ensimmäinen, t.toinen, "a4"}));
        EXPECT_EQ(k.tahdit[1].soinnut, t.ensimmäisenSoinnut);
        EXPECT_EQ(k.tahdit[2].soinnut, t.toisenSoinnut);
        // The repeat starts at the first half, ends at the second; both stay in the ending.
        EXPECT_EQ(k.tahdit[1].kertausAlkaa, true);
        EXPECT_FALSE(k.tahdit[1].kertausLoppuu);
        EXPECT_FALSE(k.tahdit[2].kertausAlkaa);
        EXPECT_EQ(k.tahdit[2].kertausLoppuu, 2);
        EXPECT_EQ(k.tahdit[1].maali, 1);
        EXPECT_EQ(k.tahdit[2].maali, 1);
        EXPECT_EQ(rivinvaihdot(k), QList<int>{2});
    }
}

TEST(Tahdinkatkaisu, ViimeinenJaKohotahti)
{
    // The last bar's halves: the second is last and keeps no line break.
    Kappale k = kappale({"c4 d4", "e4 f4"}, Kappalelaji::sarvu, {4, 4}, 2);
    k.tahdit[1].rivinvaihto = true;
    EXPECT_EQ(katkaiseTahti(k, {9, 1}), (Kohdistin{2, 0}));
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4 d4", "e4", "f4"}));
    EXPECT_EQ(rivinvaihdot(k), QList<int>{});

    // Splitting the pick-up bar keeps the pick-up length.
    katkaiseTahti(k, {0, 1});
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4", "d4", "e4", "f4"}));
    EXPECT_EQ(k.kohotahti, 2);

    // At the end of a short bar, a chord past its events goes to the empty second half.
    Kappale lyhyt = kappale({"c2"});
    lyhyt.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C")), vapaa(3, QStringLiteral("G"))};
    katkaiseTahti(lyhyt, {0, 1});
    EXPECT_EQ(kuvaus(lyhyt), (Tekstit{"c2", ""}));
    EXPECT_EQ(lyhyt.tahdit[1].soinnut, QList<Tahdinsointu>{vapaa(1, QStringLiteral("G"))});

    Kappale tyhjä;
    EXPECT_EQ(katkaiseTahti(tyhjä, {0, 0}), (Kohdistin{0, 0}));
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
}

TEST(Tahdinkatkaisu, Lisaraidat)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Rummut"));
    // The dotted half starts before the split point and stays whole in the first half.
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g2. a4"), tapahtumat("h2 c2")};
    katkaiseTahti(k, {0, 2});
    ASSERT_TRUE(k.tahdit[0].lisäraidat && k.tahdit[1].lisäraidat);
    EXPECT_EQ(kuvaus(k.tahdit[0].lisäraidat->at(0)), "g2.");
    EXPECT_EQ(kuvaus(k.tahdit[1].lisäraidat->at(0)), "a4");
    EXPECT_EQ(kuvaus(k.tahdit[0].lisäraidat->at(1)), "h2");
    EXPECT_EQ(kuvaus(k.tahdit[1].lisäraidat->at(1)), "c2");

    // A bar without extra lists gives halves without them.
    Kappale yksi = kappale({"c4 d4"});
    katkaiseTahti(yksi, {0, 1});
    EXPECT_FALSE(yksi.tahdit[0].lisäraidat);
    EXPECT_FALSE(yksi.tahdit[1].lisäraidat);
}
