// The voice store: the envelope, the render loop against a plain per-frame
// reference, the voice cap, buffer edges, release and the clock estimate.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/aanimuoto.h"
#include "soitintesti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Ääni = Äänet::Ääni;

// The envelope and the sample loop written straight from their definition,
// one std::sin per partial and frame, as the reference of the fast renderer.
double viiteverho(const Ääni& ä, double w)
{
    const Sointiväri& v = ä.väri;
    // Here w is seconds since the voice's own start. A voice that has not begun gives exactly 0,
    // which viiterenderöinti uses to skip it.
    if (w < 0)
        return 0;
    // The rise is linear and returns before any release is looked at, so a length shorter than the
    // attack has no effect until the attack is over. With an attack of 0.035 s and a length of
    // 0.01 s, the level at 0.02 s is still 0.02 / 0.035 ≈ 0.57.
    if (w < v.nousu)
        return w / v.nousu;
    // High notes die away faster, and the limit keeps low ones from ringing too long: a piano at
    // 440 Hz gets 180 / 440 + 0.35 ≈ 0.759 s, while 65.4 Hz would get 3.1 s and is held to 1.6 s.
    const double tau = std::min(v.vaimenemiskerroin / ä.taajuus + v.vaimenemisvakio, v.vaimeneminenEnintään);
    // Decay is counted from the end of the attack, so the curve starts from 1 there and joins the
    // rise without a step.
    double e = std::exp(-(w - v.nousu) / tau);
    // A sustaining timbre decays towards its level instead of towards zero: with 0.8 the curve is
    // 0.8 + 0.2 · e.
    if (v.kestotaso)
        e = *v.kestotaso + (1 - *v.kestotaso) * e;
    // A sustaining voice would never fade by itself, so without a given length it is released 0.4
    // s after its start. A decaying voice without a length gets no release at all.
    std::optional<double> r = ä.kesto;
    if (!r && v.kestotaso)
        r = 0.4;
    // The release multiplies the decay already running; 0.07 s after it begins the level has
    // dropped by a further factor of e.
    if (r && w > *r)
        e *= std::exp(-(w - *r) / 0.07);
    return e;
}

std::vector<float> viiterenderöinti(const std::vector<Ääni>& äänet, double alku, int kehyksiä, double R)
{
    std::vector<float> ulos;
    for (int k = 0; k < kehyksiä; ++k) {
        // The time is computed afresh from the frame index rather than summed up, so rounding
        // errors do not pile up over a long run.
        const double t = alku + k * (1 / R);
        double summa = 0;
        for (const Ääni& ä : äänet) {
            const double w = t - ä.alku;
            const double a = ä.voimakkuus * viiteverho(ä, w);
            // Zero covers both a voice still to come and the very first frame of the attack;
            // nothing below is evaluated for a negative w.
            if (a == 0)
                continue;
            double p = w;
            // This is the integral of the gliding frequency factor 1 + liuku · exp(-w /
            // liukuaika), so the phase stays continuous. With a glide of 0.3 a 190 Hz drum starts
            // at 247 Hz and settles to 190 Hz.
            if (ä.väri.liuku > 0)
                p = w + ä.väri.liuku * ä.väri.liukuaika * (1 - std::exp(-w / ä.väri.liukuaika));
            double s = 0;
            for (int i = 0; i < ä.väri.osasäveliä; ++i) {
                const double f = ä.väri.suhteet[size_t(i)] * ä.taajuus;
                // Leaving the loop at the first partial at or above half the sample rate relies on
                // the ratios being in rising order.
                if (f >= R / 2)
                    break;
                s += std::sin(f * 2 * std::numbers::pi * p) * ä.väri.painot[size_t(i)];
            }
            // The noise is looked up by the common time t, not by the voice's own w, so voices
            // sounding in the same frame share one noise value. The voice's envelope shapes it
            // like the partials.
            if (ä.väri.kohina > 0)
                s += ä.väri.kohina * kohinaarvo(t, R);
            summa += a * s;
        }
        // The tanh squeezes any sum into -1 … 1; a sum of 1 comes out as about 0.46.
        ulos.push_back(float(std::tanh(0.5 * summa)));
    }
    return ulos;
}

Ääni ääni(Soitin soitin, int midi, double alku, std::optional<double> kesto = std::nullopt, double voimakkuus = 0.5)
{
    // The strength is passed on as given. The timbre's taso is not multiplied in here, nor does
    // the reference renderer apply it.
    const Sointiväri& väri = Äänimuoto::väri(soitin);
    return {.taajuus = Äänimuoto::taajuus(midi), .voimakkuus = voimakkuus, .alku = alku, .kesto = kesto, .väri = väri};
}

