// Two hands in one track on both sides of every number by which one voice is
// read from them: a bass struck under a held melody note from a tenth of a
// quarter to a whole quarter before it ends, at intervals from a third to
// two octaves below; a bass the melody comes in over at 30 to 90 % of its
// length; detached melodies over an Alberti bass that meets their pitches;
// a ringing melody alone for some bars before or after the left hand
// comes in, from 0 to 8 bars and from legato to a whole quarter over; the
// other hand's first chord struck from before the line's next note to after
// the held note's end; and a bass pushed ahead of the beat under a ringing
// line, from a tenth to a whole quarter, within and past an octave below,
// letting go before or after the line's next note comes, or struck with
// the line's note before the beat or a little apart from it.
// A reading is right as in the MIDI lines' family.

#include "korpus.h"
#include "midikorpus.h"

#include <cmath>

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

// Whether the case is played exactly on time: a threshold's sides show only
// without a hand's timing.
void tarkasti(Tekeillä& t, int n)
{
    if (n % 2 == 0)
        t.soitto.huojunta = 0;
}

// Dotted halves and quarters; under each dotted half, its bass struck with
// it and another struck `ennen` quarter notes before it ends, `väli`
// semitones below it and outlasting it; the melody goes on at the dotted
// half's end.
void bassoPidetynAlla(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (int kymmenykset = 2; kymmenykset <= 20; ++kymmenykset)
        for (const int väli : {4, 9, 12, 13, 20}) {
            const double ennen = kymmenykset / 20.0;
            Tekeillä t(quint32(23000 + n));
            tarkasti(t, n++);
            const int juuri = t.käsi.yksi(QList<int>{65, 67, 69, 72});
            const double irti = t.käsi.yksi(QList<double>{0, 0.05, 0.1});
            for (int tahti = 0; tahti < 8; ++tahti) {
                const double a = tahti * 4;
                const int pidetty = asteelta(juuri, (tahti * 3) % 6);
                const int seuraava = asteelta(juuri, (tahti * 3 + 1) % 6);
                t.soita(a, a + 3 - irti, pidetty, true);
                t.soita(a + 3, a + 4 - irti, seuraava, true);
                t.soita(a, a + 3 - ennen - 0.05, pidetty - 24, false);
                t.soita(a + 3 - ennen, a + 4 - 0.05, pidetty - väli, false);
            }
            tapaukset.push_back(t.valmis(QStringLiteral("basso_alla_%1_vali%2")
                                             .arg(kymmenykset * 5, 3, 10, QChar(u'0'))
                                             .arg(väli, 2, 10, QChar(u'0')),
                                         QStringLiteral("basso-pidetyn-alla")));
        }
}

// Half notes; under each, a bass struck 0.3 of a quarter before it ends and
// outlasting it, the melody's next note coming in over the bass at `osuus`
// of the bass's length, with a note struck with the melody at each bar.
void ylempiTuleeYli(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (int prosentit = 30; prosentit <= 90; prosentit += 5)
        for (const int väli : {3, 7, 10}) {
            Tekeillä t(quint32(23500 + n));
            tarkasti(t, n++);
            const int juuri = t.käsi.yksi(QList<int>{67, 69, 72});
            const double osuus = prosentit / 100.0;
            for (int puoli = 0; puoli < 16; ++puoli) {
                const double a = puoli * 2;
                const int sävel = asteelta(juuri, (puoli * 2) % 7);
                t.soita(a, a + 2, sävel, true);
                if (puoli % 2 == 0)
                    t.soita(a, a + 1.6, sävel - 19, false);
                const double bassonAlku = a + 1.7;
                t.soita(bassonAlku, bassonAlku + 0.3 / osuus, sävel - väli, false);
            }
            tapaukset.push_back(t.valmis(QStringLiteral("ylempi_yli_%1_vali%2")
                                             .arg(prosentit, 3, 10, QChar(u'0'))
                                             .arg(väli, 2, 10, QChar(u'0')),
                                         QStringLiteral("ylempi-tulee-yli")));
        }
}

