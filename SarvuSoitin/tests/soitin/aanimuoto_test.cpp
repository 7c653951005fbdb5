// The timbres of the instruments and drums, a note's sound on an instrument,
// and the voices of a timeline.

#include "SarvuSoitin/soitin/aanimuoto.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <gtest/gtest.h>

namespace {
std::vector<double> lista(std::span<const double> s)
{
    // A std::span has no equality operator, so the values are copied into a vector that EXPECT_EQ
    // can compare and print.
    return {s.begin(), s.end()};
}
} // namespace

TEST(Aanimuoto, SoitintenSointivarit)
{
    struct Tapaus {
        Soitin soitin;
        std::vector<double> suhteet, painot;
        double nousu, kerroin, vakio, enintään;
        std::optional<double> kestotaso;
        double taso;
    };
    // The drum track's row repeats the piano's, as its real sounds come from Äänimuoto::rumpu. The
    // recorder is the only one with a sustain level, and its zero coefficient makes the decay 0.1
    // s at every pitch.
    const std::vector<Tapaus> taulukko{
        {Soitin::piano, {1, 2, 3, 4, 5}, {1, 0.45, 0.2, 0.1, 0.05}, 0.006, 180, 0.35, 1.6, std::nullopt, 1},
        {Soitin::rummut, {1, 2, 3, 4, 5}, {1, 0.45, 0.2, 0.1, 0.05}, 0.006, 180, 0.35, 1.6, std::nullopt, 1},
        {Soitin::kitara, {1, 2, 3, 4, 5, 6}, {1, 0.6, 0.4, 0.25, 0.15, 0.08}, 0.003, 110, 0.25, 1.2, std::nullopt, 0.8},
        {Soitin::basso, {1, 2, 3, 4}, {1, 0.5, 0.15, 0.05}, 0.01, 250, 0.5, 2.2, std::nullopt, 1.3},
        {Soitin::nokkahuilu, {1, 2, 3}, {1, 0.1, 0.05}, 0.035, 0, 0.1, 0.1, 0.8, 0.8},
        {Soitin::kellopeli, {1, 2.76, 5.4, 8.93}, {1, 0.35, 0.15, 0.06}, 0.001, 900, 0.8, 2.5, std::nullopt, 0.8},
    };
    for (const Tapaus& t : taulukko) {
        SCOPED_TRACE(raakaArvo(t.soitin).toStdString());
        const Sointiväri& v = Äänimuoto::väri(t.soitin);
        // Exact comparison is right here and below, because the values are plain constants and not
        // results of arithmetic.
        EXPECT_EQ(lista(v.suhdelista()), t.suhteet);
        EXPECT_EQ(lista(v.painolista()), t.painot);
        EXPECT_EQ(v.nousu, t.nousu);
        EXPECT_EQ(v.vaimenemiskerroin, t.kerroin);
        EXPECT_EQ(v.vaimenemisvakio, t.vakio);
        EXPECT_EQ(v.vaimeneminenEnintään, t.enintään);
        EXPECT_EQ(v.kestotaso, t.kestotaso);
        EXPECT_EQ(v.taso, t.taso);
        EXPECT_EQ(v.kohina, 0);
        EXPECT_EQ(v.liuku, 0);
        // The glide time is 0.03 even where there is no glide; it has no effect while liuku is 0.
        EXPECT_EQ(v.liukuaika, 0.03);
        EXPECT_FALSE(v.lyöty);
    }
    EXPECT_EQ(Äänimuoto::väri(Soitin::piano), Sointiväri::piano());
}