Sointiväri rumpumainen()
{
    // A snare-like timbre: two partials, noise and a glide.
    Sointiväri v{.nousu = 0.001, .vaimenemisvakio = 0.1, .vaimeneminenEnintään = 0.1, .taso = 1.3, .kohina = 0.9,
                 .liuku = 0.3, .liukuaika = 0.03, .lyöty = true};
    // The values match those that aanimuoto_test.cpp expects of Rumpu::virveli.
    asetaOsasävelet(v, {1, 1.6}, {0.5, 0.2});
    return v;
}

} // namespace

TEST(Aanet, RenderoiKutenViite)
{
    constexpr double R = 48000;
    struct Tapaus {
        const char* nimi;
        std::vector<Ääni> äänet;
    };
    // No kesto is set, so the drum fades by its own decay only.
    Ääni rumpu{.taajuus = 190, .voimakkuus = 0.6, .alku = 0.013, .väri = rumpumainen()};
    const std::vector<Tapaus> tapaukset{
        {"piano ja sen päästö", {ääni(Soitin::piano, 69, 0.0101, 0.3)}},
        {"nokkahuilu kestää ja päästyy itse", {ääni(Soitin::nokkahuilu, 72, 0.002)}},
        {"kellopeli korkealla", {ääni(Soitin::kellopeli, 96, 0.0)}},
        {"liuku ja kohina", {rumpu}},
        {"monta yhtä aikaa",
         {ääni(Soitin::kitara, 52, 0.0), ääni(Soitin::basso, 40, 0.05, 0.2), ääni(Soitin::piano, 76, 0.1), rumpu}},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        Äänet äänet;
        äänet.ajoita(tapaus.äänet);
        // Buffers of odd sizes, one longer than the renderer's piece.
        std::vector<float> saatu;
        // The sizes add up to 27 949 frames, about 0.58 s, so the piano's release at 0.31 s and
        // the recorder's own at 0.402 s are both covered. The piano's start at 0.0101 s is frame
        // 484.8, between two frames and inside the buffer of 512.
        for (const int koko : {0, 7, 512, 3000, 1, 4096, 333, 20000}) {
            // One extra sample holds 9, a value no tanh output can reach, so a write past the end
            // shows.
            std::vector<float> puskuri(size_t(koko) + 1, 9.0f);
            äänet.täytä(puskuri.data(), koko, std::nullopt, R);
            EXPECT_EQ(puskuri[size_t(koko)], 9.0f) << "kirjoitti yli puskurin";
            saatu.insert(saatu.end(), puskuri.begin(), puskuri.begin() + koko);
        }
        // The reference is made in one run from time 0, where a new Äänet's clock stands. Any slip
        // of time between two buffers therefore shows up as a difference.
        const std::vector<float> odotettu = viiterenderöinti(tapaus.äänet, 0, int(saatu.size()), R);
        ASSERT_EQ(saatu.size(), odotettu.size());
        // The largest reference sample is kept too, because two silent outputs would also agree
        // perfectly.
        double suurinEro = 0, suurin = 0;
        for (size_t k = 0; k < saatu.size(); ++k) {
            suurinEro = std::max(suurinEro, std::abs(double(saatu[k]) - odotettu[k]));
            suurin = std::max(suurin, std::abs(double(odotettu[k])));
        }
        EXPECT_LT(suurinEro, 1e-6);
        EXPECT_GT(suurin, 0.05); // something sounded
    }
}

