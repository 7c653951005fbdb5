// The performance controller on a device whose clock the test moves: play,
// pause (also during the count-in), the end, jumps, tempo changes with the
// position mapped, track switches, sounds, takeovers and practice.

#include "SarvuSoitin/soitin/esitysmalli.h"
#include "SarvuSoitin/soitin/esitysohjain.h"
#include "SarvuSoitin/soitin/porttieteneminen.h"
#include "SarvuYdin/tests/aikajana/aikajanatesti.h"
#include "valetoistolaite.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <cmath>
#include <limits>

using namespace aikajanatesti;
using Tila = Esitysohjain::Tila;
using Arvio = Odotustarkistin::Arvio;

namespace {

// Songs in 4/4 of `tahteja` bars of quarter notes c d e f, with chords.
Kappale laulu(int tahteja)
{
    // At tempo 60 a quarter lasts one second, so bar n starts at 4n seconds.
    Kappale k = kappale(Tekstit(size_t(tahteja), "c4 d4 e4 f4"));
    // One chord per bar, so a chord's index equals that of its bar.
    for (Tahti& t : k.tahdit)
        t.soinnut = {sointu(0, "C")};
    return k;
}

Soivat soivat(std::initializer_list<std::pair<int, double>> sävelet)
{
    Soivat s;
    // A note given twice keeps the last strength.
    for (const auto& [m, v] : sävelet)
        s.sävelet[m] = v;
    return s;
}

// A controller on the fake device; at the default tempo of 60, beats and seconds are the same
// number. The device is declared before the controller that uses it and is therefore destroyed
// after it.
struct Esitys {
    explicit Esitys(const Kappale& k, int alkutahti = 0, double tempo = 60)
    {
        laite.viive = 0;
        ohjain = std::make_unique<Esitysohjain>(k, alkutahti, std::make_unique<Kelloeteneminen>(laite),
                                                Pallorytmi::Seurattava::sävelet, tempo);
    }
    // Moves the clock to `t` seconds after the last playback's start and updates.
    void kohtaan(double t)
    {
        // Needs an earlier playback, since back() is undefined on an empty list. When the
        // controller restarts the sound, `t` counts from the restart.
        laite.nyt = laite.soitot.back().alku + t;
        ohjain->päivitä();
    }
    // Practises the melody at the strict level on the same device, so kohtaan() keeps moving the
    // clock that practice follows.
    void harjoittele(Syötteenominaisuudet ominaisuudet = Syötteenominaisuudet::oletus)
    {
        ohjain->aloitaHarjoittelu({.odotettava = Odotettava::melodia, .taso = Vaatimustaso::tarkka,
                                   .jakopiste = 60, .soitin = &laite, .ominaisuudet = ominaisuudet});
    }

    Valetoistolaite laite;
    std::unique_ptr<Esitysohjain> ohjain;
};

} // namespace

// A bar of rest still gives the timeline one place. A song without bars gives nothing to play:
// soita() leaves the state at `valmis` and the device without a playback.
TEST(Esitysohjain, TyhjaaEiSoiteta)
{
    Esitys e(kappale({"r1"}));
    EXPECT_TRUE(e.ohjain->aikajana().paikat.size() == 1);
    Esitys tyhjä(Kappale{});
    tyhjä.ohjain->soita();
    EXPECT_EQ(tyhjä.ohjain->tila(), Tila::valmis);
    EXPECT_TRUE(tyhjä.laite.soitot.empty());
}

