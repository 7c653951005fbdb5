// The MIDI recorder on a device whose clock the test moves, with the shared
// keyboard's loans: clicks, count-in numbers, the bar being recorded, the
// automatic ends, the final quantisation and the returned loan.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuSoitin/soitin/nauhoitusmalli.h"
#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "valemidiyhteys.h"
#include "valetoistolaite.h"

#include <QVariant>
#include <gtest/gtest.h>

using Tila = Nauhoitusohjain::Tila;

namespace {

// The default tempo of 120 gives a quarter of 0.5 s and a 4/4 bar of 2 s, which the times in the
// tests rely on. The controller refers to the device and the keyboard, so it is declared after
// them and destroyed before them.
struct Nauhoitus {
    explicit Nauhoitus(Nauhoitusohjain::Asetukset asetukset = {.tempo = 120})
        : kosketin(std::make_unique<ValeMidiyhteys>(std::make_shared<ValeMidiyhteys::Tila>())),
          ohjain(laite, &kosketin, asetukset)
    {
        laite.isäntäero = 1000; // host times run 1000 s ahead of the device clock
    }
    // The device clock at `t` seconds after the first recorded bar begins.
    void hetkeen(double t)
    {
        // Both helpers count from the start of the take, which is known only once aloita() has
        // run. Moving the clock is not enough: the controller notices the new time in päivitä().
        laite.nyt = ohjain.nauhoite()->alku() + t;
        ohjain.päivitä();
    }
    // Hands the message straight to the keyboard, stamped in host time, hence the added 1000. The
    // device clock stays where it is, so a test can play a whole phrase first and then move the
    // time past it.
    void soita(const MidiViesti& viesti, double t) { kosketin.välitä(viesti, ohjain.nauhoite()->alku() + t + 1000); }

    Valetoistolaite laite;
    Midikosketin kosketin;
    Nauhoitusohjain ohjain;
};

// Gives start and number of up to `määrä` clicks from index `alusta`, fewer if the timeline runs
// out.
std::vector<std::pair<double, int>> naksut(const Aikajana& a, int alusta, int määrä)
{
    std::vector<std::pair<double, int>> tulos;
    for (int i = alusta; i < alusta + määrä && i < a.naksut.size(); ++i)
        tulos.emplace_back(a.naksut[i].alku, a.naksut[i].numero);
    return tulos;
}

} // namespace

TEST(Nauhoitusohjain, EsisyottoJaMetronomi)
{
    Nauhoitus n;
    n.ohjain.aloita();
    EXPECT_EQ(n.ohjain.tila(), Tila::esisyöttö);
    ASSERT_EQ(n.laite.soitot.size(), 1u);
    const Valetoistolaite::Soitto& s = n.laite.soitot[0];
    EXPECT_EQ(s.äänet, Toistoäänet::naksut);
    // Four count-in clicks, then four for each of the 128 bars a take can last.
    EXPECT_EQ(s.aikajana.naksut.size(), 4 + 512);
    EXPECT_EQ(naksut(s.aikajana, 0, 6),
              (std::vector<std::pair<double, int>>{{0, 1}, {0.5, 2}, {1.0, 3}, {1.5, 4}, {2.0, 1}, {2.5, 2}}));
    EXPECT_EQ(n.ohjain.nauhoite()->alku(), s.alku + 2.0);
    EXPECT_EQ(n.ohjain.esisyötönKesto(), 2.0);
    EXPECT_TRUE(n.ohjain.lainaus());
    EXPECT_EQ(n.kosketin.lainoja(), 1);

    // The count-in numbers: 1 before the clicks begin, 2 at 0.6 s.
    EXPECT_EQ(n.ohjain.laskuri(), 1);
    // The count-in clicks fall at 0, 0.5, 1.0 and 1.5 s, so 0.6 s is past the second and 0.01 s
    // before the first bar is past the fourth.
    n.hetkeen(-2.0 + 0.6);
    EXPECT_EQ(n.ohjain.laskuri(), 2);
    n.hetkeen(-0.01);
    EXPECT_EQ(n.ohjain.laskuri(), 4);
    EXPECT_FALSE(n.ohjain.nykyinenTahti());
    n.hetkeen(0);
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    EXPECT_FALSE(n.ohjain.laskuri());
    EXPECT_EQ(n.ohjain.nykyinenTahti(), 0);
    // The key is never released, which keeps the take open: with no note at all, two silent bars
    // would end it at 4.0 s, before the check at 4.1 s. There 4.1 / 2 falls in the third bar,
    // index 2.
    n.soita(MidiViesti::alas(60), 0.1);
    n.hetkeen(4.1);
    EXPECT_EQ(n.ohjain.nykyinenTahti(), 2);
}