TEST(Aanet, Verhokayra)
{
    const Ääni a4 = ääni(Soitin::piano, 69, 0);
    EXPECT_DOUBLE_EQ(a4.taajuus, 440);
    const double tau = 180.0 / 440 + 0.35; // ≈ 0.759 s
    EXPECT_NEAR(tau, 0.759, 1e-3);
    const Ääni c2 = ääni(Soitin::piano, 36, 0); // 180 / 65.4 + 0.35 > 1.6: the limit holds
    struct Tapaus {
        const char* nimi;
        Ääni ääni;
        double w;
        double odotettu;
    };
    const Ääni huilu = ääni(Soitin::nokkahuilu, 72, 0);
    // The recorder's two late points lie on either side of its release at 0.4 s: 0.39 is still
    // plain decay to the sustain level, and 0.47 is one release time constant later, hence the
    // extra factor exp(-1).
    const std::vector<Tapaus> tapaukset{
        {"ennen alkua", a4, -0.001, 0},
        {"nousun puolivälissä", a4, 0.003, 0.5},
        {"nousun lopussa", a4, 0.006, 1},
        {"aikavakion kohdalla", a4, 0.006 + tau, std::exp(-1.0)},
        {"matala rajattu", c2, 0.006 + 1.6, std::exp(-1.0)},
        {"nokkahuilu asettuu kestotasolle", huilu, 0.39, 0.8 + 0.2 * std::exp(-(0.39 - 0.035) / 0.1)},
        {"nokkahuilu päästyy 0,4 s:n jälkeen", huilu, 0.47,
         (0.8 + 0.2 * std::exp(-(0.47 - 0.035) / 0.1)) * std::exp(-0.07 / 0.07)},
        {"päästö nousun aikana odottaa nousun loppuun", ääni(Soitin::nokkahuilu, 72, 0, 0.01), 0.02, 0.02 / 0.035},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_NEAR(verhokäyrä(t.ääni, t.w), t.odotettu, 1e-12);
    }
}

TEST(Aanet, OsasavelPuolenNaytetaajuudenYlla)
{
    constexpr double R = 44100;
    // Kellopeli's fourth partial: 8.93 × 2093 ≈ 18 690 Hz sounds; at MIDI 100
    // it would be 23 549 Hz, above 22 050 Hz, and is left out (it would fold to 20 551 Hz).
    struct Tapaus {
        int midi;
        double tutkittava;
        bool kuuluu;
    };
    // For MIDI 100 the frequency examined is the mirror image R - f, because that is where a
    // partial above half the rate would be heard if it were rendered.
    for (const Tapaus t : {Tapaus{96, 8.93 * Äänimuoto::taajuus(96), true},
                           Tapaus{100, R - 8.93 * Äänimuoto::taajuus(100), false}}) {
        SCOPED_TRACE(t.midi);
        Äänet äänet;
        äänet.ajoita({ääni(Soitin::kellopeli, t.midi, 0, std::nullopt, 1)});
        const auto näytteet = Soitintesti::renderöi(äänet, 4410, R);
        // The 4410 frames are 0.1 s of sound, measured from the first frame on.
        const double voimakkuus = Soitintesti::taajuudenVoimakkuus(näytteet, 0, 4410, t.tutkittava, R);
        if (t.kuuluu)
            EXPECT_GT(voimakkuus, 0.01);
        else
            EXPECT_LT(voimakkuus, 1e-4);
        // The third partial sounds in both.
        EXPECT_GT(Soitintesti::taajuudenVoimakkuus(näytteet, 0, 4410, 5.4 * Äänimuoto::taajuus(t.midi), R), 0.02);
    }
}

TEST(Aanet, EnintaanNeljakymmentakahdeksanSoivaa)
{
    Äänet äänet;
    std::vector<Ääni> viisikymmentä;
    // The starts are a microsecond apart, which makes the age order unambiguous while all fifty
    // still fall within the first 256 frames.
    for (int i = 0; i < 50; ++i)
        viisikymmentä.push_back(ääni(Soitin::nokkahuilu, 40 + i, i * 1e-6, std::nullopt, 0.1));
    äänet.ajoita(viisikymmentä);
    std::vector<float> puskuri(256);
    // Scheduled voices become sounding ones only when a buffer is filled, so the cap can be seen
    // only after this call.
    äänet.täytä(puskuri.data(), 256, std::nullopt, 48000);
    const auto soivat = äänet.soivat();
    ASSERT_EQ(soivat.size(), 48u);
    EXPECT_EQ(soivat.front(), viisikymmentä[2]); // the two oldest went
    EXPECT_EQ(soivat.back(), viisikymmentä[49]);

    // A preview appended to 48 sounding voices pushes out the oldest.
    äänet.lisääSoiviin(ääni(Soitin::piano, 60, 0));
    const auto jälkeen = äänet.soivat();
    ASSERT_EQ(jälkeen.size(), 48u);
    EXPECT_EQ(jälkeen.front(), viisikymmentä[3]);
    EXPECT_EQ(jälkeen.back().taajuus, Äänimuoto::taajuus(60));
}