// Bar 5 starts at 5 * 4 = 20 s, and positions are counted from the start of the song, not from the
// start bar.
TEST(Esitysohjain, AlkutahtiLoppuJaAlusta)
{
    Esitys e(laulu(8), 5);
    Esitysohjain& o = *e.ohjain;
    EXPECT_EQ(o.kohta(), 20);
    EXPECT_EQ(o.näyttöhetki(), 20);
    EXPECT_EQ(o.tahti(), 5);
    EXPECT_EQ(o.pallo(), (Pallorytmi::Pallo{20, 20, 0}));
    o.asetaEsisyöttö(false);
    o.soita();
    EXPECT_EQ(o.tila(), Tila::soi);
    e.kohtaan(1.5);
    EXPECT_EQ(o.näyttöhetki(), 21.5);
    EXPECT_EQ(o.soiva(), (Aikajana::Paikka{5, 1, 21, 1}));
    EXPECT_EQ(o.isku(), (Aikajana::Iskukohta{5, 1}));
    EXPECT_EQ(o.sointu(), 5);

    // The end brings the position back to the start bar.
    e.kohtaan(12);
    // Bars 5 to 7 last 12 s, so the clock is exactly at the end, 32 s.
    EXPECT_EQ(o.tila(), Tila::päättynyt);
    EXPECT_EQ(o.kohta(), 20);
    EXPECT_EQ(e.laite.pysäytyksiä, 1);
    EXPECT_FALSE(o.soiva());

    // A jump after the end: the next start begins there.
    o.siirry(2);
    EXPECT_EQ(o.tila(), Tila::päättynyt);
    EXPECT_EQ(o.kohta(), 8);
    o.soita();
    EXPECT_EQ(o.aloituskohta(), 8);
    EXPECT_EQ(o.tila(), Tila::soi);

    o.pysäytä();
    // alusta() goes to the beginning of the song, not back to start bar 5.
    o.alusta();
    EXPECT_EQ(o.tila(), Tila::valmis);
    EXPECT_EQ(o.kohta(), 0);

    // Running, alusta() starts again from the very beginning.
    o.soita();
    e.kohtaan(3);
    o.alusta();
    EXPECT_EQ(o.tila(), Tila::soi);
    EXPECT_EQ(o.aloituskohta(), 0);
}

// Four count-in beats come before the start at bar 2, which is 8 s. While they run, the shown time
// stands at 8, no note or beat is reported, and the counter goes from 1 to 4: at 2.5 s it is 3.
TEST(Esitysohjain, EsisyotonLaskuriJaTauko)
{
    Esitys e(laulu(4), 2);
    Esitysohjain& o = *e.ohjain;
    o.soita();
    EXPECT_EQ(o.tila(), Tila::esisyöttö);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        e.kohtaan(i + 0.5);
        EXPECT_EQ(o.tila(), Tila::esisyöttö);
        EXPECT_EQ(o.laskuri(), i + 1);
        EXPECT_EQ(o.näyttöhetki(), 8);
        EXPECT_FALSE(o.soiva());
        EXPECT_FALSE(o.isku());
    }
    e.kohtaan(4);
    EXPECT_EQ(o.tila(), Tila::soi);
    EXPECT_FALSE(o.laskuri());
    EXPECT_EQ(o.soiva(), (Aikajana::Paikka{2, 0, 8, 1}));

    // A pause during the count-in goes back to the start position.
    o.pysäytä();
    o.siirry(1);
    o.soita();
    e.kohtaan(2);
    // Two of the four count-in seconds have passed, but no music has, so the pause lands on 4, the
    // start of bar 1.
    o.pysäytä();
    EXPECT_EQ(o.tila(), Tila::tauolla);
    EXPECT_EQ(o.kohta(), 4);
    EXPECT_FALSE(o.laskuri());
    // And resumes from there.
    o.asetaEsisyöttö(false);
    o.soita();
    EXPECT_EQ(o.aloituskohta(), 4);
}

