// Two hands in one track on both sides of every number by which one voice is
// read from them: a bass struck under a held melody note from a tenth of a
// quarter to a whole quarter before it ends, at intervals from a third to
// two octaves below; a bass the melody comes in over at 30 to 90 % of its
// length; detached melodies over an Alberti bass that meets their pitches;
// and a ringing melody alone for some bars before or after the left hand
// comes in. A reading is right as in the MIDI lines' family.

#include "korpus.h"
#include "midikorpus.h"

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

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    bassoPidetynAlla(tapaukset);
    ylempiTuleeYli(tapaukset);
    albertiSamoilla(tapaukset);
    soivaJaSäestetty(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midikynnykset", tee, lueMelodia}};

} // namespace
