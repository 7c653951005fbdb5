#include "SarvuYdin/malli/kertausjaksot.h"
#include "SarvuYdin/tests/malli/kertausmerkit.h"
#include "kieli.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kertausmerkit;

TEST(Soittojarjestys, Taulukko)
{
    struct Tapaus {
        const char* nimi;
        QList<Merkit> merkit;
        QList<int> järjestys;
    };
    const QList<Tapaus> tapaukset = {
        {"ei merkkejä", {_, _, _}, {0, 1, 2}},
        {"tyhjä", {}, {}},
        {"kertaus", {A, _, L(2), _}, {0, 1, 2, 0, 1, 2, 3}},
        {"maalit", {A, _, ML(1, 2), M(2), _}, {0, 1, 2, 0, 1, 3, 4}},
        {"kaksitahtinen maali", {A, M(1), ML(1, 2), M(2), _}, {0, 1, 2, 0, 3, 4}},
        {"loput ilman alkuja", {_, L(2), _, L(2)}, {0, 1, 0, 1, 2, 3, 2, 3}},
        {"kolme kertaa", {{true, 3, {}}}, {0, 0, 0}},
        {"kaksitoista kertaa", {{true, 12, {}}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"miljardi kertaa", {{true, 1000000000, {}}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"INT_MAX kertaa", {_, L(INT_MAX)}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {"kerran", {{true, 1, {}}}, {0}},
        {"nolla kertaa", {{true, 0, {}}, _}, {0, 1}},
        {"negatiivinen", {{true, INT_MIN, {}}, _}, {0, 1}},
        // After a skipped ending that carries a pass count, later pass counts do not jump back.
        {"ohitettu maali", {A, ML(1, 3), ML(2, 3), M(3), _}, {0, 1, 0, 2, 4}},
        // Endings after the repeating bar are chosen by its last pass.
        {"maalit kertauksen jälkeen", {A, L(3), M(1), M(3), _}, {0, 1, 0, 1, 0, 1, 3, 4}},
        {"kaksi kertausta", {A, L(2), A, L(2)}, {0, 1, 0, 1, 2, 3, 2, 3}},
        {"alku kertauksen sisällä", {A, _, A, L(2)}, {0, 1, 2, 3, 2, 3}},
        {"maali ilman kertausta", {_, M(2), _}, {0, 2}},
        // A start mark that is false is no mark.
        {"epätosi alku", {_, {false, {}, {}}, L(2)}, {0, 1, 2, 0, 1, 2}},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(soittojärjestys(kappale(t.merkit)), t.järjestys) << t.nimi;
}

TEST(Soittojarjestys, AlkaenTahdista)
{
    const Kappale k = kappale({A, _, L(2), _});
    EXPECT_EQ(soittojärjestys(k, 2), (QList<int>{2, 0, 1, 2, 3}));
    EXPECT_EQ(soittojärjestys(k, 3), (QList<int>{3}));
    EXPECT_EQ(soittojärjestys(k, 4), QList<int>{});
    EXPECT_EQ(soittojärjestys(k, -1), QList<int>{});

    // An ending whose pass never comes never sounds.
    const Kappale maaleja = kappale({A, ML(1, 2), M(3), _});
    EXPECT_EQ(soittojärjestys(maaleja, 2), QList<int>{});
    EXPECT_EQ(soittojärjestys(maaleja, 3), (QList<int>{3}));

    // From bar 0 the whole song plays, even when bar 0 first sounds on a later pass.
    EXPECT_EQ(soittojärjestys(kappale({M(3), _}), 0), (QList<int>{1}));
    EXPECT_EQ(soittojärjestys(kappale({M(2), L(2), _}), 0), (QList<int>{1, 0, 1, 2}));
}

// Marks of any value, from a file or a fuzzer, give a bounded order of real bars.
TEST(Kertausjaksot, Jaksot)
{
    // A pass count without a start mark repeats from bar 0 or from the bar after the previous span.
    EXPECT_EQ(kertausjaksot(kappale({_, L(3), _, L(2)})),
              (QList<Kertausjakso>{{0, 1, 3, false, 1}, {2, 3, 2, false, 3}}));
    // Endings right after the pass count belong to the span; the next span starts after them.
    EXPECT_EQ(kertausjaksot(kappale({A, ML(1, 2), M(2), M(3), _, L(2)})),
              (QList<Kertausjakso>{{0, 1, 2, true, 3}, {4, 5, 2, false, 5}}));
    // Pass counts are held within 2 … 9; a start that no pass count follows makes no span.
    EXPECT_EQ(kertausjaksot(kappale({{true, INT_MAX, {}}, {true, -4, {}}, A, _})),
              (QList<Kertausjakso>{{0, 0, 9, true, 0}, {1, 1, 2, true, 1}}));
    // A pass count on an ending bar right after a span is ignored.
    EXPECT_EQ(kertausjaksot(kappale({L(2), ML(1, 3)})), (QList<Kertausjakso>{{0, 0, 2, false, 1}}));
    // An ending with a start mark is not an ending of the span before.
    EXPECT_EQ(kertausjaksot(kappale({L(2), {true, 2, 1}})),
              (QList<Kertausjakso>{{0, 0, 2, false, 0}, {1, 1, 2, true, 1}}));

    const Kappale k = kappale({_, A, ML(1, 2), M(2), _});
    EXPECT_EQ(kertausjakso(k, 3), (Kertausjakso{1, 2, 2, true, 3}));
    EXPECT_EQ(kertausjakso(k, 0), std::nullopt);
    EXPECT_EQ(kertausjakso(k, 4), std::nullopt);
    EXPECT_TRUE(kertausjakso(k, 1)->sisältää(3));
}

TEST(Kertausjaksot, OnKertauksia)
{
    EXPECT_FALSE(onKertauksia(Kappale{}));
    EXPECT_FALSE(onKertauksia(kappale({_, _})));
    EXPECT_FALSE(onKertauksia(kappale({_, {false, {}, {}}})));
    EXPECT_TRUE(onKertauksia(kappale({_, A})));
    EXPECT_TRUE(onKertauksia(kappale({_, L(2)})));
    EXPECT_TRUE(onKertauksia(kappale({M(1), _})));
}

TEST(Kertaukset, Validointi)
{
    // Nested starts: one remark on the inner start naming both bars, no missing end.
    QList<Epävarmuus> h = validoiKertaukset(kappale({_, A, _, A, _, L(2)}));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].tahti, 4);
    EXPECT_EQ(h[0].lähde, Epävarmuus::Lähde::validointi);
    EXPECT_EQ(h[0].viesti, QStringLiteral("Tahdissa 4 alkaa kertaus, vaikka tahdissa 2 alkanut kertaus ei ole vielä "
                                          "päättynyt. Kertaukset eivät voi olla sisäkkäin."));

    h = validoiKertaukset(kappale({_, _, A, _}));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].tahti, 3);
    EXPECT_EQ(h[0].viesti, QStringLiteral("Tahdissa 3 alkavalta kertaukselta puuttuu loppu."));

    // An ending right after a span belongs to it; one further away does not.
    h = validoiKertaukset(kappale({A, L(2), M(2), _, M(1)}));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].tahti, 5);
    EXPECT_EQ(h[0].viesti, QStringLiteral("Tahdin 5 maali ei kuulu mihinkään kertaukseen."));

    EXPECT_TRUE(validoiKertaukset(kappale({_, _, _})).isEmpty());
    EXPECT_TRUE(validoiKertaukset(Kappale{}).isEmpty());
    EXPECT_TRUE(validoiKertaukset(kappale({A, M(1), ML(1, 2), M(2), _})).isEmpty());
}