// A tempo change keeps the place in the music, not the second: 30 s at tempo 100 is beat 50, which
// at 150 comes at 50 * 0.4 = 20 s. The comparisons allow 1e-9 because beats of 0.6 s and 0.4 s are
// not exact in binary.
TEST(Esitysohjain, TempoKuvaaKohdan)
{
    Esitys e(laulu(20), 0, 100);
    Esitysohjain& o = *e.ohjain;
    o.asetaEsisyöttö(false);
    o.soita();
    e.kohtaan(30);
    o.asetaTempo(150);
    EXPECT_EQ(o.tempo(), 150);
    EXPECT_EQ(o.tila(), Tila::soi);
    EXPECT_NEAR(o.aloituskohta(), 20, 1e-9);
    // The new tempo restarts the sound in the middle of the song, and that restart must not count
    // in.
    EXPECT_TRUE(e.laite.soitot.back().aikajana.naksut.isEmpty());
    EXPECT_NEAR(o.näyttöhetki(), 20, 1e-9);

    // During a count-in the count-in starts over from the mapped start.
    o.pysäytä();
    o.asetaEsisyöttö(true);
    o.soita();
    // At tempo 150 the four count-in beats take 1.6 s, so this is still within them.
    e.kohtaan(0.5);
    EXPECT_EQ(o.tila(), Tila::esisyöttö);
    const double alku = o.aloituskohta();
    o.asetaTempo(75);
    EXPECT_EQ(o.tila(), Tila::esisyöttö);
    // Half the tempo doubles the time of every beat: the start moves from 20 s to 40 s.
    EXPECT_NEAR(o.aloituskohta(), alku * 2, 1e-9);
    EXPECT_EQ(e.laite.soitot.back().aikajana.naksut.size(), 4);

    struct Tapaus {
        double pyyntö;
        double tempo;
    };
    // Requests are limited to the range 40 to 200; NaN, which has no nearest limit, becomes 100.
    for (const Tapaus& c : {Tapaus{250, 200}, Tapaus{std::numeric_limits<double>::quiet_NaN(), 100},
                            Tapaus{10, 40}}) {
        SCOPED_TRACE(c.pyyntö);
        o.asetaTempo(c.pyyntö);
        EXPECT_EQ(o.tempo(), c.tempo);
    }
    const size_t soittoja = e.laite.soitot.size();
    // The last case has already left the tempo at 40, so asking for it again must not restart the
    // sound.
    o.asetaTempo(40);
    EXPECT_EQ(e.laite.soitot.size(), soittoja);
}

// A jump while running restarts the sound at the new bar without a count-in, although the count-in
// is switched on.
TEST(Esitysohjain, SiirtyminenEiLaskeSisaan)
{
    Esitys e(laulu(4));
    Esitysohjain& o = *e.ohjain;
    o.soita();
    // Four seconds of count-in and one of song have passed.
    e.kohtaan(5);
    o.siirry(3);
    EXPECT_EQ(o.tila(), Tila::soi);
    EXPECT_EQ(o.kohta(), 12);
    EXPECT_TRUE(e.laite.soitot.back().aikajana.naksut.isEmpty());
    const size_t soittoja = e.laite.soitot.size();
    // The song has bars 0 to 3; a jump outside them neither moves the position nor restarts the
    // sound.
    o.siirry(9);
    o.siirry(-1);
    EXPECT_EQ(e.laite.soitot.size(), soittoja);
    EXPECT_EQ(o.kohta(), 12);
}

// The followed track supplies the ball's targets and the practice gates. Four bars of four
// quarters give 16 targets; the second track's two halves a bar give 8.
TEST(Esitysohjain, RaidanVaihto)
{
    Kappale k = laulu(4);
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), {}, {}}, {QStringLiteral("Basso"), {}, {}}};
    for (Tahti& t : k.tahdit)
        t.lisäraidat = QList<QList<Tapahtuma>>{muokkaustesti::tapahtumat("g2 g2")};
    Esitys e(k);
    Esitysohjain& o = *e.ohjain;
    // Track 0 is followed already and track 2 does not exist, so neither call changes the track.
    o.vaihdaRaita(0);
    o.vaihdaRaita(2);
    EXPECT_EQ(o.raita(), 0);
    EXPECT_EQ(o.pallorytmi().kohteet.size(), 16);

    o.asetaEsisyöttö(false);
    o.soita();
    e.kohtaan(5);
    o.vaihdaRaita(1);
    // A switch while running pauses at the same second instead of playing on.
    EXPECT_EQ(o.tila(), Tila::tauolla);
    EXPECT_EQ(o.kohta(), 5);
    EXPECT_EQ(o.raita(), 1);
    EXPECT_EQ(o.pallorytmi().kohteet.size(), 8);
    // The controller's song now carries the chosen track's two notes where the melody's four were.
    EXPECT_EQ(o.kappale().tahdit[0].tapahtumat.size(), 2);

    // In practice the gates come from the track now followed: g, not c.
    Esitys harjoitus(k);
    harjoitus.harjoittele();
    harjoitus.ohjain->vaihdaRaita(1);
    harjoitus.ohjain->asetaEsisyöttö(false);
    harjoitus.ohjain->soita();
    EXPECT_EQ(harjoitus.ohjain->vastaanota(soivat({{60, 1}}), QStringLiteral("midi")), Arvio::väärin);
    EXPECT_EQ(harjoitus.ohjain->vastaanota(soivat({{67, 1}}), QStringLiteral("midi")), Arvio::oikein);
}

