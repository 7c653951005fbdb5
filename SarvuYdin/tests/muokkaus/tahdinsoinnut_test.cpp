#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

#include <limits>

using namespace muokkaustesti;

namespace {

// The chords of a bar as "name@beat".
Tekstit soinnut(const Kappale& k, int tahti)
{
    Tekstit tulos;
    for (const Tahdinsointu& s : k.tahdit.at(tahti).soinnut)
        tulos.push_back((s.sointu.nimi + u'@' + QString::number(s.isku, 'g', 12)).toStdString());
    return tulos;
}

Kappale soinnullinen()
{
    Kappale k = kappale({"c4 c4 c4 c4", "c2 c2"});
    k.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C")), vapaa(2.0000005, QStringLiteral("F")),
                           vapaa(3, QStringLiteral("G"))};
    return k;
}

} // namespace

TEST(Tahdinsoinnut, Sijoita)
{
    struct Tapaus {
        const char* nimi;
        double isku;
        Tekstit soinnut;
    };
    const Tapaus tapaukset[] = {
        // Within 1e-6 of a chord's beat the new chord replaces it.
        {"korvaa", 2, {"C@0", "D@2", "G@3"}},
        {"korvaa ylempää", 2.0000012, {"C@0", "D@2.0000012", "G@3"}},
        {"väliin", 2.1, {"C@0", "F@2.0000005", "D@2.1", "G@3"}},
        {"alkuun", -0.0000005, {"D@-5e-07", "F@2.0000005", "G@3"}},
        {"eri isku", 1.999998, {"C@0", "D@1.999998", "F@2.0000005", "G@3"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = soinnullinen();
        sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), 0, t.isku);
        EXPECT_EQ(soinnut(k, 0), t.soinnut);
    }

    // A placement keeps its tie and share.
    Kappale k = soinnullinen();
    sijoitaSointu(k, sointu(QStringLiteral("Am")), 1, Sointusijoitus{1.5, Tavuankkuri{1, 3}, 0.4});
    EXPECT_EQ(k.tahdit[1].soinnut,
              (QList<Tahdinsointu>{Tahdinsointu{1.5, sointu(QStringLiteral("Am")), Tavuankkuri{1, 3}, 0.4}}));

    // Outside the song, or where the file could not hold it, nothing changes.
    const Kappale ennen = k;
    const double ääretön = std::numeric_limits<double>::infinity();
    sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), 2, 0);
    sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), -1, 0);
    sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), 0, std::nan(""));
    sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), 0, ääretön);
    sijoitaSointuIskulle(k, sointu(QStringLiteral("D")), 0, 10001);
    sijoitaSointu(k, sointu(QStringLiteral("D")), 0, Sointusijoitus{1, std::nullopt, std::nan("")});
    EXPECT_EQ(k, ennen);
}

TEST(Tahdinsoinnut, HaeJaPoista)
{
    Kappale k = soinnullinen();
    EXPECT_EQ(sointu(k, 0, 2)->nimi, QStringLiteral("F"));
    // 1.9999995 lies 1.0000000001e-6 from the chord's 2.0000005 in binary: just
    // outside the tolerance; 1.9999996 is inside it.
    ASSERT_TRUE(sointu(k, 0, 1.9999996));
    EXPECT_EQ(sointu(k, 0, 1.9999996)->nimi, QStringLiteral("F"));
    EXPECT_FALSE(sointu(k, 0, 1.9999995));
    EXPECT_FALSE(sointu(k, 0, 2.1));
    EXPECT_FALSE(sointu(k, 1, 0));
    EXPECT_FALSE(sointu(k, 5, 0));
    // Within the tolerance the first chord wins, also when a file holds two.
    k.tahdit[0].soinnut.insert(2, vapaa(2.0000009, QStringLiteral("Fm")));
    EXPECT_EQ(sointu(k, 0, 2.0000008)->nimi, QStringLiteral("F"));

    poistaSointu(k, 0, 2.0000003);
    EXPECT_EQ(soinnut(k, 0), (Tekstit{"C@0", "G@3"}));
    poistaSointu(k, 0, 1);
    poistaSointu(k, 9, 0);
    EXPECT_EQ(soinnut(k, 0), (Tekstit{"C@0", "G@3"}));
}

