// A recorded take as bars: dropping, merging and rounding the melody, the
// clear and exact modes, the remarks, and the left hand's chords.

#include "aikajanatesti.h"

#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/tests/tuki/kieli.h"

#include <random>

using namespace aikajanatesti;
using namespace Rytmikvantisointi;

namespace {

// Flattens the remarks into plain strings that gtest can compare and print. On the way it checks
// that a remark from a recorded take names no bar and has validointi as its source. These are
// EXPECTs, so a mismatch is reported and the list is still built to the end.
std::vector<std::string> tekstit(const QList<Epävarmuus>& huomautukset)
{
    std::vector<std::string> tulos;
    for (const Epävarmuus& h : huomautukset) {
        EXPECT_FALSE(h.tahti);
        EXPECT_EQ(h.lähde, Epävarmuus::Lähde::validointi);
        tulos.push_back(h.viesti.toStdString());
    }
    return tulos;
}

// Builds the expected side of a remark comparison: viesti is matched against what ydinteksti
// returns, so the Huomautus constant has to take the same route first.
std::string teksti(const char* lähde)
{
    return ydinteksti(lähde).toStdString();
}

// Presses in the one-line octave: c1 = 60.
Kvantisoitu kvantisoi(const QList<Painallus>& p, Nauhoiteasetukset a = {})
{
    // Callers name only the settings they depend on. The others keep their defaults: 4/4, the
    // clear mode and no split point, so every key counts as melody.
    return nauhoite(p, a);
}

} // namespace

TEST(Kvantisointi, TyhjatSyotteet)
{
    // An empty kestot replaces a default that does hold lengths. With no length to write, even a
    // valid press yields neither a bar nor a remark.
    EXPECT_TRUE(kvantisoi({{0, 1, 60}}, {.kestot = {}}).tahdit.isEmpty());
    EXPECT_TRUE(kvantisoi({{0, 1, 60}}, {.kestot = {}}).huomautukset.isEmpty());
    // An empty take gives no bars at all, not one bar of rest.
    const Kvantisoitu tyhjä = kvantisoi({});
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
    EXPECT_TRUE(tyhjä.huomautukset.isEmpty());
}

TEST(Kvantisointi, AlaJaEsisyotto)
{
    // 36 and 95 are the lowest and highest keys kept; 35 and 96 lie one step outside. The dropped
    // 35 starts at 0, where the 64 from −0.5 also lands, yet no remark about simultaneous notes
    // follows.
    const Kvantisoitu k = kvantisoi({{0, 0.5, 35}, {0.5, 1, 36}, {1, 1.5, 95}, {1.5, 2, 96}, {-0.6, 0, 62},
                                     {-0.5, 0.5, 64}});
    // −0.5 belongs to the first bar and moves to 0; −0.6 was played in the count-in.
    // The clear mode lets the last note end on the beat.
    EXPECT_EQ(kuvaukset(k.tahdit), (Tekstit{"e8 c8 h4 r2"}));
    ASSERT_EQ(k.tahdit.at(0).tapahtumat.size(), 4);
    // The bar texts show note names without octaves, so the two limits of the range are confirmed
    // by key number.
    EXPECT_EQ(midi(*k.tahdit.at(0).tapahtumat.at(1).sävel()), 36);
    EXPECT_EQ(midi(*k.tahdit.at(0).tapahtumat.at(2).sävel()), 95);
    // Two presses fell outside the range but the remark comes once. The count-in remark stands
    // first although the key 35 comes earlier in the input, so the order here is not that of the
    // presses.
    EXPECT_EQ(tekstit(k.huomautukset),
              (std::vector<std::string>{teksti(Huomautus::esisyötönAikana), teksti(Huomautus::alanUlkopuolella)}));
}