// Sounds chosen while stopped wait for the next start; chosen while running, they restart the
// playback from the current position.
TEST(Esitysohjain, AanetJaKeskeytys)
{
    Esitys e(laulu(4));
    Esitysohjain& o = *e.ohjain;
    o.asetaEsisyöttö(false);
    const size_t soittoja = e.laite.soitot.size();
    o.asetaÄänet(Toistoäänet::sävelet);
    EXPECT_EQ(o.äänet(), Toistoäänet::sävelet);
    EXPECT_EQ(e.laite.soitot.size(), soittoja);
    o.soita();
    EXPECT_EQ(e.laite.soitot.back().äänet, Toistoäänet::sävelet);
    e.kohtaan(3);
    o.asetaÄänet(Toistoäänet::kaikki);
    EXPECT_EQ(o.aloituskohta(), 3);
    EXPECT_EQ(e.laite.soitot.back().äänet, Toistoäänet::kaikki);

    // Another playback takes over: paused where the performance was.
    e.kohtaan(2);
    // The clock counts from the restart at 3, so the performance stands at 5 here.
    e.laite.vieToisaalle();
    // The takeover is noticed only at the next update, a second later, hence the pause at 3 + 2 +
    // 1 = 6.
    e.laite.nyt += 1;
    o.päivitä();
    EXPECT_EQ(o.tila(), Tila::tauolla);
    EXPECT_EQ(o.kohta(), 6);
    o.soita();
    EXPECT_EQ(o.aloituskohta(), 6);
}

TEST(Esitysohjain, MuuttumatonKuvaEiIlmoita)
{
    Esitys e(laulu(4));
    Esitysohjain& o = *e.ohjain;
    std::vector<Esitysohjain::Ominaisuus> muutokset;
    o.muuttui = [&](Esitysohjain::Ominaisuus m) { muutokset.push_back(m); };
    o.päivitä();
    EXPECT_TRUE(muutokset.empty());
    o.asetaEsisyöttö(false);
    o.soita();
    e.kohtaan(0.5);
    // Drops what the start and the move to 0.5 reported; the next update sees the same clock and
    // must add nothing.
    muutokset.clear();
    o.päivitä();
    EXPECT_TRUE(muutokset.empty());
    e.kohtaan(1.0);
    // The second note begins at 1.0. Other properties may change at the same moment, so the test
    // looks for `soiva` among them.
    EXPECT_NE(std::find(muutokset.begin(), muutokset.end(), Esitysohjain::Ominaisuus::soiva), muutokset.end());
}