TEST(Aanet, TyhjaPuskuriJaPuskurinRajat)
{
    constexpr double R = 48000;
    Äänet äänet;
    std::vector<float> puskuri(480);
    äänet.täytä(puskuri.data(), 480, 5.0, R); // kello 0.01
    const double kello = äänet.kello();
    ASSERT_DOUBLE_EQ(kello, 0.01);

    // The end must come out as the very same double that the renderer uses for the buffer's end,
    // since the third voice, one representable step earlier, has to count as inside.
    const double loppu = kello + 480 * (1 / R);
    äänet.ajoita({ääni(Soitin::piano, 60, kello), ääni(Soitin::piano, 62, loppu),
                  ääni(Soitin::piano, 64, std::nextafter(loppu, 0.0))});
    // An empty buffer still records its host time, but it must neither move the clock nor start
    // voices.
    äänet.täytä(puskuri.data(), 0, 7.0, R);
    auto tila = äänet.kellotila();
    EXPECT_DOUBLE_EQ(tila.kello, kello);
    EXPECT_DOUBLE_EQ(tila.puskurinAlku, kello);
    EXPECT_EQ(tila.isäntäaika, 7.0);
    EXPECT_DOUBLE_EQ(tila.puskurinKesto, 0);
    EXPECT_TRUE(äänet.soivat().empty()) << "a voice at the clock does not enter an empty buffer";

    std::fill(puskuri.begin(), puskuri.end(), 1.0f);
    äänet.täytä(puskuri.data(), 480, std::nullopt, R);
    // The host time belongs to the latest fill only: a buffer without one clears the earlier 7.0.
    tila = äänet.kellotila();
    EXPECT_FALSE(tila.isäntäaika);
    // The voice at the buffer's end stays pending; one a hair earlier enters
    // and stays silent, as the first one sounds from the buffer's start.
    const auto soivat = äänet.soivat();
    ASSERT_EQ(soivat.size(), 2u);
    EXPECT_EQ(soivat[1].taajuus, Äänimuoto::taajuus(64));
    ASSERT_EQ(äänet.odottavat().size(), 1u);
    EXPECT_EQ(äänet.odottavat()[0].taajuus, Äänimuoto::taajuus(62));
    EXPECT_EQ(puskuri[0], 0.0f);
    EXPECT_NE(puskuri[100], 0.0f);
}

TEST(Aanet, TaysiKuorma)
{
    Äänet äänet;
    std::vector<Ääni> kovat;
    // Forty-eight strong voices on three pitches start together, so their sum is far beyond full
    // scale. The bounds below include ±1 because tanh rounds to exactly 1 as a float.
    for (int i = 0; i < 48; ++i)
        kovat.push_back(ääni(Soitin::basso, 36 + (i % 3), 0, std::nullopt, 5));
    äänet.ajoita(kovat);
    const auto näytteet = Soitintesti::renderöi(äänet, 9600, 48000);
    for (const float n : näytteet)
        ASSERT_TRUE(n >= -1.0f && n <= 1.0f) << n;
    EXPECT_GT(Soitintesti::huippu(näytteet, 0, näytteet.size()), 0.99);
}

TEST(Aanet, PaastoJaPysaytys)
{
    constexpr double R = 48000;
    Äänet äänet;
    Ääni esikuuntelu60 = ääni(Soitin::piano, 60, 0);
    esikuuntelu60.palaute = 60;
    Ääni esikuuntelu64 = ääni(Soitin::piano, 64, 0);
    esikuuntelu64.palaute = 64;
    const Ääni aikajanalta = ääni(Soitin::piano, 67, 0);
    Ääni joPäästetty = ääni(Soitin::piano, 72, 0, 0.001);
    joPäästetty.palaute = 72;
    // The timeline's voice is scheduled first but starts sounding only at the render below, after
    // the three previews were added directly. That is why it is found last, at index 3.
    äänet.ajoita({aikajanalta});
    äänet.lisääSoiviin(esikuuntelu60);
    äänet.lisääSoiviin(esikuuntelu64);
    äänet.lisääSoiviin(joPäästetty);
    Soitintesti::renderöi(äänet, 4800, R); // kello 0.1

    // Only previews of note 60 are released. The length is counted from the voice's start at 0, so
    // releasing at clock 0.1 sets it to 0.1.
    äänet.päästä(60, false);
    auto soivat = äänet.soivat();
    ASSERT_EQ(soivat.size(), 4u);
    EXPECT_NEAR(*soivat[0].kesto, 0.1, 1e-12);   // note 60 releases now
    EXPECT_FALSE(soivat[1].kesto);                // 64 sounds on
    EXPECT_EQ(soivat[2].kesto, 0.001);            // a release in the past stays
    EXPECT_FALSE(soivat[3].kesto);                // the timeline's voice is no preview

    // With true the note number does not matter, and every preview still sounding on is released.
    äänet.päästä(0, true);
    soivat = äänet.soivat();
    EXPECT_NEAR(*soivat[1].kesto, 0.1, 1e-12);
    EXPECT_FALSE(soivat[3].kesto);

    äänet.ajoita({ääni(Soitin::piano, 50, 5)});
    // Stopping drops the voice waiting for second 5 and releases the timeline's voice too, which
    // päästä left alone. The clock has not moved, so its length is again 0.1.
    äänet.pysäytä();
    EXPECT_TRUE(äänet.odottavat().empty());
    soivat = äänet.soivat();
    EXPECT_NEAR(*soivat[3].kesto, 0.1, 1e-12);
    // Released voices fade below the threshold within about half a second and leave.
    Soitintesti::renderöi(äänet, int(0.6 * R), R);
    // After 0.6 s the release factor alone is exp(-0.6 / 0.07) ≈ 0.0002.
    EXPECT_TRUE(äänet.soivat().empty());
}

