// Timed notes written on the grid of a bar plan: starts and ends placed on
// eighths from the song's start so errors do not add up, notes shorter than
// an eighth fitted so that notes on the beat stay, notes of at least an
// eighth, bars of their own length, held notes over bar lines, and what was
// left out, rounded or split reported by bar.

#include "aikajanatesti.h"

#include "SarvuYdin/aikajana/ruutukirjoitin.h"

using namespace aikajanatesti;
using namespace Rytmikvantisointi;

namespace {

const Korkeus c1{Sävelnimi::c, Oktaavi::yksiviivainen};

QList<Tahtiväli> tasaiset(int määrä, double pituus, double alku = 0)
{
    QList<Tahtiväli> tulos;
    for (int i = 0; i < määrä; ++i)
        tulos.append(Tahtiväli{alku + i * pituus, pituus});
    return tulos;
}

// Notes of c from (start, length) pairs.
QList<Ajoitettu> sävelet(std::initializer_list<std::pair<double, double>> ajat)
{
    QList<Ajoitettu> tulos;
    for (const auto& [alku, kesto] : ajat)
        tulos.append(Ajoitettu{alku, kesto, c1});
    return tulos;
}

} // namespace

TEST(Ruutukirjoitin, Tahdeiksi)
{
    struct Tapaus {
        const char* nimi;
        QList<Tahtiväli> tahdit;
        QList<Ajoitettu> sävelet;
        Tekstit odotetut;
    } tapaukset[] = {
        {"quarters slightly early and late stay on the beat", tasaiset(2, 4),
         sävelet({{0, 1}, {1.04, 0.96}, {1.97, 1}, {3.02, 1}, {4.05, 1}}), {"c4 c4 c4 c4", "c4 r2."}},
        {"dotted eighths between the eighths move to a free eighth beside them", tasaiset(1, 4),
         sävelet({{0, 0.75}, {0.75, 0.5}, {1.25, 0.75}}), {"c8 c8 c4 r2"}},
        {"a note held over two bars continues", tasaiset(3, 4), sävelet({{0, 10}}), {"c1", "c1", "c2 r2"}},
        {"a note over the bar line", tasaiset(2, 3), sävelet({{2, 2}}), {"r2 c4", "c4 r2"}},
        {"bars of their own length", {Tahtiväli{0, 1.5}, Tahtiväli{1.5, 4}}, sävelet({{0.5, 1}, {1.5, 4}}),
         {"r8 c4", "c1"}},
        {"a sixteenth before the bar line goes to the nearer side", tasaiset(2, 4),
         sävelet({{0, 3.8}, {3.8, 4.2}}), {"c1", "c1"}},
        {"sixteenths: the note between the eighths gives way, the one on the eighth stays", tasaiset(1, 4),
         sävelet({{0, 0.25}, {0.25, 0.25}, {0.5, 1}}), {"c8 c4 r2 r8"}},
        {"a gap shorter than an eighth belongs to the note before", tasaiset(1, 4),
         sävelet({{0, 0.75}, {1, 1}}), {"c4 c4 r2"}},
        {"notes before the plan are left out", tasaiset(1, 4, 4), sävelet({{1, 1}, {5, 1}}), {"r4 c4 r2"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(kuvaukset(ruudukolle(t.sävelet, t.tahdit).tahdit), t.odotetut);
    }
}

TEST(Ruutukirjoitin, VirheetEivatKasaannu)
{
    // 64 eighths each played 3 % too long: written one after another they
    // would drift by two beats; placed by their own start every one stays.
    QList<Ajoitettu> hiukanPitkät;
    for (int i = 0; i < 64; ++i)
        hiukanPitkät.append(Ajoitettu{i * 0.5 * 1.003, 0.5 * 1.03, c1});
    const Ruudutus r = ruudukolle(hiukanPitkät, tasaiset(8, 4));
    ASSERT_EQ(r.tahdit.size(), 8);
    for (const Tahti& t : r.tahdit)
        EXPECT_EQ(muokkaustesti::kuvaus(t.tapahtumat), "c8 c8 c8 c8 c8 c8 c8 c8");
    EXPECT_TRUE(r.pudotetut.isEmpty());
    EXPECT_TRUE(r.jaetut.isEmpty());
}

TEST(Ruutukirjoitin, HuomautuksetTahdeittain)
{
    // Bar 1: a sixteenth at 4 made an eighth, a note at 4.05 on the same
    // eighth but farther from it, a note over a bar line. Bar 2: a note left
    // out between two on the eighths, a length rounded by a third.
    const Ruudutus r = ruudukolle(sävelet({{0, 1}, {4, 0.25}, {4.05, 1}, {6, 3}, {9, 0.5}, {9.25, 0.25}, {9.5, 0.75}}),
                                  tasaiset(3, 4));
    EXPECT_EQ(r.pudotetut, (QList<int>{1, 2}));
    EXPECT_EQ(r.jaetut, (QList<int>{1}));
    EXPECT_EQ(r.epätarkat, (QList<int>{1, 2}));
    const Ruudutus tarkka = ruudukolle(sävelet({{0, 1}, {1, 2}, {3, 1}}), tasaiset(1, 4));
    EXPECT_TRUE(tarkka.epätarkat.isEmpty());
    EXPECT_TRUE(tarkka.pudotetut.isEmpty());
    EXPECT_TRUE(tarkka.jaetut.isEmpty());
    EXPECT_TRUE(ruudukolle({}, tasaiset(2, 4)).tahdit.isEmpty());
    EXPECT_TRUE(ruudukolle(sävelet({{0, 1}}), {}).tahdit.isEmpty());
}

TEST(Ruutukirjoitin, Ruutupituudet)
{
    struct Tapaus {
        double pituus;
        QList<double> palat;
    } tapaukset[] = {{1.25, {0.75, 0.5}}, {2.25, {1.5, 0.75}}, {4.25, {3, 0.75, 0.5}}, {0.25, {}}, {6, {4, 2}}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.pituus);
        QList<double> palat;
        for (const Pituus& p : ruutupituudet(t.pituus))
            palat.append(p.leveys());
        EXPECT_EQ(palat, t.palat);
    }
}

TEST(Ruutukirjoitin, IlmanKorunuotteja)
{
    const Korkeus e1{Sävelnimi::e, Oktaavi::yksiviivainen};
    const Korkeus g1{Sävelnimi::g, Oktaavi::yksiviivainen};
    const Korkeus d2{Sävelnimi::d, Oktaavi::kaksiviivainen};
    struct Tapaus {
        const char* nimi;
        QList<Ajoitettu> sävelet;
        QList<double> pudotetut; // the starts of the grace notes left out
    } tapaukset[] = {
        {"a grace note before a note on the beat", {{0.9, 0.1, d2}, {1, 1, c1}}, {0.9}},
        {"a grace note over a chord struck long before", {{0, 1, c1}, {0, 1, e1}, {0.9, 0.1, d2}, {1, 1, g1}}, {0.9}},
        {"the top of a chord rolled on an eighth",
         {{0, 0.5, c1}, {0.12, 0.38, e1}, {0.24, 0.26, g1}, {0.37, 0.13, d2}, {0.5, 0.5, c1}}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<double> pudotetut;
        const QList<Ajoitettu> jäljellä = ilmanKorunuotteja(t.sävelet, 0, pudotetut);
        EXPECT_EQ(pudotetut, t.pudotetut);
        QList<Ajoitettu> odotetut = t.sävelet;
        odotetut.removeIf([&](const Ajoitettu& s) { return t.pudotetut.contains(s.alku); });
        EXPECT_EQ(jäljellä, odotetut);
    }
}