TEST(Kvantisointi, YhtaAikaaJaPyoristys)
{
    // Within the window the higher note stays, the remark once for two clusters.
    const Kvantisoitu k = kvantisoi({{1, 2, 60}, {1.02, 2, 64}, {3, 4, 67}, {3.05, 4, 62}},
                                    {.tila = Pyöristys::tarkka, .samanaikaisuus = 0.08});
    EXPECT_EQ(kuvaukset(k.tahdit), (Tekstit{"r4 e4 r4 g4"}));
    EXPECT_EQ(tekstit(k.huomautukset), (std::vector<std::string>{teksti(Huomautus::yhtäAikaa)}));

    // 0.74 → 0.5 and 0.75 → 1.0; 0.1 and 0.2 → 0 and one step later.
    const Kvantisoitu a = kvantisoi({{0.74, 0.75, 60}, {0.75, 2, 62}}, {.tila = Pyöristys::tarkka});
    // Starts and ends use the same eighth grid, with halves rounded up. The first press, only 0.01
    // long, becomes 0.5 to 1.0, a full eighth, and meets the next note at 1.0.
    EXPECT_EQ(kuvaukset(a.tahdit), (Tekstit{"r8 c8 d4 r2"}));
    const Kvantisoitu b = kvantisoi({{0.1, 0.2, 60}, {0.2, 1, 62}}, {.tila = Pyöristys::tarkka});
    // Both starts round to 0, so the second moves to 0.5. Its end stays at 1, which leaves it an
    // eighth rather than a quarter.
    EXPECT_EQ(kuvaukset(b.tahdit), (Tekstit{"c8 d8 r2."}));
    // In a minor key the leading tone is raised: g minor, MIDI 66 f♯ and 70 h♭.
    const Kvantisoitu molli = kvantisoi({{0, 1, 66}, {1, 2, 70}},
                                        {.sävellaji = {Sävelnimi::g, std::nullopt, Sävellaji::Laatu::molli}});
    // Fatal on purpose: the lines below index bar 0, which QList::at does not allow on an empty
    // list.
    ASSERT_EQ(molli.tahdit.size(), 1);
    EXPECT_EQ(molli.tahdit.at(0).tapahtumat.at(0).sävel()->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(molli.tahdit.at(0).tapahtumat.at(0).sävel()->sävelnimi, Sävelnimi::f);
    EXPECT_EQ(molli.tahdit.at(0).tapahtumat.at(1).sävel()->etumerkki, Etumerkki::alennus);
    EXPECT_EQ(molli.tahdit.at(0).tapahtumat.at(1).sävel()->sävelnimi, Sävelnimi::h);
}

TEST(Kvantisointi, SelkeaJaTarkka)
{
    // Pairs of rows give the same presses to both modes. For a press from 0 to 2.5, exact keeps
    // 2.5 and needs two tied symbols, c2 c8, while clear stretches the end to 3 and writes c2.
    // alone. Gaps are judged against the beat of the time signature: in 6/8 a beat is 1.5, so a
    // gap of 1 closes and one of 1.5 stays a rest.
    struct Tapaus {
        const char* nimi;
        Tahtilaji tahtilaji;
        Pyöristys tila;
        QList<Painallus> painallukset;
        Tekstit tahdit;
        // An empty list is a real expectation: a remark that appears where none is due fails the
        // row too.
        std::vector<const char*> huomautukset;
    } tapaukset[] = {
        {"clear closes short gaps", {4, 4}, Pyöristys::selkeä, {{0, 1, 60}, {1.5, 2, 62}, {2, 2.5, 64}},
         {"c4. d8 e4 r4"}, {}},
        {"exact keeps them", {4, 4}, Pyöristys::tarkka, {{0, 1, 60}, {1.5, 2, 62}, {2, 2.5, 64}},
         {"c4 r8 d8 e8 r4."}, {}},
        {"6/8 gap of 1 closed", {6, 8}, Pyöristys::selkeä, {{0, 0.5, 60}, {1.5, 3, 62}}, {"c4. d4."}, {}},
        {"6/8 gap of 1.5 kept", {6, 8}, Pyöristys::selkeä, {{0, 1.5, 60}, {3, 4.5, 62}}, {"c4. r4.", "d4. r4."}, {}},
        {"exact over the bar line", {4, 4}, Pyöristys::tarkka, {{3.5, 4.5, 60}}, {"r2. r8 c8", "c8 r2. r8"},
         {Huomautus::tahdinYli}},
        {"exact, no single symbol", {4, 4}, Pyöristys::tarkka, {{0, 2.5, 60}}, {"c2 c8 r4."},
         {Huomautus::eiYhtenäSymbolina}},
        {"clear moves the end to the beat", {4, 4}, Pyöristys::selkeä, {{3.5, 4.5, 60}}, {"r2. r8 c8", "c4 r2."},
         {Huomautus::tahdinYli}},
        {"clear makes the length allowed", {4, 4}, Pyöristys::selkeä, {{0, 2.5, 60}}, {"c2. r4"}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kvantisoitu k = kvantisoi(t.painallukset, {.tahtilaji = t.tahtilaji, .tila = t.tila});
        EXPECT_EQ(kuvaukset(k.tahdit), t.tahdit);
        std::vector<std::string> odotetut;
        for (const char* h : t.huomautukset)
            odotetut.push_back(teksti(h));
        EXPECT_EQ(tekstit(k.huomautukset), odotetut);
    }
}

TEST(Kvantisointi, Sointupaikat)
{
    // Places are counted in quarter notes from the start of the bar, whatever the lower number:
    // half of 12/8 is 3, half of 2/2 is 2. 6/8 has a single place although it has two beats.
    const std::pair<Tahtilaji, QList<double>> tapaukset[] = {
        {{4, 4}, {0, 2}}, {{2, 4}, {0, 1}}, {{2, 2}, {0, 2}}, {{6, 4}, {0, 3}}, {{12, 8}, {0, 3}},
        {{3, 4}, {0}},    {{5, 4}, {0}},    {{3, 8}, {0}},    {{9, 8}, {0}},    {{6, 8}, {0}},
    };
    for (const auto& [tahtilaji, paikat] : tapaukset) {
        SCOPED_TRACE(tahtilaji.nimi().toStdString());
        EXPECT_EQ(sointupaikat(tahtilaji), paikat);
    }
}

namespace {

// The chords of each bar as "bar:beat:name".
std::vector<std::string> soinnutTahdeittain(const QMap<int, QList<Tahdinsointu>>& tahdeittain)
{
    std::vector<std::string> tulos;
    // QMap iterates in key order, so the bars come out ascending, and a bar with an empty list
    // adds nothing. QString::number writes a whole beat without decimals, hence "0:2:F".
    for (auto i = tahdeittain.cbegin(); i != tahdeittain.cend(); ++i)
        for (const Tahdinsointu& s : i.value())
            tulos.push_back(std::to_string(i.key()) + ":" + QString::number(s.isku).toStdString() + ":"
                            + s.sointu.nimi.toStdString());
    return tulos;
}

} // namespace

TEST(Kvantisointi, VasemmanKadenSoinnut)
{
    // When two chords claim one place, the one sounding longer there wins, and the loser leaves a
    // remark. In the row with G, C sounds 0.5 and G 3.5. In the row struck at 1.4, F counts only
    // up to the next place at 2, so its 0.6 loses to 1.4 although it is held until 4. A repeated
    // chord is dropped inside a bar without a remark, but written again at the start of the next
    // bar.
    struct Tapaus {
        const char* nimi;
        QList<Painallus> painallukset;
        std::vector<std::string> soinnut;
        std::vector<const char*> huomautukset;
    } tapaukset[] = {
        {"one key", {{0, 1, 48}}, {}, {Huomautus::yksittäiset}},
        {"one pitch class", {{0, 1, 48}, {0, 1, 36}}, {}, {Huomautus::yksittäiset}},
        {"a triad held through the bar", {{0, 4, 48}, {0, 4, 52}, {0, 4, 55}}, {"0:0:C"}, {}},
        {"two keys never recognised", {{0, 4, 48}, {0, 4, 49}}, {"0:0:C?"}, {Huomautus::tunnistamaton}},
        {"the longer chord stays",
         {{0, 0.5, 48}, {0, 0.5, 52}, {0, 0.5, 55}, {0.5, 4, 43}, {0.5, 4, 47}, {0.5, 4, 50}},
         {"0:0:G"},
         {Huomautus::samaanKohtaan}},
        {"struck at 1.6 goes to beat 2",
         {{0, 1.6, 48}, {0, 1.6, 52}, {0, 1.6, 55}, {1.6, 4, 53}, {1.6, 4, 57}, {1.6, 4, 60}},
         {"0:0:C", "0:2:F"},
         {}},
        {"struck at 1.4 stays on beat 0",
         {{0, 1.4, 48}, {0, 1.4, 52}, {0, 1.4, 55}, {1.4, 4, 53}, {1.4, 4, 57}, {1.4, 4, 60}},
         {"0:0:C"}, // C sounds 1.4 there, F only 0.6
         {Huomautus::samaanKohtaan}},
        {"a repeat at half bar is left out",
         {{0, 2, 48}, {0, 2, 52}, {0, 2, 55}, {2, 4, 48}, {2, 4, 52}, {2, 4, 55}, {4, 6, 48}, {4, 6, 52}, {4, 6, 55}},
         {"0:0:C", "1:0:C"},
         {}},
        {"in the count-in", {{-2, -1, 48}, {-2, -1, 52}}, {}, {Huomautus::esisyötönAikana}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Soinnut s = soinnut(t.painallukset, {4, 4}, 0.5);
        EXPECT_EQ(soinnutTahdeittain(s.tahdeittain), t.soinnut);
        // Compared as texts: the same literal may sit at another address in
        // another translation unit (always so under AddressSanitizer).
        EXPECT_EQ(std::vector<std::string>(s.huomautukset.cbegin(), s.huomautukset.cend()),
                  std::vector<std::string>(t.huomautukset.cbegin(), t.huomautukset.cend()));
    }
}

TEST(Kvantisointi, SoinnutRyhmittain)
{
    // A key added while the others are held joins the chord; releasing one
    // and pressing another starts a chord of the held keys and the new one.
    const Soinnut lisätty = soinnut({{0, 4, 48}, {0, 4, 52}, {0.5, 4, 55}}, {4, 4}, 0.5);
    EXPECT_EQ(soinnutTahdeittain(lisätty.tahdeittain), (std::vector<std::string>{"0:0:C"}));
    // Releasing 48 at 2 starts nothing by itself, though 2 is a chord place. Only the press of 47
    // at 4 does, and with the held 52 and 55 it gives Em in bar 1.
    const Soinnut vaihdettu = soinnut({{0, 2, 48}, {0, 8, 52}, {0, 8, 55}, {4, 8, 47}}, {4, 4}, 0.5);
    EXPECT_EQ(soinnutTahdeittain(vaihdettu.tahdeittain), (std::vector<std::string>{"0:0:C", "1:0:Em"}));
}

TEST(Kvantisointi, JaettuNauhoite)
{
    // Melody in bars 0 and 1, a chord in bar 4: bars 2 to 4 are whole rests.
    const Kvantisoitu k = kvantisoi({{0, 4, 72}, {4, 8, 74}, {16, 20, 48}, {16, 20, 52}, {16, 20, 55}},
                                    {.jakopiste = 60});
    // The chord at 16 falls in bar 4 and so sets the length of the song. The melody is filled with
    // whole rests up to and including that bar.
    EXPECT_EQ(kuvaukset(k.tahdit), (Tekstit{"c1", "d1", "r1", "r1", "r1"}));
    EXPECT_EQ(muokkaustesti::nimet(k.tahdit.at(4).soinnut), (Tekstit{"C"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(k.tahdit.at(i).soinnut.isEmpty());
    EXPECT_TRUE(k.huomautukset.isEmpty());
    // Without a split point the same keys are all melody.
    const Kvantisoitu kaikki = kvantisoi({{0, 4, 48}, {0, 4, 72}}, {.samanaikaisuus = 0.08});
    // 48 and 72 start together, and the higher one stays, as in any melody cluster.
    EXPECT_EQ(kuvaukset(kaikki.tahdit), (Tekstit{"c1"}));
    EXPECT_EQ(midi(*kaikki.tahdit.at(0).tapahtumat.at(0).sävel()), 72);
}

TEST(Kvantisointi, HuomautustenKaannokset)
{
    // Must come before the lookups below, which are expected in English.
    Kielivalinta englanti(QStringLiteral("en"));
    for (const char* lähde :
         {Huomautus::alanUlkopuolella, Huomautus::esisyötönAikana, Huomautus::yhtäAikaa, Huomautus::tahdinYli,
          Huomautus::eiYhtenäSymbolina, Huomautus::yksittäiset, Huomautus::tunnistamaton, Huomautus::samaanKohtaan,
          Huomautus::eiLuku, Huomautus::liianPitkä, Huomautus::liikaa}) {
        SCOPED_TRACE(lähde);
        // A text that comes back equal to its source counts as untranslated, so a new Huomautus
        // constant belongs in this list.
        EXPECT_NE(ydinteksti(lähde), QString::fromUtf8(lähde));
    }
    EXPECT_EQ(raakaArvosta<Pyöristys>(u"selkeä"), Pyöristys::selkeä);
    EXPECT_EQ(raakaArvosta<Pyöristys>(u"tarkka"), Pyöristys::tarkka);
    // The raw value must match to the letter: without the dots on the ä there is no result, not a
    // fallback mode.
    EXPECT_EQ(raakaArvosta<Pyöristys>(u"selkea"), std::nullopt);
}

TEST(Kvantisointi, SatunnaisetOtotTaydentavatTahtinsa)
{
    // Whatever is played, every written bar is exactly full, and every chord
    // stands on a chord place of an existing bar.
    std::mt19937 satunnainen(2026);
    // The ranges overshoot on purpose. Starts reach back past −0.5 into the count-in, and the keys
    // go beyond 36 and 95 at both ends.
    std::uniform_real_distribution<double> alku(-3, 40);
    std::uniform_real_distribution<double> pituus(0, 3);
    std::uniform_int_distribution<int> sävel(30, 100);
    const Tahtilaji tahtilajit[] = {{4, 4}, {3, 4}, {6, 8}, {5, 8}, {2, 2}};
    for (int kierros = 0; kierros < 200; ++kierros) {
        SCOPED_TRACE(kierros);
        // The remainders by 5, 2 and 3 have no common factor, so every 30 rounds each time
        // signature meets both modes, with and without a split point.
        const Tahtilaji tahtilaji = tahtilajit[kierros % 5];
        QList<Painallus> painallukset;
        for (int i = 0; i < 40; ++i) {
            const double a = alku(satunnainen);
            painallukset.append({a, a + pituus(satunnainen), sävel(satunnainen)});
        }
        const Kvantisoitu k = kvantisoi(painallukset, {.tahtilaji = tahtilaji,
                                                       .tila = kierros % 2 ? Pyöristys::selkeä : Pyöristys::tarkka,
                                                       .samanaikaisuus = 0.08,
                                                       .jakopiste = kierros % 3 ? std::optional<int>(55) : std::nullopt});
        const QList<double> paikat = sointupaikat(tahtilaji);
        for (const Tahti& t : k.tahdit) {
            // A bar's length is a sum of fractions, so it gets a tolerance. The chord beat below
            // is compared exactly and must equal one of the values from sointupaikat.
            EXPECT_NEAR(t.kesto(), tahtilaji.kesto(), 1e-9);
            for (const Tahdinsointu& s : t.soinnut)
                EXPECT_TRUE(paikat.contains(s.isku));
        }
    }
}
