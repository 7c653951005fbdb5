/*
 * Turns a timeline into a flat list of voices that the renderer can play. A note goes through
 * sävel(), which takes either a drum's fixed sound or the instrument's timbre and the pitch's
 * frequency; äänet() then adds strength, start and length. The timbres are function-local statics,
 * built on first use and only read afterwards, and each voice gets its own copy.
 */
#include "SarvuSoitin/soitin/aanimuoto.h"

#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty `kestotaso` lets the sound decay towards silence; a value makes it settle at that share
// of its peak. The decay constant is `vaimenemiskerroin` / frequency + `vaimenemisvakio`, capped
// at `vaimeneminenEnintään`, so low notes ring longer.
Sointiväri soitinväri(std::initializer_list<double> suhteet, std::initializer_list<double> painot, double nousu,
                      double vaimenemiskerroin, double vaimenemisvakio, double vaimeneminenEnintään,
                      std::optional<double> kestotaso, double taso)
{
    Sointiväri väri{.nousu = nousu,
                    .vaimenemiskerroin = vaimenemiskerroin,
                    .vaimenemisvakio = vaimenemisvakio,
                    .vaimeneminenEnintään = vaimeneminenEnintään,
                    .kestotaso = kestotaso,
                    .taso = taso};
    asetaOsasävelet(väri, suhteet, painot);
    return väri;
}

// A drum: struck, with its decay constant as both the constant part and the limit.
Äänimuoto::TaajuusJaVäri rumpuääni(double taajuus, std::initializer_list<double> suhteet,
                                   std::initializer_list<double> painot, double vaimeneminen, double taso,
                                   double kohina, double liuku, double liukuaika)
{
    // With a factor of 0 the decay does not depend on the drum's frequency. The glide starts the
    // pitch at (1 + `liuku`) times its frequency and falls back with time constant `liukuaika`.
    Sointiväri väri{.nousu = 0.001,
                    .vaimenemiskerroin = 0,
                    .vaimenemisvakio = vaimeneminen,
                    .vaimeneminenEnintään = vaimeneminen,
                    .taso = taso,
                    .kohina = kohina,
                    .liuku = liuku,
                    .liukuaika = liukuaika,
                    .lyöty = true};
    asetaOsasävelet(väri, suhteet, painot);
    return {taajuus, väri};
}

// Voices of a timeline end 20 ms before the note's end, but last at least 50 ms.
double äänenKesto(double kesto)
{
    // A 0.5 s note is released after 0.48 s; anything shorter than 0.07 s, even 0, gets 0.05 s, so
    // a very short note's voice outlasts the note itself.
    return std::max(kesto - 0.02, 0.05);
}

// Voices are summed and then pass through tanh, so raising these makes dense passages more
// compressed, not just louder.
constexpr double sävelenVoimakkuus = 0.32;
constexpr double säestyksenVoimakkuus = 0.09;
constexpr double naksunVoimakkuus = 0.25;
constexpr double naksunKesto = 0.03;

} // namespace

const Sointiväri& Sointiväri::piano()
{
    // At 440 Hz the decay constant is 180 / 440 + 0.35, about 0.76 s; at 110 Hz it would be 1.99
    // s, so the 1.6 s cap applies.
    static const Sointiväri väri = soitinväri({1, 2, 3, 4, 5}, {1, 0.45, 0.2, 0.1, 0.05}, 0.006, 180, 0.35, 1.6,
                                              std::nullopt, 1);
    return väri;
}