// A detached melody of quarters and halves over an Alberti bass in eighths
// in the same octave, so that the pattern meets the melody's pitches, as
// easy arrangements have it; and one whose melody sits on the pattern's
// upper notes.
void albertiSamoilla(std::vector<Tapaus>& tapaukset)
{
    const int sävelet[] = {64, 65, 67, 65, 64, 62, 60, 62, 64, 67, 65, 64, 62, 64, 60, 60};
    for (int n = 0; n < 12; ++n) {
        Tekeillä t(quint32(24000 + n));
        tarkasti(t, n);
        const double portti = 0.5 + 0.04 * n;
        for (int tahti = 0; tahti < 8; ++tahti) {
            const double a = tahti * 4;
            static constexpr int asteet[] = {0, 3, 4, 0, 5, 3, 4, 0};
            const int b = asteelta(n % 2 ? 48 : 60, asteet[tahti]);
            const int kuvio[] = {b, b + 7, b + 4 - (asteet[tahti] == 5 ? 1 : 0), b + 7};
            for (int i = 0; i < 8; ++i)
                t.soita(a + i * 0.5, a + i * 0.5 + 0.45, kuvio[i % 4], false);
            // Quarters and a half, or halves.
            const QList<double> rytmi = tahti % 2 ? QList<double>{1, 1, 2} : QList<double>{2, 2};
            double kohta = a;
            int k = 0;
            for (const double pituus : rytmi) {
                const int sävel = n % 2 ? kuvio[1] + (k++ ? 5 : 0) : sävelet[(tahti * 2 + k++) % 16];
                t.soita(kohta, kohta + pituus * portti, sävel, true);
                kohta += pituus;
            }
        }
        tapaukset.push_back(t.valmis(nimeä("alberti_samat", n), QStringLiteral("alberti-samoilla")));
    }
}

// A melody ringing into its next notes alone for `yksin` bars, then over
// block chords for four; or the other way round.
void soivaJaSäestetty(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const int yksin : {1, 2, 4, 8})
        for (const bool ensin : {true, false})
            for (const double yli : {0.5, 0.8}) {
                Tekeillä t(quint32(24500 + n++));
                const int juuri = t.käsi.yksi(QList<int>{65, 67, 69});
                const int säestys = 4;
                const int yksinAlku = ensin ? 0 : säestys;
                for (int i = 0; i < (yksin + säestys) * 4; ++i) {
                    const int tahti = i / 4;
                    const int sävel = asteelta(juuri, 7 - (i % 8));
                    const bool yksinään = tahti >= yksinAlku && tahti < yksinAlku + yksin;
                    t.soita(i, i + (yksinään ? 1 + yli : 0.95), sävel, true);
                    if (!yksinään)
                        for (const int k : {-12, -8, -5})
                            t.soita(i, i + 0.9, sävel + k, false);
                }
                tapaukset.push_back(t.valmis(QStringLiteral("soiva_%1_%2_yli%3")
                                                 .arg(ensin ? "ensin" : "lopuksi")
                                                 .arg(yksin)
                                                 .arg(int(yli * 10)),
                                             QStringLiteral("soiva-ja-saestetty")));
            }
}

// A falling line of quarters ringing `yli` quarter notes into each next
// note, alone for `yksin` bars; then four bars in which it lets go in time
// over block chords struck with each of its notes.
void soivaEnnenSointuja(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (int yksin = 0; yksin <= 8; ++yksin)
        for (int kymmenykset = 1; kymmenykset <= 10; ++kymmenykset) {
            Tekeillä t(quint32(25000 + n));
            tarkasti(t, n++);
            const int juuri = t.käsi.yksi(QList<int>{65, 67, 69});
            const double yli = kymmenykset / 10.0;
            for (int i = 0; i < (yksin + 4) * 4; ++i) {
                const int sävel = asteelta(juuri, 7 - (i % 8));
                const bool yksinään = i < yksin * 4;
                t.soita(i, i + (yksinään ? 1 + yli : 0.95), sävel, true);
                if (!yksinään)
                    for (const int k : {-12, -8, -5})
                        t.soita(i, i + 0.9, sävel + k, false);
            }
            tapaukset.push_back(t.valmis(QStringLiteral("soiva_ennen_%1_yli%2")
                                             .arg(yksin)
                                             .arg(kymmenykset, 2, 10, QChar(u'0')),
                                         QStringLiteral("soiva-ennen-sointuja")));
        }
}