TEST(Kertaukset, ValidoinninJarjestys)
{
    // Remarks are sorted by bar; the nested start is found before the stray ending of an earlier bar.
    QList<Epävarmuus> h = validoiKertaukset(kappale({M(1), _, A, A}));
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].tahti, 1);
    EXPECT_EQ(h[1].tahti, 4);
    // The open repeat of bar 4 already has a remark, so no missing-end remark follows.
    EXPECT_TRUE(h[1].viesti.startsWith(QStringLiteral("Tahdissa 4 alkaa kertaus")));

    // Two remarks on one bar keep the order of the checks.
    h = validoiKertaukset(kappale({A, {true, {}, 1}}));
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].tahti, 2);
    EXPECT_EQ(h[1].tahti, 2);
    EXPECT_TRUE(h[0].viesti.startsWith(QStringLiteral("Tahdissa 2 alkaa kertaus")));
    EXPECT_EQ(h[1].viesti, QStringLiteral("Tahdin 2 maali ei kuulu mihinkään kertaukseen."));

    Kielivalinta kieli(QStringLiteral("en"));
    h = validoiKertaukset(kappale({_, A, _, A, L(2), _, _, A}));
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].viesti, QStringLiteral("A repeat starts in bar 4 while the repeat that started in bar 2 has not "
                                          "ended yet. Repeats cannot be nested."));
    EXPECT_EQ(h[1].viesti, QStringLiteral("The repeat that starts in bar 8 has no end."));
}

TEST(Kertaukset, Kuvaus)
{
    EXPECT_EQ(kertauskuvaus(merkitty({true, 3, 2}, 0)),
              (QStringList{QStringLiteral("kertaus alkaa"), QStringLiteral("2. maali"),
                           QStringLiteral("kertaus päättyy, 3 kertaa")}));
    EXPECT_EQ(kertauskuvaus(false, std::nullopt, 2), QStringList{QStringLiteral("kertaus päättyy, 2 kertaa")});
    EXPECT_TRUE(kertauskuvaus(merkitty(_, 0)).isEmpty());

    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(kertauskuvaus(true, 1, std::nullopt),
              (QStringList{QStringLiteral("repeat starts"), QStringLiteral("ending 1")}));
}