namespace Äänimuoto {

double taajuus(double midi)
{
    // Each 12 steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 60 about 261.6 Hz.
    return 440 * std::exp2((midi - 69) / 12);
}

const Sointiväri& väri(Soitin soitin)
{
    static const Sointiväri kitara = soitinväri({1, 2, 3, 4, 5, 6}, {1, 0.6, 0.4, 0.25, 0.15, 0.08}, 0.003, 110,
                                                0.25, 1.2, std::nullopt, 0.8);
    static const Sointiväri basso =
        soitinväri({1, 2, 3, 4}, {1, 0.5, 0.15, 0.05}, 0.01, 250, 0.5, 2.2, std::nullopt, 1.3);
    // The one instrument here with a sustain level: it falls to 0.8 of its peak with a 0.1 s
    // constant at every pitch, then holds until its release.
    static const Sointiväri nokkahuilu = soitinväri({1, 2, 3}, {1, 0.1, 0.05}, 0.035, 0, 0.1, 0.1, 0.8, 0.8);
    static const Sointiväri kellopeli =
        soitinväri({1, 2.76, 5.4, 8.93}, {1, 0.35, 0.15, 0.06}, 0.001, 900, 0.8, 2.5, std::nullopt, 0.8);
    switch (soitin) {
    case Soitin::piano:
    case Soitin::rummut: return Sointiväri::piano();
    case Soitin::kitara: return kitara;
    case Soitin::basso: return basso;
    case Soitin::nokkahuilu: return nokkahuilu;
    case Soitin::kellopeli: return kellopeli;
    }
    return Sointiväri::piano();
}

TaajuusJaVäri rumpu(Rumpu rumpu)
{
    // The hi-hat is pure noise; the bass drum starts 2.6 times higher than
    // 52 Hz and falls within a few hundredths of a second.
    static const std::array<TaajuusJaVäri, 8> rummut{
        rumpuääni(1000, {}, {}, 0.035, 0.8, 0.6, 0, 0.03),
        rumpuääni(190, {1, 1.6}, {0.5, 0.2}, 0.1, 1.3, 0.9, 0.3, 0.03),
        rumpuääni(52, {1}, {1}, 0.16, 2.6, 0.05, 1.6, 0.025),
        rumpuääni(430, {1, 2.37, 3.91}, {0.12, 0.08, 0.05}, 0.8, 0.8, 0.55, 0, 0.03),
        rumpuääni(560, {1, 2.71, 4.24}, {0.35, 0.18, 0.1}, 0.5, 0.8, 0.18, 0, 0.03),
        rumpuääni(210, {1, 1.5}, {1, 0.2}, 0.25, 1.6, 0.12, 0.35, 0.05),
        rumpuääni(160, {1, 1.5}, {1, 0.2}, 0.3, 1.7, 0.12, 0.35, 0.05),
        rumpuääni(110, {1, 1.5}, {1, 0.2}, 0.35, 1.9, 0.1, 0.35, 0.06),
    };
    // The index is not checked, so the rows must stay in the order of `laji`'s values, which must
    // lie in 0–7.
    return rummut[size_t(rumpu.laji)];
}

TaajuusJaVäri sävel(Soitin soitin, int midi)
{
    if (onRummut(soitin))
        return rumpu(Rumpu::sävelestä(midi));
    return {taajuus(midi), väri(soitin)};
}

std::vector<Äänet::Ääni> äänet(const Aikajana& aikajana, Toistoäänet valitut, double alku)
{
    std::vector<Äänet::Ääni> tulos;
    if (valitut.sisältää(Toistoäänet::sävelet)) {
        for (const Aikajana::Soiva& s : aikajana.sävelet) {
            const TaajuusJaVäri ääni = sävel(s.soitin, s.midi);
            // A bass note of strength 1 gets 1 × 0.32 × 1.3 = 0.416. `kesto` starts empty, and a
            // drum keeps it so: having no sustain level either, it gets no planned release.
            Äänet::Ääni uusi{.taajuus = ääni.taajuus,
                             .voimakkuus = s.voimakkuus * sävelenVoimakkuus * ääni.väri.taso,
                             .alku = alku + s.alku,
                             .väri = ääni.väri};
            // The drums decay by themselves.
            if (!onRummut(s.soitin))
                uusi.kesto = äänenKesto(s.kesto);
            tulos.push_back(uusi);
        }
    }
    if (valitut.sisältää(Toistoäänet::soinnut)) {
        for (const Aikajana::SoivaSointu& s : aikajana.soinnut)
            for (const int m : s.midit)
                tulos.push_back({.taajuus = taajuus(m),
                                 .voimakkuus = säestyksenVoimakkuus,
                                 .alku = alku + s.alku,
                                 .kesto = äänenKesto(s.kesto),
                                 .väri = Sointiväri::piano()});
    }
    if (valitut.sisältää(Toistoäänet::naksut)) {
        // The click's length bypasses äänenKesto(), whose floor would stretch 0.03 s to 0.05 s.
        // Number 1 sounds higher than the others.
        for (const Aikajana::Naksu& n : aikajana.naksut)
            tulos.push_back({.taajuus = n.numero == 1 ? 1760.0 : 1320.0,
                             .voimakkuus = naksunVoimakkuus,
                             .alku = alku + n.alku,
                             .kesto = naksunKesto,
                             .väri = Sointiväri::piano()});
    }
    return tulos;
}

} // namespace Äänimuoto
