#include "SarvuYdin/muokkaus/kertaukset.h"
#include "SarvuYdin/tests/malli/kertausmerkit.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <climits>

using namespace kertausmerkit;

TEST(Soittojarjestys, MikaTahansaMerkintaPaattyy)
{
    QRandomGenerator satunnainen(20240611);
    const int arvot[] = {INT_MIN, -1, 0, 1, 2, 3, 9, 10, 1000000000, INT_MAX};
    const auto arvo = [&] { return arvot[satunnainen.bounded(int(std::size(arvot)))]; };
    for (int kierros = 0; kierros < 2000; ++kierros) {
        QList<Merkit> m;
        const int n = satunnainen.bounded(1, 12);
        for (int i = 0; i < n; ++i) {
            Merkit bar;
            if (satunnainen.bounded(3) == 0)
                bar.alkaa = satunnainen.bounded(4) != 0;
            if (satunnainen.bounded(3) == 0)
                bar.loppuu = arvo();
            if (satunnainen.bounded(4) == 0)
                bar.maali = satunnainen.bounded(2) ? arvo() : satunnainen.bounded(1, 4);
            m.append(bar);
        }
        const Kappale k = kappale(m);
        const QList<int> järjestys = soittojärjestys(k);
        ASSERT_LE(järjestys.size(), 10 * n);
        for (int i : järjestys)
            ASSERT_TRUE(i >= 0 && i < n);

        for (int alkaen = 0; alkaen < n; ++alkaen)
            ASSERT_LE(soittojärjestys(k, alkaen).size(), järjestys.size());

        // Spans lie inside the song, in order, and writing them out leaves none.
        const QList<Kertausjakso> jaksot = kertausjaksot(k);
        for (qsizetype j = 0; j < jaksot.size(); ++j) {
            ASSERT_TRUE(jaksot[j].alku <= jaksot[j].loppu && jaksot[j].loppu <= jaksot[j].viimeinen);
            ASSERT_LT(jaksot[j].viimeinen, n);
            if (j > 0) {
                ASSERT_LT(jaksot[j - 1].viimeinen, jaksot[j].alku);
            }
        }
        Kappale purettu = k;
        puraKaikkiKertaukset(purettu);
        EXPECT_TRUE(kertausjaksot(purettu).isEmpty());
        EXPECT_LE(purettu.tahdit.size(), 10 * n);
        for (const Epävarmuus& e : validoiKertaukset(k))
            ASSERT_TRUE(e.tahti && *e.tahti >= 1 && *e.tahti <= n);
    }

    // A long song of endless repeats stays within nine passes each.
    QList<Merkit> pitkä;
    for (int i = 0; i < 20000; ++i)
        pitkä.append({true, INT_MAX, {}});
    EXPECT_EQ(soittojärjestys(kappale(pitkä)).size(), 9 * 20000);
}

TEST(Kertaukset, KertaaAlue)
{
    // The range overlaps a repeat with an ending: that repeat loses all its marks first.
    Kappale k = kappale({_, A, L(3), M(2), _, _});
    kertaa(k, 2, 4, 5);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, A, _, L(5), _}));

    // Repeats outside the range stay; pass counts are held within 2 … 9; a range given backwards works.
    k = kappale({A, L(2), _, _, _});
    kertaa(k, 4, 3, 40);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(2), _, A, L(9)}));
    kertaa(k, 2, 2, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(2), {true, 2, {}}, A, L(9)}));

    const Kappale ennen = k;
    kertaa(k, 2, 5, 2);
    kertaa(k, -1, 2, 2);
    EXPECT_EQ(k, ennen);
}

TEST(Kertaukset, RivinKertaus)
{
    const QList<QList<int>> rivit{{0, 1}, {2, 3, 4}};
    Kappale k = kappale({_, _, _, _, _});
    kertaaRivi(k, 3, rivit);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, A, _, L(2)}));

    Kappale ilman = kappale({_, _, _, _, _, _});
    kertaaRivi(ilman, 5, rivit); // no line holds bar 5
    EXPECT_FALSE(onKertauksia(ilman));

    // Toggling twice gives the song back; a lone start mark counts as a repeat to remove.
    k = kappale({_, _, _, _, _});
    vaihdaRivinKertaus(k, 1, rivit);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(2), _, _, _}));
    vaihdaRivinKertaus(k, 0, rivit);
    EXPECT_FALSE(onKertauksia(k));

    k = kappale({_, _, {true, {}, 3}, _, _});
    vaihdaRivinKertaus(k, 2, rivit);
    EXPECT_FALSE(onKertauksia(k));
}

TEST(Kertaukset, PoistaKertaus)
{
    Kappale k = kappale({_, A, ML(1, 2), M(2), _, M(4)});
    poistaKertaus(k, 3);
    // Bar 5's ending lies outside the span: it stays.
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, _, _, _, M(4)}));

    // A span without a start mark loses only its pass count.
    k = kappale({_, L(2), A, _});
    poistaKertaus(k, 0);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, A, _}));
    poistaKertaus(k, 2);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, _, _}));
    poistaKertaus(k, 9);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, _, _}));
}

TEST(Kertaukset, AlunVaihto)
{
    // Inside a span with a marked start, the start moves here.
    Kappale k = kappale({_, A, _, L(2), _});
    vaihdaKertauksenAlku(k, 2);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, A, L(2), _}));
    vaihdaKertauksenAlku(k, 2);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, _, _, L(2), _}));

    // Before a span, the first span after the bar gives up its marked start.
    k = kappale({_, _, A, L(2), A, L(2)});
    vaihdaKertauksenAlku(k, 0);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, _, _, L(2), A, L(2)}));

    // An unmarked span keeps its other marks; a false mark counts as none.
    k = kappale({_, {false, {}, {}}, L(2)});
    vaihdaKertauksenAlku(k, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, A, L(2)}));

    vaihdaKertauksenAlku(k, 3);
    vaihdaKertauksenAlku(k, -1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, A, L(2)}));
}