TEST(Nauhoitusohjain, KuusiKahdeksasosaa)
{
    // In 6/8 the clicks fall on dotted quarters: 0.75 s each at 120 quarters a minute, two to a
    // bar of 1.5 s, and 2 × 128 = 256 after the count-in.
    Nauhoitus n({.tempo = 120, .tahtilaji = {6, 8}});
    n.ohjain.aloita();
    const Aikajana& a = n.laite.soitot[0].aikajana;
    EXPECT_EQ(n.ohjain.esisyötönKesto(), 1.5);
    EXPECT_EQ(naksut(a, 0, 4), (std::vector<std::pair<double, int>>{{0, 1}, {0.75, 2}, {1.5, 1}, {2.25, 2}}));
    EXPECT_EQ(a.naksut.size(), 2 + 256);
}

TEST(Nauhoitusohjain, IlmanEsisyottoaJaMetronomia)
{
    Nauhoitus n({.tempo = 120, .esisyöttö = false, .metronomi = false});
    n.laite.viive = 0.12;
    n.ohjain.aloita();
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    // The device is still given a timeline, though one with no clicks, because its scheduled start
    // is what the take is timed from.
    EXPECT_TRUE(n.laite.soitot[0].aikajana.naksut.isEmpty());
    EXPECT_EQ(n.ohjain.nauhoite()->alku(), n.laite.soitot[0].alku);
    EXPECT_EQ(n.ohjain.laskuri(), 1); // the device has not reached the start yet
    n.hetkeen(0.01);
    EXPECT_FALSE(n.ohjain.laskuri());
}

TEST(Nauhoitusohjain, HiljaisuusPaattaaJaLopputulosKvantisoidaan)
{
    Nauhoitus n;
    std::vector<int> alas;
    std::vector<int> ylös;
    n.ohjain.palaute = [&](int m) { alas.push_back(m); };
    n.ohjain.palautteenLoppu = [&](int m) { ylös.push_back(m); };
    n.ohjain.aloita();
    // The feedback callbacks run as each message arrives, without waiting for päivitä().
    n.soita(MidiViesti::alas(60), 0);
    n.soita(MidiViesti::ylös(60), 1.0);
    n.soita(MidiViesti::alas(64), 1.0);
    n.soita(MidiViesti::ylös(64), 2.0);
    EXPECT_EQ(alas, (std::vector<int>{60, 64}));
    EXPECT_EQ(ylös, (std::vector<int>{60, 64}));
    n.hetkeen(3.0);
    // Unfinished bars can be read while the take is still recording; the final result appears only
    // when it ends.
    ASSERT_FALSE(n.ohjain.keskeneräiset().isEmpty());
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    // Two silent bars (4 s) after the last release end the take.
    n.hetkeen(5.9);
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    n.hetkeen(6.0);
    EXPECT_EQ(n.ohjain.tila(), Tila::valmis);
    ASSERT_TRUE(n.ohjain.tulos());
    const QList<Tahti>& tahdit = n.ohjain.tulos()->tahdit;
    ASSERT_FALSE(tahdit.isEmpty());
    ASSERT_GE(tahdit[0].tapahtumat.size(), 2);
    ASSERT_TRUE(tahdit[0].tapahtumat[0].sävel());
    EXPECT_EQ(midi(*tahdit[0].tapahtumat[0].sävel()), 60);
    // The first note was held for 1.0 s, two quarters at this tempo, so it is written as a half
    // note.
    EXPECT_EQ(tahdit[0].tapahtumat[0].kesto(), Kesto::puoli);
    EXPECT_EQ(midi(*tahdit[0].tapahtumat[1].sävel()), 64);
    // The clicks stop, and the keyboard is returned.
    EXPECT_EQ(n.laite.pysäytyksiä, 1);
    EXPECT_FALSE(n.ohjain.lainaus());
    EXPECT_EQ(n.kosketin.lainoja(), 0);
    // Later messages and updates change nothing.
    n.soita(MidiViesti::alas(67), 7);
    n.hetkeen(7);
    EXPECT_EQ(alas.size(), 2u);
    // A finished controller does not start again: the device has still been asked to play only
    // once.
    n.ohjain.aloita();
    EXPECT_EQ(n.laite.soitot.size(), 1u);
}

TEST(Nauhoitusohjain, PidettyKosketinEiPaataMutta128TahtiaPaattaa)
{
    Nauhoitus n({.tempo = 120, .esisyöttö = false});
    n.ohjain.aloita();
    // The key stays down, so the silence never begins to count and only the length limit ends the
    // take: 128 bars of 2 s make 256 s. At 255.9 s the last bar, index 127, is still being
    // recorded.
    n.soita(MidiViesti::alas(60), 0.5);
    n.hetkeen(100);
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    n.hetkeen(255.9);
    EXPECT_EQ(n.ohjain.tila(), Tila::nauhoittaa);
    EXPECT_EQ(n.ohjain.nykyinenTahti(), 127);
    n.hetkeen(256);
    EXPECT_EQ(n.ohjain.tila(), Tila::valmis);
    EXPECT_TRUE(n.ohjain.tulos());
}