// A report replaces the earlier set of the same input only, and the sets of both inputs are judged
// together. The wrong presses, the hint and the strengths below depend on that.
TEST(Esitysohjain, HarjoittelunVihjeJaSyotteet)
{
    Esitys e(laulu(2));
    Esitysohjain& o = *e.ohjain;
    EXPECT_EQ(o.vastaanota(soivat({{62, 1}}), QStringLiteral("midi")), std::nullopt);
    e.harjoittele();
    EXPECT_TRUE(o.harjoitellaan());
    EXPECT_EQ(o.tila(), Tila::valmis);
    o.asetaEsisyöttö(false);
    o.soita();
    // The held note from before practice counts with the others.
    EXPECT_EQ(o.vastaanota(soivat({}), QStringLiteral("midi")), std::nullopt);
    e.kohtaan(3);
    // The clock has run 3 s, but the gate at 0 still waits for c and holds the position.
    EXPECT_EQ(o.näyttöhetki(), 0);
    EXPECT_EQ(o.vastaanota(soivat({{61, 1}}), QStringLiteral("midi")), Arvio::väärin);
    // 61 was judged before and is still held; the new key 62 makes this the second wrong press.
    EXPECT_EQ(o.vastaanota(soivat({{61, 1}, {62, 1}}), QStringLiteral("midi")), Arvio::väärin);
    EXPECT_FALSE(o.vihje());
    // The third wrong press, counted over both inputs, brings the hint.
    EXPECT_EQ(o.vastaanota(soivat({{63, 1}}), QStringLiteral("kosketus")), Arvio::väärin);
    EXPECT_TRUE(o.vihje());
    EXPECT_EQ(o.vastaanota(soivat({}), QStringLiteral("kosketus")), std::nullopt);
    // The MIDI input still holds 61 and 62, but keys already judged do not spoil the right one.
    EXPECT_EQ(o.vastaanota(soivat({{60, 1}}), QStringLiteral("kosketus")), Arvio::oikein);
    EXPECT_FALSE(o.vihje());

    // One note on both inputs counts once, with the larger strength.
    EXPECT_EQ(o.vastaanota(soivat({}), QStringLiteral("kosketus")), std::nullopt);
    EXPECT_EQ(o.vastaanota(soivat({}), QStringLiteral("midi")), std::nullopt);
    EXPECT_EQ(o.vastaanota(soivat({{62, 0.4}}), QStringLiteral("midi")), std::nullopt);
    // The gate now asks for d. The strength 0.4 is under the threshold of 0.5, and 0.9 is over it.
    EXPECT_EQ(o.vastaanota(soivat({{62, 0.9}}), QStringLiteral("kosketus")), Arvio::oikein);

    // Practice off: the clock again, paused where it was.
    o.lopetaHarjoittelu(e.laite);
    EXPECT_FALSE(o.harjoitellaan());
    EXPECT_EQ(o.tila(), Tila::tauolla);
    EXPECT_EQ(o.vastaanota(soivat({{64, 1}}), QStringLiteral("midi")), std::nullopt);
}

TEST(Esitysohjain, PidettySavelArvioidaanKunSeVakiintuu)
{
    Esitys e(laulu(2));
    Esitysohjain& o = *e.ohjain;
    Syötteenominaisuudet hidas = Syötteenominaisuudet::oletus;
    hidas.vakausaika = 0.1;
    e.harjoittele(hidas);
    o.asetaEsisyöttö(false);
    o.soita();
    e.kohtaan(0.5);
    EXPECT_EQ(o.vastaanota(soivat({{60, 1}}), QStringLiteral("midi")), std::nullopt);
    e.kohtaan(0.55);
    EXPECT_EQ(o.näyttöhetki(), 0);
    // Nothing changes on the keyboard; the frame tick judges the note once it is stable.
    e.kohtaan(0.6);
    e.kohtaan(0.7);
    // The note was heard at 0.5 and became stable at 0.6, where the gate opened, so 0.1 s has
    // passed since. Had it been judged only at 0.7, the position would still be 0.
    EXPECT_NEAR(o.näyttöhetki(), 0.1, 1e-9);
    const auto* portit = dynamic_cast<const Porttieteneminen*>(&o.lähde());
    ASSERT_TRUE(portit);
    EXPECT_EQ(portit->seuraava(), 1);
}

TEST(EsitysMalli, OminaisuudetIlmoittavatMuutoksistaan)
{
    Esitys e(laulu(4), 1);
    EsitysMalli malli(*e.ohjain);
    EXPECT_EQ(malli.property("tahti").toInt(), 1);
    // Before a start the controller has no counter, which the property shows as 0.
    EXPECT_EQ(malli.property("laskuri").toInt(), 0);
    int tiloja = 0;
    int laskureita = 0;
    int kaikkiaan = 0;
    QObject::connect(&malli, &EsitysMalli::tilaChanged, [&] { ++tiloja; });
    QObject::connect(&malli, &EsitysMalli::laskuriChanged, [&] { ++laskureita; });
    QObject::connect(&malli, &EsitysMalli::changed, [&](int) { ++kaikkiaan; });
    e.ohjain->soita();
    e.kohtaan(1.5);
    EXPECT_EQ(malli.property("tila").toInt(), int(Tila::esisyöttö));
    EXPECT_EQ(malli.property("laskuri").toInt(), 2);
    EXPECT_EQ(tiloja, 1);
    // The counter changes to 1 at the start and to 2 by 1.5 s, while the state changes once.
    EXPECT_EQ(laskureita, 2);
    const int ennen = kaikkiaan;
    e.ohjain->päivitä();
    EXPECT_EQ(kaikkiaan, ennen);
}
