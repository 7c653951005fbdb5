#include "SarvuYdin/asettelu/rivitavoite.h"
#include "SarvuYdin/asettelu/rivitys.h"
#include "asettelutesti.h"

#include <gtest/gtest.h>
#include <limits>

using namespace asettelutesti;
using namespace sanatesti;
using Rivit = QList<QList<int>>;

namespace Rivitys {
// Readable lines in failure messages.
void PrintTo(const Tasarivi& rivi, std::ostream* virta)
{
    *virta << "{";
    for (const int tahti : rivi.tahdit)
        *virta << tahti << " ";
    *virta << "/ " << rivi.ruutuja << "}";
}
} // namespace Rivitys

TEST(Rivitys, TahdinLeveysJaPaikat)
{
    Tahti t = tavuin({QStringLiteral("a"), {}, {}, {}});
    // The syllable sticks 10 out past its quarter at unit 30.
    EXPECT_DOUBLE_EQ(Rivitys::tahdinLeveys(t, 30, {40, 0, 0, 0}), 4 * 30 + 10 + 12);
    EXPECT_EQ(Rivitys::paikkojenLeveydet(t, 30, {40}), (QList<double>{40, 30, 30, 30}));
    t.kertausAlkaa = true;
    t.kertausLoppuu = 2;
    EXPECT_DOUBLE_EQ(Rivitys::tahdinLeveys(t, 30, {}), 120 + 28);
    // An empty bar is never narrower than 30 plus its margins.
    EXPECT_DOUBLE_EQ(Rivitys::tahdinLeveys(Tahti{}, 30, {}), 42);
    // An extra track longer than the melody widens the bar.
    Tahti raidoin = nuotteja(2);
    raidoin.lisäraidat = QList<QList<Tapahtuma>>{{nuotti(std::nullopt, false, Kesto::koko)}};
    EXPECT_DOUBLE_EQ(Rivitys::tahdinLeveys(raidoin, 30, {}), 4 * 30 + 12);
    EXPECT_DOUBLE_EQ(Rivitys::ruudunYksikkö(t, 4, 170), (170 - 28) / 4.0);
    EXPECT_DOUBLE_EQ(Rivitys::ruudunYksikkö(t, 0, 170), (170 - 28) / 0.000001);
}

TEST(Rivitys, JaksotKasinKatkaistuistaRiveista)
{
    const QList<Tahti> tahdit = katkoin(monta(5, nuotteja(4)), {1});
    EXPECT_EQ(Rivitys::merkitytRivit(tahdit), (Rivit{{0, 1}}));
    EXPECT_EQ(Rivitys::rivijaksot(tahdit), (Rivit{{0, 1}, {2, 3, 4}}));
    EXPECT_EQ(Rivitys::merkitytRivit(monta(3, nuotteja(4))), Rivit{});
    EXPECT_EQ(Rivitys::rivijaksot(monta(3, nuotteja(4))), (Rivit{{0, 1, 2}}));
    const QList<Tahti> viimeinen = katkoin(monta(3, nuotteja(4)), {2});
    EXPECT_EQ(Rivitys::rivijaksot(viimeinen), (Rivit{{0, 1, 2}}));
    EXPECT_EQ(Rivitys::rivijaksot({}), Rivit{});
}

