// Piano pieces as teachers import them: both hands in one track (a type-0
// file, or one piano track; the hands on one channel or two), the melody
// held across beats in dotted and long notes, detached or legato, over the
// left hand of a hymn, a ballad, a waltz, an Alberti bass, stride, a
// syncopated or pushed bass, a Charleston bass and a drone. A reading is
// right as in the MIDI lines' family: the melody's notes kept, few foreign.

#include "korpus.h"
#include "midikorpus.h"

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

// Melody rhythms of a 4/4 bar, most with a note held across a beat.
const QList<QList<double>> neljänRytmit{{3, 1}, {1.5, 0.5, 2}, {1, 2, 1}, {1.5, 0.5, 1, 1},
                                         {2, 1, 1}, {3, 0.5, 0.5}, {1, 1.5, 0.5, 1}, {4}};
// And of a 3/4 bar.
const QList<QList<double>> kolmenRytmit{{3}, {2, 1}, {1, 2}, {1.5, 0.5, 1}};

// How the right hand plays: letting each note go up to this many quarter
// notes early (at most a fifth of a short one), or legato, holding it this
// many quarter notes into the next.
struct Kosketus {
    double irti = 0;
    double legato = 0;
};

Kosketus kosketus(Käsi& käsi)
{
    if (käsi.kokonaisluku(0, 3) == 0)
        return {0, käsi.väliltä(0.05, 0.3)};
    return {käsi.väliltä(0, 0.2), 0};
}

// A melody of `tahteja` bars from scale steps, every bar's rhythm one of
// `rytmit`; the last bar is one note.
void melodia(Tekeillä& t, int juuri, int tahteja, double tahdinPituus, const QList<QList<double>>& rytmit)
{
    const Kosketus k = kosketus(t.käsi);
    QList<std::pair<double, double>> kohdat;
    for (int tahti = 0; tahti < tahteja; ++tahti) {
        double kohta = tahti * tahdinPituus;
        for (const double pituus : tahti + 1 < tahteja ? t.käsi.yksi(rytmit) : QList<double>{tahdinPituus}) {
            kohdat.append({kohta, pituus});
            kohta += pituus;
        }
    }
    int aste = t.käsi.yksi(QList<int>{0, 2, 4});
    for (qsizetype i = 0; i < kohdat.size(); ++i) {
        int askel = t.käsi.yksi(QList<int>{-2, -1, -1, 1, 1, 2, 0, 3});
        if (aste + askel < -1 || aste + askel > 9)
            askel = -askel;
        aste += askel;
        const auto [alku, pituus] = kohdat.at(i);
        const bool viimeinen = i + 1 == kohdat.size();
        const double loppu = alku + pituus - std::min(k.irti * t.käsi.väliltä(0.5, 1), pituus / 5);
        t.soita(alku, loppu + (viimeinen ? 0 : k.legato), asteelta(juuri, aste), true);
    }
}

// The bass of a bar: the root of its chord two octaves down, or its fifth.
int basso(int juuri, int tahti, bool kvintti = false)
{
    static constexpr int asteet[] = {0, 3, 4, 0, 5, 3, 4, 0};
    return asteelta(juuri - 24, asteet[tahti % 8] + (kvintti ? 4 : 0));
}

enum class Vasen { virsi, balladi, alberti, stride, synkooppi, etuajassa, charleston, bordun, neljäsosat };