TEST(Aanet, KelloIsantaajasta)
{
    Äänet äänet;
    EXPECT_DOUBLE_EQ(äänet.arvioituKello(100), 0) << "no host time known: the clock itself";
    std::vector<float> puskuri(480);
    äänet.täytä(puskuri.data(), 480, 100.0, 48000); // 0 … 0.01 at host time 100
    struct Tapaus {
        double nyt;
        double odotettu;
    };
    // Inside the buffer the estimate follows the host clock. Half a second later or 0.1 s earlier
    // it would run to 0.5 or -0.1, but it is held to 0.02 and -0.02.
    for (const Tapaus t : {Tapaus{100.005, 0.005}, Tapaus{100.5, 0.02}, Tapaus{99.9, -0.02}}) {
        SCOPED_TRACE(t.nyt);
        EXPECT_NEAR(äänet.arvioituKello(t.nyt), t.odotettu, 1e-12);
    }
    // The first argument is the host time to convert and the second is the present moment, which
    // the result may not pass.
    EXPECT_NEAR(äänet.kello(100.002, 100.005), 0.002, 1e-12);
    EXPECT_NEAR(äänet.kello(101, 100.005), 0.005, 1e-12) << "a future host time maps to now";
}

TEST(Aanet, AjoitusPitaaJarjestyksen)
{
    Äänet äänet;
    auto merkitty = [](double alku, int merkki) {
        Ääni a = ääni(Soitin::piano, 60, alku);
        a.palaute = merkki;
        return a;
    };
    // The palaute field serves only as a tag here. Voices with equal starts must keep the order
    // they were added in, also across calls: 1, 3 and 4 all start at 0.5.
    äänet.ajoita({merkitty(0.5, 1), merkitty(0.2, 2), merkitty(0.5, 3)});
    äänet.ajoita({merkitty(0.5, 4), merkitty(0.1, 5)});
    std::vector<int> järjestys;
    for (const Ääni& a : äänet.odottavat())
        järjestys.push_back(*a.palaute);
    EXPECT_EQ(järjestys, (std::vector<int>{5, 2, 1, 3, 4}));
}

TEST(Aanet, KohinaRiippuuVainKehyksesta)
{
    constexpr double R = 44100;
    // Without partials the output is pure noise, so it can be predicted sample by sample.
    Sointiväri hihat{.nousu = 0.001, .vaimenemisvakio = 0.035, .vaimeneminenEnintään = 0.035, .taso = 0.8,
                     .kohina = 0.6, .lyöty = true};
    Äänet äänet;
    äänet.ajoita({{.taajuus = 1000, .voimakkuus = 1, .alku = 0, .väri = hihat}});
    const auto näytteet = Soitintesti::renderöi(äänet, 441, R);
    EXPECT_EQ(näytteet[0], 0.0f);
    // Frame 100 is at about 2.27 ms, past the 1 ms attack, so the decay formula alone gives the
    // envelope.
    const double w = 100 / R;
    const double odotettu = std::tanh(0.5 * std::exp(-(w - 0.001) / 0.035) * 0.6 * kohinaarvo(w, R));
    EXPECT_NEAR(näytteet[100], odotettu, 1e-6);
    for (const double t : {0.0, 1.0, 123.456})
        EXPECT_TRUE(kohinaarvo(t, R) >= -1 && kohinaarvo(t, R) < 1);
    // A tenth of a frame later is still the same frame and must give the same value, while a whole
    // frame later must not.
    EXPECT_EQ(kohinaarvo(1.0, R), kohinaarvo(1.0 + 0.1 / R, R)) << "one frame, one value";
    EXPECT_NE(kohinaarvo(1.0, R), kohinaarvo(1.0 + 1 / R, R));
}