TEST(Rivitys, TasaisetRivitJaksoittain)
{
    const QList<Tahti> seitsemän = monta(7, nuotteja(4));
    EXPECT_EQ(Rivitys::jaaJaksoihin(seitsemän, 4), (Rivit{{0, 1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(Rivitys::jaaJaksoihin(katkoin(seitsemän, {1}), 4), (Rivit{{0, 1}, {2, 3, 4, 5}, {6}}));
    EXPECT_EQ(Rivitys::jaaJaksoihin(seitsemän, 0), Rivit{});
    EXPECT_EQ(Rivitys::jaaJaksoihin(seitsemän, std::numeric_limits<int>::max()), (Rivit{{0, 1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(Rivitys::jaaJaksoihin({}, 4), Rivit{});
}

// Each bar is told to need cells of at least 1/k of the width (its own
// largest count); a line takes the largest count that every one of its bars
// allows.
TEST(Rivitys, TasaisetRivitAntavatTilaa)
{
    using Tasarivit = QList<Rivitys::Tasarivi>;
    struct Tapaus {
        const char* nimi;
        QList<Tahti> tahdit;
        QList<int> enintään; // per bar: the most bars of a line it fits in
        int n;
        Tasarivit odotettu;
    };
    const QList<Tahti> seitsemän = monta(7, nuotteja(4));
    const Tapaus tapaukset[] = {
        {"kaikki mahtuvat", seitsemän, {4, 4, 4, 4, 4, 4, 4}, 4, {{{0, 1, 2, 3}, 4}, {{4, 5, 6}, 4}}},
        {"rivi kolmen", seitsemän, {4, 4, 3, 4, 4, 4, 4}, 4, {{{0, 1, 2}, 3}, {{3, 4, 5, 6}, 4}}},
        {"yksin rivillään", seitsemän, {4, 1, 4, 4, 4, 4, 4}, 4, {{{0}, 1}, {{1}, 1}, {{2, 3, 4, 5}, 4}, {{6}, 4}}},
        {"lyhyt viimeinen rivi väljenee", seitsemän, {4, 4, 4, 4, 4, 2, 4}, 4,
         {{{0, 1, 2, 3}, 4}, {{4, 5}, 2}, {{6}, 4}}},
        {"käsin katkaistu", katkoin(seitsemän, {1}), {4, 4, 3, 3, 3, 4, 4}, 4,
         {{{0, 1}, 4}, {{2, 3, 4}, 3}, {{5, 6}, 4}}},
        {"pyyntö kolme", seitsemän, {4, 4, 4, 4, 4, 4, 2}, 3, {{{0, 1, 2}, 3}, {{3, 4, 5}, 3}, {{6}, 2}}},
        {"ei mitään", {}, {}, 4, {}},
        {"ei rivejä", seitsemän, {4, 4, 4, 4, 4, 4, 4}, 0, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<std::pair<int, int>> kysytyt;
        const auto mahtuu = [&](int tahti, int ruutuja) {
            kysytyt.append({tahti, ruutuja});
            return ruutuja <= t.enintään.at(tahti);
        };
        EXPECT_EQ(Rivitys::jaaTilanMukaan(t.tahdit, t.n, mahtuu), t.odotettu);
        // Never asked with more cells than asked for, nor about a bar alone.
        for (const auto& [tahti, ruutuja] : kysytyt) {
            EXPECT_LE(ruutuja, t.n);
            EXPECT_GE(ruutuja, 2);
        }
    }
}

TEST(Rivitys, SovitetutRivitAhneesti)
{
    // A bar of four quarters is 4 × unit + 12 wide: 300 at 72, 700 at 172, 100 at 22.
    const QList<Tahti> kolme = monta(3, nuotteja(4));
    EXPECT_EQ(Rivitys::jaaRiveihin(kolme, 680, QList<double>{72, 72, 72}, {}), (Rivit{{0, 1}, {2}}));
    EXPECT_EQ(Rivitys::jaaRiveihin(kolme, 680, 72), (Rivit{{0, 1}, {2}}));
    const QList<Tahti> kaksi = monta(2, nuotteja(4));
    EXPECT_EQ(Rivitys::jaaRiveihin(kaksi, 680, QList<double>{172, 22}, {}), (Rivit{{0}, {1}}));
    EXPECT_EQ(Rivitys::jaaRiveihin(katkoin(kaksi, {0}), 680, 22), (Rivit{{0}, {1}}));
    // A break on the last bar adds no empty line.
    EXPECT_EQ(Rivitys::jaaRiveihin(katkoin(kaksi, {1}), 680, 22), (Rivit{{0, 1}}));
    EXPECT_EQ(Rivitys::jaaRiveihin({}, 680, 22), Rivit{});
    // Bars without a unit get 34: 148 wide, four to a line.
    EXPECT_EQ(Rivitys::jaaRiveihin(monta(5, nuotteja(4)), 680, QList<double>{}, {}), (Rivit{{0, 1, 2, 3}, {4}}));
    // A syllable that sticks out widens its bar: 148 + 500 leaves no room for a second bar.
    EXPECT_EQ(Rivitys::jaaRiveihin(monta(2, nuotteja(4)), 680, QList<double>{34, 34}, {{534}}), (Rivit{{0}, {1}}));
    // The running total resets at an explicit break: after it a full line fits again.
    EXPECT_EQ(Rivitys::jaaRiveihin(katkoin(monta(6, nuotteja(4)), {0}), 680, 34),
              (Rivit{{0}, {1, 2, 3, 4}, {5}}));
}

TEST(Rivitys, KertoimetJaYksikoidenSkaalaus)
{
    const QList<double>& k = Rivitys::kertoimet();
    ASSERT_EQ(k.size(), 1 + 34 + 1);
    EXPECT_EQ(k.first(), 1.0);
    EXPECT_EQ(k[1], 0.98);
    EXPECT_EQ(k[k.size() - 2], 0.32);
    EXPECT_EQ(k.last(), 0.30);

    EXPECT_EQ(Rivitys::kerro({34, 40}, {18, 25}, 0.5), (QList<double>{18, 25}));
    EXPECT_EQ(Rivitys::kerro({60, 41}, {18, 18}, 0.5), (QList<double>{30, 20}));
    EXPECT_EQ(Rivitys::kerro({60.5, 41}, {18, 18}, 1), (QList<double>{60.5, 41}));
    EXPECT_EQ(Rivitys::kerro({50}, {18}, 0.98), (QList<double>{49}));
}

TEST(Rivitys, TavoitteenKerroinIkkunoittain)
{
    // Bars 148 wide at unit 34: three fit 450, four do not.
    const QList<Tahti> viisi = monta(5, nuotteja(4));
    const QList<double> yksiköt(5, 34), vähimmäiset(5, 18);
    EXPECT_EQ(Rivitys::tavoitteenKerroin(viisi, 3, yksiköt, vähimmäiset, 450, {}), 1.0);
    // Four bars need 4 × (136k + 12) ≤ 450: 0.74 gives 450.56, 0.72 fits.
    EXPECT_EQ(Rivitys::tavoitteenKerroin(viisi, 4, yksiköt, vähimmäiset, 450, {}), 0.72);
    // A break after bar 1 makes sections of two and three, each tested whole.
    EXPECT_EQ(Rivitys::tavoitteenKerroin(katkoin(viisi, {1}), 4, yksiköt, vähimmäiset, 450, {}), 1.0);
    // Minimum units that leave no room: no factor fits.
    EXPECT_EQ(Rivitys::tavoitteenKerroin(viisi, 4, yksiköt, QList<double>(5, 34), 450, {}), std::nullopt);
    // Windows slide one bar at a time: a wide pair in the middle counts.
    QList<Tahti> keski = monta(4, nuotteja(4));
    // The middle pair needs 2 × (400k + 12) ≤ 300, so 0.34, though the outer pairs fit at 0.50.
    EXPECT_EQ(Rivitys::tavoitteenKerroin(keski, 2, {34, 100, 100, 34}, QList<double>(4, 18), 300, {}), 0.34);
}

TEST(Rivitys, YksikotKasinKatkaistuilleRiveille)
{
    const QList<Tahti> ilmanKatkoja = monta(5, nuotteja(4));
    const QList<double> yksiköt(5, 60), vähimmäiset(5, 18);
    EXPECT_EQ(Rivitys::sovitaYksiköt(ilmanKatkoja, yksiköt, vähimmäiset, 300, {}), yksiköt);
    EXPECT_EQ(Rivitys::ylileveätRivit(ilmanKatkoja, 300, yksiköt, {}), Rivit{});

    // Two hand-closed bars at 60 are 2 × 252 wide; at 0.56 (unit 33.6) they are
    // 2 × 146.4 ≤ 300, at 0.58 2 × 151.2. The units are floored.
    const QList<Tahti> katkottu = katkoin(ilmanKatkoja, {1});
    EXPECT_EQ(Rivitys::sovitaYksiköt(katkottu, yksiköt, vähimmäiset, 300, {}), QList<double>(5, 33));
    EXPECT_EQ(Rivitys::ylileveätRivit(katkottu, 300, yksiköt, {}), (Rivit{{0, 1}}));
    // Without units 34 is assumed: 2 × 148 = 296 fits.
    EXPECT_EQ(Rivitys::ylileveätRivit(katkottu, 300, std::nullopt, {}), Rivit{});

    // A line that does not fit even at 0.30 gets the units of 0.30, floored, not
    // below the minimums, and is reported.
    const QList<double> jäykät = Rivitys::sovitaYksiköt(katkottu, yksiköt, {18, 30, 18, 18, 18}, 100, {});
    EXPECT_EQ(jäykät, (QList<double>{18, 30, 18, 18, 18}));
    EXPECT_EQ(Rivitys::ylileveätRivit(katkottu, 100, jäykät, {}), (Rivit{{0, 1}}));
}

TEST(Rivitys, TasamittainenMaaraLyhimmistaNuoteista)
{
    // 4/4 with an eighth: (170 − 12) ÷ 4 × 0.5 = 19.75 points.
    Tahti kahdeksasosin = nuotteja(8, Kesto::kahdeksasosa);
    EXPECT_EQ(Rivitys::tasamittainenMäärä({kahdeksasosin}, {4}, 4, 680, true), (Tahtimäärä{4, 4, std::nullopt}));
    // A 4/2 bar with an eighth: 9.875 at four, about 13.4 at three.
    const QList<Tahti> tahdit{nuotteja(4), kahdeksasosin};
    EXPECT_EQ(Rivitys::tasamittainenMäärä(tahdit, {4, 8}, 4, 680, true), (Tahtimäärä{3, 4, 1}));
    // Not checked: the request is granted and nothing stands in the way.
    EXPECT_EQ(Rivitys::tasamittainenMäärä(tahdit, {4, 8}, 4, 680, false), (Tahtimäärä{4, 4, std::nullopt}));
    // Bars without events never limit; a song without bars gets its request.
    EXPECT_EQ(Rivitys::tasamittainenMäärä({Tahti{}, Tahti{}}, {4, 4}, 40, 680, true), (Tahtimäärä{40, 40, {}}));
    EXPECT_EQ(Rivitys::tasamittainenMäärä({}, {}, 3, 680, true), (Tahtimäärä{3, 3, std::nullopt}));
    // A request of 0 or less counts as 1 and is reported as it was.
    EXPECT_EQ(Rivitys::tasamittainenMäärä({nuotteja(4)}, {4}, 0, 680, true), (Tahtimäärä{1, 0, std::nullopt}));
    EXPECT_EQ(Rivitys::tasamittainenMäärä({nuotteja(4)}, {4}, -3, 680, true), (Tahtimäärä{1, -3, std::nullopt}));
    // A huge request: quarters keep 12 points up to 11 bars, (680 ÷ 11 − 12) ÷ 4 ≈ 12.45.
    EXPECT_EQ(Rivitys::tasamittainenMäärä({nuotteja(4)}, {4}, std::numeric_limits<int>::max(), 680, true),
              (Tahtimäärä{11, std::numeric_limits<int>::max(), 0}));
    // Even two bars leave too little: one per line.
    EXPECT_EQ(Rivitys::tasamittainenMäärä({nuotteja(32, Kesto::kahdeksasosa)}, {16}, 4, 680, true).tahtejaRivilla, 1);
}

// A page narrower than the reference holds as many bars as stay at least
// 0.8 of their reference width; at the reference width and wider, all.
TEST(Rivitys, KapeanSivunMaara)
{
    struct Tapaus {
        int määrä;
        double leveys;
        int odotettu;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Tapaus tapaukset[] = {
        {4, 680, 4},   {4, 1360, 4},     {4, 544, 4}, {4, 543, 3}, {4, 680 * 2 / 3.0, 3}, {4, 340, 2},
        {4, 200, 1},   {4, 0, 1},        {4, -50, 1}, {3, 340, 1}, {3, 453, 2},           {1, 100, 1},
        {0, 100, 1},
        {4, nan, 4},   {40, 340, 25},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.määrä) + " @ " + std::to_string(t.leveys));
        EXPECT_EQ(Rivitys::kapeanSivunMäärä(t.määrä, t.leveys, 680), t.odotettu);
    }
}

TEST(Rivitavoite, PyynnotonJaTyhjaKappale)
{
    const Leveys m = arvio();
    const Kappale k = kappale({tavuin({QStringLiteral("täh"), QStringLiteral("ti")})});
    for (const std::optional<int> pyyntö : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1)}) {
        const Rivitavoite::Sovitus s = Rivitavoite::sovita(k, pyyntö, m, 680);
        EXPECT_EQ(s.mitoitus.tavuKoko, 13);
        EXPECT_EQ(s.yksiköt, m.ruudukonYksiköt(k));
        EXPECT_EQ(s.tahtejaRivilla, std::nullopt);
    }
    const Rivitavoite::Sovitus tyhjä = Rivitavoite::sovita(Kappale{}, 4, m, 680);
    EXPECT_EQ(tyhjä.tahtejaRivilla, std::nullopt);
    EXPECT_TRUE(tyhjä.yksiköt.isEmpty());
    EXPECT_EQ(Rivitavoite::tavuKoot(), (QList<double>{13, 12, 11, 10}));
}

TEST(Rivitavoite, MaaraEnnenTavukokoa)
{
    const Leveys m = arvio();
    // Short syllables: four bars fit at size 13 with the grid unit 34 unchanged.
    const Kappale lyhyet = kappale(monta(6, tavuin({QStringLiteral("la"), QStringLiteral("la"), {}, {}})));
    Rivitavoite::Sovitus s = Rivitavoite::sovita(lyhyet, 4, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 4);
    EXPECT_EQ(s.mitoitus.tavuKoko, 13);
    EXPECT_EQ(s.yksiköt, QList<double>(6, 34));

    // "aaaaai" estimates 3.05 × size + 4 points per quarter: 44 at 13, 41 at 12,
    // 38 at 11. Four bars of 4 × unit + 12 fit 680 only up to unit 39, so four
    // bars need size 11, although three would fit at 13.
    const QString tavu = QStringLiteral("aaaaai");
    const Kappale pitkät = kappale(monta(5, tavuin({tavu, tavu, tavu, tavu})));
    s = Rivitavoite::sovita(pitkät, 4, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 4);
    EXPECT_EQ(s.mitoitus.tavuKoko, 11);
    EXPECT_EQ(s.yksiköt, QList<double>(5, 38));
    s = Rivitavoite::sovita(pitkät, 3, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 3);
    EXPECT_EQ(s.mitoitus.tavuKoko, 13);
    EXPECT_EQ(s.yksiköt, QList<double>(5, 44));

    // Wide grid units shrink before the size drops: 30 a's under a whole note
    // make the grid unit ceil((0.55 × 30 × 13 + 4) ÷ 4) = 55 for every bar,
    // while the other bars need only 18. Four bars fit at 0.62: 232 + 3 × (4 ×
    // 34.1 + 12) = 677.2; at 0.64 they are 690.4 wide.
    Kappale leveä = kappale(monta(5, nuotteja(4)));
    leveä.tahdit[0] = tahti({nuotti(QString(30, u'a'), false, Kesto::koko)});
    s = Rivitavoite::sovita(leveä, 4, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 4);
    EXPECT_EQ(s.mitoitus.tavuKoko, 13);
    EXPECT_EQ(s.yksiköt, (QList<double>{55, 34, 34, 34, 34}));
}

TEST(Rivitavoite, MikaanMaaraEiMahdu)
{
    const Leveys m = arvio();
    // A syllable of 40 m's needs 340 points per quarter even at size 10: no two bars fit.
    Kappale k = kappale(monta(3, tavuin({QString(40, u'm')})));
    const Rivitavoite::Sovitus s = Rivitavoite::sovita(k, 4, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 1);
    EXPECT_EQ(s.mitoitus.tavuKoko, 13);
    EXPECT_EQ(s.yksiköt, m.ruudukonYksiköt(k));
}

TEST(Rivitavoite, SuuriPyyntoJaKatkot)
{
    const Leveys m = arvio();
    // A request beyond the song's length tests the whole section and is reported as asked.
    const Kappale kolme = kappale(monta(3, nuotteja(4)));
    EXPECT_EQ(Rivitavoite::sovita(kolme, 1000, m, 680).tahtejaRivilla, 1000);
    EXPECT_EQ(Rivitavoite::sovita(kolme, std::numeric_limits<int>::max(), m, 680).tahtejaRivilla,
              std::numeric_limits<int>::max());
    // Eight bars of 148 at 34: five need factor 0.90 (5 × (136k + 12) ≤ 680) …
    const Kappale kahdeksan = kappale(monta(8, nuotteja(4)));
    Rivitavoite::Sovitus s = Rivitavoite::sovita(kahdeksan, 5, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 5);
    // (unit 30.6, floored) …
    EXPECT_EQ(s.yksiköt, QList<double>(8, 30));
    // … but with a break after every fourth bar no window holds five: unchanged.
    const Kappale katkottu = kappale(katkoin(monta(8, nuotteja(4)), {3}));
    s = Rivitavoite::sovita(katkottu, 5, m, 680);
    EXPECT_EQ(s.tahtejaRivilla, 5);
    EXPECT_EQ(s.yksiköt, QList<double>(8, 34));
}