TEST(Aanimuoto, Rummut)
{
    struct Tapaus {
        Rumpu rumpu;
        double taajuus;
        std::vector<double> suhteet, painot;
        double vaimeneminen, taso, kohina, liuku, liukuaika;
    };
    // The hi-hat has no partials, so its 1000 Hz is never heard as a tone and only its noise
    // sounds.
    const std::vector<Tapaus> taulukko{
        {Rumpu::hihat, 1000, {}, {}, 0.035, 0.8, 0.6, 0, 0.03},
        {Rumpu::virveli, 190, {1, 1.6}, {0.5, 0.2}, 0.1, 1.3, 0.9, 0.3, 0.03},
        {Rumpu::bassorumpu, 52, {1}, {1}, 0.16, 2.6, 0.05, 1.6, 0.025},
        {Rumpu::crash, 430, {1, 2.37, 3.91}, {0.12, 0.08, 0.05}, 0.8, 0.8, 0.55, 0, 0.03},
        {Rumpu::ride, 560, {1, 2.71, 4.24}, {0.35, 0.18, 0.1}, 0.5, 0.8, 0.18, 0, 0.03},
        {Rumpu::korkeaTomi, 210, {1, 1.5}, {1, 0.2}, 0.25, 1.6, 0.12, 0.35, 0.05},
        {Rumpu::keskitomi, 160, {1, 1.5}, {1, 0.2}, 0.3, 1.7, 0.12, 0.35, 0.05},
        {Rumpu::lattiatomi, 110, {1, 1.5}, {1, 0.2}, 0.35, 1.9, 0.1, 0.35, 0.06},
    };
    for (const Tapaus& t : taulukko) {
        SCOPED_TRACE(raakaArvo(t.rumpu).toStdString());
        const auto ääni = Äänimuoto::rumpu(t.rumpu);
        EXPECT_EQ(ääni.taajuus, t.taajuus);
        EXPECT_EQ(lista(ääni.väri.suhdelista()), t.suhteet);
        EXPECT_EQ(lista(ääni.väri.painolista()), t.painot);
        EXPECT_EQ(ääni.väri.nousu, 0.001);
        // A zero coefficient, with the constant and the limit equal, makes a drum's decay
        // independent of its frequency.
        EXPECT_EQ(ääni.väri.vaimenemiskerroin, 0);
        EXPECT_EQ(ääni.väri.vaimenemisvakio, t.vaimeneminen);
        EXPECT_EQ(ääni.väri.vaimeneminenEnintään, t.vaimeneminen);
        EXPECT_FALSE(ääni.väri.kestotaso);
        EXPECT_EQ(ääni.väri.taso, t.taso);
        EXPECT_EQ(ääni.väri.kohina, t.kohina);
        EXPECT_EQ(ääni.väri.liuku, t.liuku);
        EXPECT_EQ(ääni.väri.liukuaika, t.liukuaika);
        EXPECT_TRUE(ääni.väri.lyöty);
    }
    // On a drum track the note chooses the drum, not the pitch.
    EXPECT_EQ(Äänimuoto::sävel(Soitin::rummut, 38).taajuus, 430);
    // As a pitch MIDI 43 would be about 98 Hz; here it picks the bass drum at 52 Hz, just as 38
    // picks the crash at 430 Hz.
    EXPECT_EQ(Äänimuoto::sävel(Soitin::rummut, 43).taajuus, 52);
    EXPECT_DOUBLE_EQ(Äänimuoto::sävel(Soitin::kitara, 69).taajuus, 440);
    EXPECT_EQ(Äänimuoto::sävel(Soitin::kitara, 69).väri, Äänimuoto::väri(Soitin::kitara));
}

