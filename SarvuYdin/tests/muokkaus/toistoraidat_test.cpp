#include "SarvuYdin/muokkaus/toistoraidat.h"

#include <gtest/gtest.h>

namespace {

Raitatieto raita(const char* nimi) { return Raitatieto{QString::fromUtf8(nimi), std::nullopt, std::nullopt}; }

} // namespace

TEST(Toistoraidat, KuuluvatRaidat)
{
    Toistoraidat t;
    EXPECT_EQ(t.kuuluvat(3), std::nullopt);
    t.vaihdaMykistys(1);
    EXPECT_EQ(t.kuuluvat(3), (QSet<int>{0, 2}));
    t.vaihdaYksin(1); // a muted solo track still sounds
    EXPECT_EQ(t.kuuluvat(3), QSet<int>{1});
    t.vaihdaYksin(1);
    EXPECT_EQ(t.kuuluvat(3), (QSet<int>{0, 2}));
    t.vaihdaYksin(2);
    EXPECT_EQ(t.kuuluvat(3), QSet<int>{2});
    t.vaihdaYksin(0);
    EXPECT_EQ(t.kuuluvat(3), QSet<int>{0});
    t.vaihdaYksin(0);
    t.vaihdaMykistys(1);
    EXPECT_EQ(t.kuuluvat(3), std::nullopt);
    EXPECT_EQ(t, Toistoraidat{});

    t.vaihdaMykistys(0);
    t.vaihdaMykistys(1);
    EXPECT_EQ(t.kuuluvat(2), QSet<int>{});
    EXPECT_EQ(t.kuuluvat(0), QSet<int>{});
}

TEST(Toistoraidat, Mukautus)
{
    const QList<Raitatieto> kolme{raita("Melodia"), raita("Basso"), raita("Rummut")};
    QList<Raitatieto> vaihdettu = kolme;
    vaihdettu.swapItemsAt(1, 2);

    // Track 2 moves before track 1: its mute goes with it.
    Toistoraidat t;
    t.vaihdaMykistys(2);
    t.vaihdaYksin(1);
    EXPECT_EQ(t.mukauta(kolme, vaihdettu), (std::pair{1, 2}));
    EXPECT_EQ(t.mykistetyt, QSet<int>{1});
    EXPECT_EQ(t.yksin, 2);

    // A renamed track keeps its marks by index.
    QList<Raitatieto> nimetty = vaihdettu;
    nimetty[1].nimi = QStringLiteral("Lyömäsoittimet");
    EXPECT_EQ(t.mukauta(vaihdettu, nimetty), std::nullopt);
    EXPECT_EQ(t.mykistetyt, QSet<int>{1});
    EXPECT_EQ(t.yksin, 2);

    // Two changed entries that did not change places are no exchange.
    QList<Raitatieto> kaksiMuutettu = nimetty;
    kaksiMuutettu[0].voimakkuus = 0.5;
    kaksiMuutettu[2].soitin = QStringLiteral("basso");
    EXPECT_EQ(t.mukauta(nimetty, kaksiMuutettu), std::nullopt);
    EXPECT_EQ(t.mykistetyt, QSet<int>{1});

    // Adding or deleting a track clears everything; an absent list counts as empty.
    EXPECT_EQ(t.mukauta(kaksiMuutettu, kaksiMuutettu.first(2)), std::nullopt);
    EXPECT_EQ(t, Toistoraidat{});
    t.vaihdaMykistys(0);
    EXPECT_EQ(t.mukauta(std::nullopt, QList<Raitatieto>{}), std::nullopt);
    EXPECT_EQ(t.mykistetyt, QSet<int>{0});
    EXPECT_EQ(t.mukauta(std::nullopt, kolme.first(2)), std::nullopt);
    EXPECT_EQ(t, Toistoraidat{});
}

TEST(Toistoraidat, Vaihto)
{
    Toistoraidat t;
    t.vaihdaMykistys(0);
    t.vaihdaMykistys(3);
    t.vaihdaYksin(3);
    t.vaihda(3, 4);
    EXPECT_EQ(t.mykistetyt, (QSet<int>{0, 4}));
    EXPECT_EQ(t.yksin, 4);
    // Both muted: both stay muted.
    t.vaihda(0, 4);
    EXPECT_EQ(t.mykistetyt, (QSet<int>{0, 4}));
    EXPECT_EQ(t.yksin, 0);
    t.vaihda(1, 2);
    EXPECT_EQ(t.mykistetyt, (QSet<int>{0, 4}));
    EXPECT_EQ(t.yksin, 0);
    EXPECT_EQ(qHash(t), qHash(t));
}