TEST(Kertaukset, LopunVaihto)
{
    // Inside a repeat the pass count moves here with its value.
    Kappale k = kappale({A, _, _, L(4), _});
    vaihdaKertauksenLoppu(k, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(4), _, _, _}));
    // Outside any repeat: two passes.
    vaihdaKertauksenLoppu(k, 4);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(4), _, _, L(2)}));
    // On the pass-count bar itself: removed.
    vaihdaKertauksenLoppu(k, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, _, _, _, L(2)}));
    vaihdaKertauksenLoppu(k, 5);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, _, _, _, L(2)}));
}

TEST(Kertaukset, KerratJaMaali)
{
    Kappale k = kappale({A, _, L(2), M(1), _});
    asetaKerrat(k, 5, 3); // an ending bar of the span
    EXPECT_EQ(merkit(k)[2], L(5));
    asetaKerrat(k, 100, 0);
    EXPECT_EQ(merkit(k)[2], L(9));
    asetaKerrat(k, -3, 1);
    EXPECT_EQ(merkit(k)[2], L(2));
    const Kappale ennen = k;
    asetaKerrat(k, 4, 4); // outside every span
    EXPECT_EQ(k, ennen);

    asetaMaali(k, 2, 4);
    EXPECT_EQ(k.tahdit[4].maali, 2);
    asetaMaali(k, 50, 4);
    EXPECT_EQ(k.tahdit[4].maali, 9);
    asetaMaali(k, -50, 4);
    EXPECT_EQ(k.tahdit[4].maali, 1);
    asetaMaali(k, std::nullopt, 4);
    EXPECT_EQ(k.tahdit[4].maali, std::nullopt);
    asetaMaali(k, 3, 5);
    EXPECT_EQ(merkit(k), merkit(ennen));
}

TEST(Kertaukset, Purku)
{
    // Three bars played twice become six bars without marks; the bars around stay.
    Kappale k = kappale({_, A, _, L(2), _});
    k.tahdit[2].rivinvaihto = true;
    const Kappale alkuperäinen = k;
    EXPECT_EQ(puraKertaus(k, 2), 7);
    ASSERT_EQ(k.tahdit.size(), 8);
    const QList<int> lähde{0, 1, 2, 3, 1, 2, 3, 4};
    for (int i = 0; i < lähde.size(); ++i) {
        Tahti odotettu = alkuperäinen.tahdit[lähde[i]];
        odotettu.kertausAlkaa.reset();
        odotettu.kertausLoppuu.reset();
        EXPECT_EQ(k.tahdit[i], odotettu) << i;
    }
    EXPECT_EQ(puraKertaus(k, 2), std::nullopt);

    // Endings are played out by pass.
    k = kappale({A, _, ML(1, 2), M(2), _});
    const Kappale ennen = k;
    EXPECT_EQ(puraKertaus(k, 3), 6);
    ASSERT_EQ(k.tahdit.size(), 7);
    const QList<int> odotettu{0, 1, 2, 0, 1, 3, 4};
    for (int i = 0; i < odotettu.size(); ++i)
        EXPECT_EQ(k.tahdit[i].tapahtumat, ennen.tahdit[odotettu[i]].tapahtumat) << i;
}

TEST(Kertaukset, KaikkienPurkuSoiKutenEnnen)
{
    const QList<QList<Merkit>> kappaleet{
        {A, _, L(2), _, A, ML(1, 3), M(2), M(3), _},
        {_, L(2), _, L(3), M(1), _},
        {A, M(1), ML(1, 2), M(2), _, A, L(12)},
    };
    for (const QList<Merkit>& m : kappaleet) {
        const Kappale k = kappale(m);
        Kappale purettu = k;
        puraKaikkiKertaukset(purettu);
        EXPECT_FALSE(onKertauksia(purettu));
        QList<QList<Tapahtuma>> soi, soiPurettuna;
        for (int i : soittojärjestys(k))
            soi.append(k.tahdit[i].tapahtumat);
        for (const Tahti& t : purettu.tahdit)
            soiPurettuna.append(t.tapahtumat);
        EXPECT_EQ(soiPurettuna, soi);
    }
}

TEST(Kertaukset, PoistettavanTahdinMerkit)
{
    // A start moves to the next bar …
    Kappale k = kappale({A, _, L(2)});
    siirräKertausmerkit(k, 0);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, A, L(2)}));
    // … but not from the last bar, nor from a one-bar repeat.
    k = kappale({_, A});
    siirräKertausmerkit(k, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{_, A}));
    k = kappale({{true, 2, {}}, _});
    siirräKertausmerkit(k, 0);
    EXPECT_EQ(merkit(k), (QList<Merkit>{{true, 2, {}}, _}));

    // A pass count moves to the previous bar unless it has one; endings stay.
    k = kappale({A, _, ML(1, 3)});
    siirräKertausmerkit(k, 2);
    EXPECT_EQ(merkit(k), (QList<Merkit>{A, L(3), ML(1, 3)}));
    k = kappale({L(2), L(3)});
    siirräKertausmerkit(k, 1);
    EXPECT_EQ(merkit(k), (QList<Merkit>{L(2), L(3)}));
    k = kappale({L(2), _});
    siirräKertausmerkit(k, 0);
    siirräKertausmerkit(k, 2);
    EXPECT_EQ(merkit(k), (QList<Merkit>{L(2), _}));
}