TEST(Aanimuoto, AikajananAanet)
{
    Aikajana aikajana;
    // The last note leaves its instrument and strength at their defaults, and its 0.03 s is short
    // enough to reach the lower limit of the length.
    aikajana.sävelet = {{.midi = 69, .alku = 0, .kesto = 0.5, .soitin = Soitin::kitara, .voimakkuus = 0.5},
                        {.midi = 41, .alku = 0.25, .kesto = 0.25, .raita = 1, .soitin = Soitin::rummut},
                        {.midi = 60, .alku = 1, .kesto = 0.03}};
    aikajana.soinnut = {{.midit = {48, 52}, .alku = 0, .kesto = 2}};
    aikajana.naksut = {{.alku = 0, .numero = 1}, {.alku = 0.6, .numero = 2}};

    // Three notes, two chord tones and two clicks make seven voices. They come out grouped in that
    // order, not sorted by start, and the indices below depend on it. The last argument, 10, is
    // added to every start.
    const auto kaikki = Äänimuoto::äänet(aikajana, Toistoäänet::kaikki, 10);
    ASSERT_EQ(kaikki.size(), 7u);
    // Notes: scaled by 0.32 and the timbre's level, ending 20 ms early, at least 50 ms.
    EXPECT_DOUBLE_EQ(kaikki[0].taajuus, 440);
    EXPECT_DOUBLE_EQ(kaikki[0].voimakkuus, 0.5 * 0.32 * 0.8);
    EXPECT_DOUBLE_EQ(kaikki[0].alku, 10);
    // 0.5 s less 20 ms is 0.48 s.
    EXPECT_DOUBLE_EQ(*kaikki[0].kesto, 0.48);
    EXPECT_FALSE(kaikki[0].palaute);
    EXPECT_EQ(kaikki[1].väri, Äänimuoto::rumpu(Rumpu::hihat).väri);
    // The drum's strength was left at its default, which counts as 1, and 0.8 is the hi-hat's own
    // level.
    EXPECT_DOUBLE_EQ(kaikki[1].voimakkuus, 0.32 * 0.8);
    EXPECT_FALSE(kaikki[1].kesto) << "a drum decays by itself";
    // 0.03 s less 20 ms would leave 0.01 s, so the minimum of 0.05 s applies.
    EXPECT_DOUBLE_EQ(*kaikki[2].kesto, 0.05);
    // The accompaniment, unscaled by the level.
    EXPECT_DOUBLE_EQ(kaikki[3].taajuus, Äänimuoto::taajuus(48));
    // A chord yields one voice for each of its notes, all with the same start, strength and
    // length; 2 s is shortened to 1.98 s like a note.
    EXPECT_DOUBLE_EQ(kaikki[4].taajuus, Äänimuoto::taajuus(52));
    EXPECT_EQ(kaikki[4].voimakkuus, 0.09);
    EXPECT_DOUBLE_EQ(*kaikki[4].kesto, 1.98);
    EXPECT_EQ(kaikki[4].väri, Sointiväri::piano());
    // Clicks: high on the downbeat.
    EXPECT_EQ(kaikki[5].taajuus, 1760);
    // A click's numero chooses its pitch: 1 gives 1760 Hz, and 2 gives 1320 Hz.
    EXPECT_EQ(kaikki[6].taajuus, 1320);
    EXPECT_DOUBLE_EQ(kaikki[6].alku, 10.6);
    // The length of 0.03 s is below the notes' minimum of 50 ms, which does not apply to clicks.
    EXPECT_EQ(kaikki[6].kesto, 0.03);
    EXPECT_EQ(kaikki[6].voimakkuus, 0.25);

    const Toistoäänet ilmanNaksuja{Toistoäänet::sävelet, Toistoäänet::soinnut};
    // The kinds of sound are separate bits, so two of them combine to the raw value 3, and the
    // intersection with the missing kind is empty.
    EXPECT_EQ(ilmanNaksuja.raaka, 3);
    EXPECT_TRUE(ilmanNaksuja.leikkaus(Toistoäänet::naksut).onTyhjä());
    // Without clicks three notes and two chord tones remain; with clicks alone there are two
    // voices, and with an empty set none.
    EXPECT_EQ(Äänimuoto::äänet(aikajana, ilmanNaksuja, 0).size(), 5u);
    EXPECT_EQ(Äänimuoto::äänet(aikajana, Toistoäänet::naksut, 0).size(), 2u);
    EXPECT_TRUE(Äänimuoto::äänet(aikajana, Toistoäänet(), 0).empty());
}