// A line ringing `yli` quarter notes over, alone for `yksin` bars; the other
// hand's chords come in `siirto` quarter notes from where the last ringing
// note ends (before it: while it still sounds, even before the line's next
// note), one a beat for four bars, under a line now letting go in time.
void sointuPidetynLopussa(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const int yksin : {1, 2})
        for (const double yli : {0.5, 0.8})
            for (int sadasosat = -90; sadasosat <= 30; sadasosat += 10) {
                Tekeillä t(quint32(25200 + n));
                tarkasti(t, n++);
                const int juuri = t.käsi.yksi(QList<int>{65, 67, 69});
                const double siirto = sadasosat / 100.0;
                const int viimeinen = yksin * 4 - 1;
                for (int i = 0; i < (yksin + 4) * 4; ++i)
                    t.soita(i, i + (i <= viimeinen ? 1 + yli : 0.95), asteelta(juuri, 7 - (i % 8)), true);
                const double alku = viimeinen + 1 + yli + siirto;
                for (int k = 0; k < 16; ++k) {
                    const double a = alku + k;
                    const int ylin = asteelta(juuri, 7 - (int(std::floor(a + 0.5)) % 8)) - 12;
                    for (const int väli : {0, -4, -7})
                        t.soita(a, a + 0.85, ylin + väli, false);
                }
                tapaukset.push_back(t.valmis(QStringLiteral("sointu_lopussa_%1_yli%2_%3%4")
                                                 .arg(yksin)
                                                 .arg(int(yli * 10))
                                                 .arg(sadasosat < 0 ? "m" : "p")
                                                 .arg(std::abs(sadasosat), 2, 10, QChar(u'0')),
                                             QStringLiteral("sointu-pidetyn-lopussa")));
            }
}

// A line of quarters ringing `yli` over, alone for a bar; then a bass struck
// `ennen` quarter notes ahead of beats 1 and 3, `väli` semitones below the
// note on the beat, sounding `kesto` quarter notes, under the line ringing on.
void bassoSoivanLinjanAlla(Tekeillä& t, double yli, int väli, double ennen, double kesto)
{
    const int juuri = t.käsi.yksi(QList<int>{67, 69, 72});
    const auto sävel = [&](int i) { return asteelta(juuri, QList<int>{4, 3, 2, 1, 0, 1, 2, 3}.at(i % 8)); };
    for (int i = 0; i < 20; ++i)
        t.soita(i, i + 1 + yli, sävel(i), true);
    for (int isku = 4; isku < 20; isku += 2)
        t.soita(isku - ennen, isku - ennen + kesto, sävel(isku) - väli, false);
}

// Basses held two beats, struck from a tenth to a whole quarter ahead.
void bassoSoivanAlla(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const double yli : {0.3, 0.4, 0.5, 0.6, 0.8, 1.0})
        for (const int väli : {4, 9, 12, 17})
            for (const double ennen : {0.1, 0.2, 0.3, 0.5, 0.75, 1.0}) {
                Tekeillä t(quint32(25500 + n));
                tarkasti(t, n++);
                bassoSoivanLinjanAlla(t, yli, väli, ennen, 1.9);
                tapaukset.push_back(t.valmis(QStringLiteral("basso_soivan_alla_yli%1_vali%2_%3")
                                                 .arg(int(yli * 10))
                                                 .arg(väli, 2, 10, QChar(u'0'))
                                                 .arg(int(ennen * 100), 3, 10, QChar(u'0')),
                                             QStringLiteral("basso-soivan-alla")));
            }
}

// Basses struck 0.3 of a quarter ahead, letting go `sadasosat` hundredths
// of a quarter from the start of the line's note after the beat: still
// sounding under it, or gone.
void bassonLoppuSoivanAlla(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const double yli : {0.5, 0.8})
        for (const int väli : {4, 9})
            for (int sadasosat : {-30, -20, -10, -5, 5, 10, 20, 50}) {
                Tekeillä t(quint32(26000 + n));
                tarkasti(t, n++);
                bassoSoivanLinjanAlla(t, yli, väli, 0.3, 1.3 + sadasosat / 100.0);
                tapaukset.push_back(t.valmis(QStringLiteral("basson_loppu_yli%1_vali%2_%3%4")
                                                 .arg(int(yli * 10))
                                                 .arg(väli, 2, 10, QChar(u'0'))
                                                 .arg(sadasosat < 0 ? "m" : "p")
                                                 .arg(std::abs(sadasosat), 2, 10, QChar(u'0')),
                                             QStringLiteral("basson-loppu-soivan-alla")));
            }
}