void vasen(Tekeillä& t, Vasen laji, int juuri, int tahteja)
{
    for (int tahti = 0; tahti < tahteja; ++tahti) {
        const double a = tahti * 4;
        const int b = basso(juuri, tahti);
        const int v = basso(juuri, tahti, true);
        const double p = t.käsi.väliltä(0.9, 1.0);
        switch (laji) {
        case Vasen::virsi: // half notes, bass and tenor struck together
            for (const double puoli : {0.0, 2.0}) {
                t.soita(a + puoli, a + puoli + 2 * p, puoli ? v : b, false);
                t.soita(a + puoli, a + puoli + 2 * p, b + 7 + (tahti % 2 ? 5 : 0), false);
            }
            break;
        case Vasen::balladi: // the root held through the bar, its fifth coming in on beat 3
            t.soita(a, a + 4 * p, b, false);
            t.soita(a + 2, a + 4 * p, b + 7, false);
            break;
        case Vasen::alberti:
            for (int i = 0; i < 8; ++i)
                t.soita(a + i * 0.5, a + i * 0.5 + 0.5 * p, b + QList<int>{0, 7, 4, 7}.at(i % 4), false);
            break;
        case Vasen::stride: // low bass on 1 and 3, a chord in the middle on 2 and 4
            for (int i = 0; i < 4; ++i) {
                if (i % 2 == 0) {
                    t.soita(a + i, a + i + 0.9 * p, i ? v : b, false);
                    continue;
                }
                for (const int k : {4, 7, 12})
                    t.soita(a + i, a + i + 0.8 * p, b + k, false);
            }
            break;
        case Vasen::synkooppi: // 3 + 3 + 2 eighths
            t.soita(a, a + 1.5 * p, b, false);
            t.soita(a + 1.5, a + 3 * p, v, false);
            t.soita(a + 3, a + 4 * p, b + 12, false);
            break;
        case Vasen::etuajassa: // the bass comes an eighth before beats 3 and 1
            if (tahti == 0)
                t.soita(0, 1.5 * p, b, false);
            t.soita(a + 1.5, a + 3.5 * p, v, false);
            if (tahti + 1 < tahteja)
                t.soita(a + 3.5, a + 5.5 * p, basso(juuri, tahti + 1), false);
            break;
        case Vasen::charleston:
            t.soita(a, a + 1.5 * p, b, false);
            t.soita(a + 1.5, a + 4 * p, v, false);
            break;
        case Vasen::bordun: // a drone of root and fifth coming in on or after beat 2, held two bars
            if (tahti % 2 == 0) {
                const double sisään = t.käsi.yksi(QList<double>{1, 1.5, 2});
                t.soita(a + sisään, a + 8 * p, b, false);
                t.soita(a + sisään, a + 8 * p, b + 7, false);
            }
            break;
        case Vasen::neljäsosat:
            for (int i = 0; i < 4; ++i)
                t.soita(a + i, a + i + p, b + QList<int>{0, 7, 12, 7}.at(i), false);
            break;
        }
    }
}

void neljässä(std::vector<Tapaus>& tapaukset, Vasen laji, const char* nimi, quint32 siemen)
{
    for (int n = 0; n < 8; ++n) {
        Tekeillä t(siemen + quint32(n));
        const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
        melodia(t, juuri, 8, 4, neljänRytmit);
        vasen(t, laji, juuri, 8);
        tapaukset.push_back(t.valmis(nimeä(nimi, n), QString::fromLatin1(nimi)));
    }
}

void valssit(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 8; ++n) {
        // Oom-pah-pah: the bass on 1, a chord on 2 and 3.
        Tekeillä t(quint32(11800 + n));
        t.tahtilaji = {3, 2};
        const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
        melodia(t, juuri, 16, 3, kolmenRytmit);
        for (int tahti = 0; tahti < 16; ++tahti) {
            const double a = tahti * 3;
            const int b = basso(juuri, tahti);
            t.soita(a, a + 0.95, b, false);
            for (const double isku : {1.0, 2.0})
                for (const int k : {7, 12})
                    t.soita(a + isku, a + isku + 0.9, b + k, false);
        }
        tapaukset.push_back(t.valmis(nimeä("valssi", n), "valssi"));
    }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    neljässä(tapaukset, Vasen::virsi, "virsi", 11000);
    neljässä(tapaukset, Vasen::balladi, "balladi", 11100);
    neljässä(tapaukset, Vasen::alberti, "alberti_pidetty", 11200);
    neljässä(tapaukset, Vasen::stride, "stride", 11300);
    neljässä(tapaukset, Vasen::synkooppi, "synkooppibasso", 11400);
    neljässä(tapaukset, Vasen::etuajassa, "etuajassa_basso", 11500);
    neljässä(tapaukset, Vasen::charleston, "charleston", 11600);
    neljässä(tapaukset, Vasen::bordun, "bordun", 11700);
    neljässä(tapaukset, Vasen::neljäsosat, "neljasosabasso", 11900);
    valssit(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midisaestys", tee, lueMelodia}};

} // namespace