TEST(Tahdinsoinnut, Siirra)
{
    struct Tapaus {
        const char* nimi;
        int tahdista;
        double iskulta;
        int tahtiin;
        double isku;
        Tekstit ensimmäinen;
        Tekstit toinen;
    };
    const Tapaus tapaukset[] = {
        {"samassa tahdissa", 0, 0, 0, 2.5, {"F@2.0000005", "C@2.5", "G@3"}, {}},
        {"toiseen tahtiin", 0, 3, 1, 1, {"C@0", "F@2.0000005"}, {"G@1"}},
        // Moved onto another chord, it replaces it.
        {"toisen päälle", 0, 0, 0, 3, {"F@2.0000005", "C@3"}, {}},
        {"ei sointua", 0, 1, 1, 0, {"C@0", "F@2.0000005", "G@3"}, {}},
        {"tahti ohi", 0, 0, 2, 0, {"C@0", "F@2.0000005", "G@3"}, {}},
        {"lähtö ohi", -1, 0, 1, 0, {"C@0", "F@2.0000005", "G@3"}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = soinnullinen();
        siirräSointuIskulle(k, t.tahdista, t.iskulta, t.tahtiin, t.isku);
        EXPECT_EQ(soinnut(k, 0), t.ensimmäinen);
        EXPECT_EQ(soinnut(k, 1), t.toinen);
    }

    // The moved chord takes the new tie and share and drops its old ones.
    Kappale k = soinnullinen();
    k.tahdit[0].soinnut[0] = sidottu(0, QStringLiteral("C"), 0, 0);
    siirräSointu(k, 0, 0, 1, Sointusijoitus{1, std::nullopt, 0.3});
    EXPECT_EQ(k.tahdit[1].soinnut, (QList<Tahdinsointu>{vapaa(1, QStringLiteral("C"), 0.3)}));
    siirräSointuIskulle(k, 1, 1, 1, 2);
    EXPECT_EQ(k.tahdit[1].soinnut, (QList<Tahdinsointu>{vapaa(2, QStringLiteral("C"))}));
}

TEST(Tahdinsoinnut, SyottokohtaanRaidalla)
{
    // The beat counts the events of the edited track before the cursor.
    Kappale k = kappale({"c4 c4 c4 c4", "c2 c2"});
    k.lisääRaita(QStringLiteral("Basso"));
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g2. g4")};
    asetaSointuSyöttökohtaan(k, sointu(QStringLiteral("Am")), 1, {0, 1});
    asetaSointuSyöttökohtaan(k, sointu(QStringLiteral("F")), 0, {0, 1});
    asetaSointuSyöttökohtaan(k, sointu(QStringLiteral("G")), 0, {1, 9});
    EXPECT_EQ(soinnut(k, 0), (Tekstit{"F@1", "Am@3"}));
    EXPECT_EQ(soinnut(k, 1), Tekstit{"G@4"});

    // A cursor past the end first gets bars up to its own; a chord sheet's are full of rests.
    Kappale lehti = kappale({"r4 r4 r4"}, Kappalelaji::sointulehti, {3, 4});
    lehti.tahdit[0].rivinvaihto = true;
    asetaSointuSyöttökohtaan(lehti, sointu(QStringLiteral("D")), 0, {2, 2});
    EXPECT_EQ(kuvaus(lehti), (Tekstit{"r4 r4 r4", "r4 r4 r4", "r4 r4 r4"}));
    EXPECT_EQ(soinnut(lehti, 2), Tekstit{"D@2"});
    EXPECT_EQ(rivinvaihdot(lehti), QList<int>{0});

    Kappale sarvu = kappale({"c4"});
    asetaSointuSyöttökohtaan(sarvu, sointu(QStringLiteral("E")), 0, {1, 0});
    EXPECT_EQ(kuvaus(sarvu), (Tekstit{"c4", ""}));
    EXPECT_EQ(soinnut(sarvu, 1), Tekstit{"E@0"});

    const Kappale ennen = sarvu;
    asetaSointuSyöttökohtaan(sarvu, sointu(QStringLiteral("E")), 0, {-1, 0});
    EXPECT_EQ(sarvu, ennen);
}