TEST(Nauhoitusohjain, ToinenToistoPaattaaKoskematta)
{
    Nauhoitus n;
    n.ohjain.aloita();
    // Another playback has taken the device. The next päivitä() ends the take with a result and
    // returns the keyboard, but must not stop the device, since that would silence the other
    // playback.
    n.laite.vieToisaalle();
    n.hetkeen(1);
    EXPECT_EQ(n.ohjain.tila(), Tila::valmis);
    EXPECT_EQ(n.laite.pysäytyksiä, 0);
    EXPECT_TRUE(n.ohjain.tulos());
    EXPECT_EQ(n.kosketin.lainoja(), 0);
}

TEST(Nauhoitusohjain, ValmiinaVainLainaPalautetaan)
{
    Nauhoitus n;
    // Before aloita() neither updating nor stopping changes the state, makes a result or touches
    // the device.
    n.ohjain.päivitä();
    n.ohjain.lopeta();
    EXPECT_EQ(n.ohjain.tila(), Tila::valmiina);
    EXPECT_FALSE(n.ohjain.tulos());
    EXPECT_TRUE(n.laite.soitot.empty());

    // Without a keyboard the take runs with no input and ends on silence with empty bars.
    Valetoistolaite laite;
    Nauhoitusohjain ilman(laite, nullptr, {.tempo = std::numeric_limits<double>::quiet_NaN()});
    // A tempo that is not a number is replaced by 100, so a quarter lasts 0.6 s and a 4/4 bar 2.4
    // s; two silent bars after the start end the take at 4.8 s.
    EXPECT_EQ(ilman.asetukset().tempo, 100);
    ilman.aloita();
    laite.nyt = ilman.nauhoite()->alku() + 2 * 2.4;
    ilman.päivitä();
    EXPECT_EQ(ilman.tila(), Tila::valmis);
    ASSERT_TRUE(ilman.tulos());
    EXPECT_TRUE(ilman.tulos()->tahdit.isEmpty());
}

TEST(Nauhoitusohjain, EsisyotonAikanaSoitetut)
{
    Nauhoitus n;
    n.ohjain.aloita();
    // The first note begins and ends within the count-in and does not reach the bars. The second
    // is pressed 0.1 s early but held into the first bar, so it becomes that bar's first event.
    n.soita(MidiViesti::alas(62), -1.5);
    n.soita(MidiViesti::ylös(62), -1.2);
    n.soita(MidiViesti::alas(60), -0.1);
    n.soita(MidiViesti::ylös(60), 0.9);
    n.hetkeen(1);
    n.ohjain.lopeta();
    ASSERT_TRUE(n.ohjain.tulos());
    const QList<Epävarmuus>& huomautukset = n.ohjain.tulos()->huomautukset;
    EXPECT_EQ(huomautukset.size(), 1);
    ASSERT_FALSE(n.ohjain.tulos()->tahdit.isEmpty());
    EXPECT_EQ(midi(*n.ohjain.tulos()->tahdit[0].tapahtumat[0].sävel()), 60);
}

TEST(NauhoitusMalli, OminaisuudetIlmoittavatMuutoksistaan)
{
    Nauhoitus n;
    NauhoitusMalli malli(n.ohjain);
    int laskureita = 0;
    int tahteja = 0;
    int tuloksia = 0;
    QObject::connect(&malli, &NauhoitusMalli::laskuriChanged, [&] { ++laskureita; });
    QObject::connect(&malli, &NauhoitusMalli::nykyinenTahtiChanged, [&] { ++tahteja; });
    QObject::connect(&malli, &NauhoitusMalli::tulosChanged, [&] { ++tuloksia; });
    n.ohjain.aloita();
    EXPECT_EQ(malli.property("laskuri").toInt(), 1);
    n.hetkeen(-1.4);
    n.hetkeen(-1.3); // the same count: no signal
    EXPECT_EQ(malli.property("laskuri").toInt(), 2);
    // One signal for the change to 1 at the start and one for the change to 2, which comes 0.6 s
    // into the count-in.
    EXPECT_EQ(laskureita, 2);
    // Nothing has been played, but 2.1 s is short of the 4 s of silence that would end the take.
    n.hetkeen(2.1);
    EXPECT_EQ(malli.property("nykyinenTahti").toInt(), 1);
    EXPECT_EQ(malli.property("tila").toInt(), int(Tila::nauhoittaa));
    n.ohjain.lopeta();
    EXPECT_TRUE(malli.property("valmis").toBool());
    EXPECT_EQ(tuloksia, 1);
    // The clock jumped from the count-in straight into the second bar, so the bar number changed
    // once, and ending the take adds no further signal.
    EXPECT_EQ(tahteja, 1);
}