// Basses struck with the line's note before the beat, or up to 0.15 of a
// quarter before or after it, under a line held from a crisp legato to
// nearly a whole quarter over: a bass struck with a line's note shows the
// other hand, which the line rings on over, and a bass struck apart from it
// is pushed ahead of the beat.
void bassoLinjanSävelenKanssa(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const double yli : {0.1, 0.15, 0.2, 0.4, 0.6, 0.85, 0.9, 0.95})
        for (const int väli : {4, 12})
            for (const double ennen : {0.85, 0.9, 0.95, 1.0, 1.05, 1.1, 1.15}) {
                Tekeillä t(quint32(26500 + n));
                tarkasti(t, n++);
                bassoSoivanLinjanAlla(t, yli, väli, ennen, 1.9);
                tapaukset.push_back(t.valmis(QStringLiteral("basso_linjan_kanssa_yli%1_vali%2_%3")
                                                 .arg(int(std::lround(yli * 100)), 3, 10, QChar(u'0'))
                                                 .arg(väli, 2, 10, QChar(u'0'))
                                                 .arg(int(std::lround(ennen * 100)), 3, 10, QChar(u'0')),
                                             QStringLiteral("basso-linjan-kanssa")));
            }
}

// A line stepping up and down by `askel` quarter notes, each note ringing
// on until `osuus` of its length has gone when the next comes; under every
// other bar's first note, a bass struck with it, or a bass and its fifth
// pushed a quarter of a step ahead, as a left hand's.
void soivaBassonKanssaOsuus(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const double askel : {0.5, 1.0})
        for (const int prosentit : {50, 55, 60, 65, 70})
            for (const bool etuajassa : {false, true})
                for (const int väli : {12, 19}) {
                    Tekeillä t(quint32(27000 + n));
                    tarkasti(t, n++);
                    const int juuri = t.käsi.yksi(QList<int>{67, 69, 72});
                    const double kesto = askel * 100 / prosentit;
                    const int nuotteja = int(std::lround(20 / askel));
                    const int tahdissa = int(std::lround(4 / askel));
                    for (int i = 0; i < nuotteja; ++i) {
                        const double a = i * askel;
                        const int sävel = asteelta(juuri, QList<int>{0, 2, 1, 3, 2, 4, 3, 1}.at(i % 8));
                        t.soita(a, a + kesto, sävel, true);
                        if (i % tahdissa == 0 && i > 0) {
                            const double b = etuajassa ? a - askel / 4 : a;
                            t.soita(b, b + 1.9, sävel - väli, false);
                            if (etuajassa)
                                t.soita(b, b + 1.9, sävel - väli + 7, false);
                        }
                    }
                    tapaukset.push_back(t.valmis(QStringLiteral("soiva_basso_osuus_%1_%2_%3_vali%4")
                                                     .arg(int(askel * 10), 2, 10, QChar(u'0'))
                                                     .arg(prosentit)
                                                     .arg(etuajassa ? "etuajassa" : "kanssa")
                                                     .arg(väli, 2, 10, QChar(u'0')),
                                                 QStringLiteral("soiva-basso-osuus")));
                }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    bassoPidetynAlla(tapaukset);
    ylempiTuleeYli(tapaukset);
    albertiSamoilla(tapaukset);
    soivaJaSäestetty(tapaukset);
    soivaEnnenSointuja(tapaukset);
    sointuPidetynLopussa(tapaukset);
    bassoSoivanAlla(tapaukset);
    bassonLoppuSoivanAlla(tapaukset);
    bassoLinjanSävelenKanssa(tapaukset);
    soivaBassonKanssaOsuus(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midikynnykset", tee, lueMelodia}};

} // namespace
