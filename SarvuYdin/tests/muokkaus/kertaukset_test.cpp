#include "SarvuYdin/muokkaus/kertaukset.h"
#include "kieli.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <climits>

namespace {

// The repeat marks of one bar.
struct Merkit {
    std::optional<bool> alkaa;
    std::optional<int> loppuu;
    std::optional<int> maali;
};

constexpr Merkit A{true, {}, {}}; // a repeat starts
constexpr Merkit _{};             // no marks

Merkit L(int kerrat) { return {{}, kerrat, {}}; }
Merkit M(int maali) { return {{}, {}, maali}; }
Merkit ML(int maali, int kerrat) { return {{}, kerrat, maali}; }

// Each bar holds one note whose octave and length tell the bars apart.
Tahti merkitty(const Merkit& m, int tunnus)
{
    Tahti t;
    t.tapahtumat.append(Sävel{Sävelnimi(tunnus % 7), Oktaavi((tunnus / 7) % 5), std::nullopt,
                              Kesto((tunnus / 35) % 4)});
    t.kertausAlkaa = m.alkaa;
    t.kertausLoppuu = m.loppuu;
    t.maali = m.maali;
    return t;
}

Kappale kappale(const QList<Merkit>& merkit)
{
    Kappale k;
    for (int i = 0; i < merkit.size(); ++i)
        k.tahdit.append(merkitty(merkit[i], i));
    return k;
}

QList<Merkit> merkit(const Kappale& k)
{
    QList<Merkit> tulos;
    for (const Tahti& t : k.tahdit)
        tulos.append({t.kertausAlkaa, t.kertausLoppuu, t.maali});
    return tulos;
}

bool operator==(const Merkit& a, const Merkit& b)
{
    return a.alkaa == b.alkaa && a.loppuu == b.loppuu && a.maali == b.maali;
}

void PrintTo(const Merkit& m, std::ostream* os)
{
    *os << "{" << (m.alkaa ? (*m.alkaa ? "alkaa" : "ei") : "-") << " " << m.loppuu.value_or(0) << " "
        << m.maali.value_or(0) << "}";
}

} // namespace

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
