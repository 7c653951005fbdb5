// Imports of type-0 MIDI files of tiny notes, 1, 2, 4 and 10 MB (the most
// the import takes): a few ticks each, every one starting within a roll's
// spread of the one before, some struck together, some held over the next,
// the pitch walking by steps and leaps of more than an octave, as a
// program's dense figuration or a drum part on a melodic channel makes them.
//   build/bench/mittaa_pienetnuotit

#include "SarvuTuonti/tuonti/tuonti.h"
#include "mittausmain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <algorithm>
#include <random>

namespace {

void vlq(QByteArray& b, quint32 v)
{
    char tavut[5];
    int n = 0;
    tavut[n++] = char(v & 0x7f);
    while (v >>= 7)
        tavut[n++] = char(0x80 | (v & 0x7f));
    while (n > 0)
        b.append(tavut[--n]);
}

void luku(QByteArray& b, quint32 v, int tavuja)
{
    for (int i = tavuja - 1; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// A type-0 file of about `tavuja` bytes of tiny notes, the same at every run.
QByteArray pienetNuotit(qsizetype tavuja)
{
    struct Tapahtuma {
        quint32 tikki;
        quint8 tila, sävel, voima;
    };
    std::mt19937 satunnainen(7);
    auto väliltä = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(satunnainen); };
    QList<Tapahtuma> tapahtumat;
    // A note-on and its note-off take about eight bytes.
    const qsizetype nuotteja = tavuja / 8;
    tapahtumat.reserve(2 * nuotteja);
    quint32 tikki = 0;
    int sävel = 64;
    for (qsizetype i = 0; i < nuotteja; ++i) {
        const int arpa = väliltä(0, 99);
        tikki += arpa < 10 ? 0 : quint32(väliltä(1, 24));
        int askel = väliltä(-3, 3);
        if (arpa % 7 == 0)
            askel = väliltä(0, 1) ? 15 : -17;
        sävel = std::clamp(sävel + askel, 30, 100);
        const quint32 kesto = quint32(arpa < 90 ? väliltä(1, 30) : väliltä(100, 900));
        tapahtumat.append({tikki, 0x90, quint8(sävel), quint8(väliltä(40, 110))});
        tapahtumat.append({tikki + kesto, 0x80, quint8(sävel), 64});
    }
    std::stable_sort(tapahtumat.begin(), tapahtumat.end(),
                     [](const Tapahtuma& a, const Tapahtuma& b) { return a.tikki < b.tikki; });
    QByteArray data;
    data.reserve(tavuja + 64);
    data.append("\x00\xff\x51\x03\x07\xa1\x20", 7);
    quint32 edellinen = 0;
    for (const Tapahtuma& t : tapahtumat) {
        vlq(data, t.tikki - edellinen);
        edellinen = t.tikki;
        data.append(char(t.tila));
        data.append(char(t.sävel));
        data.append(char(t.voima));
    }
    data.append("\x00\xff\x2f\x00", 4);
    QByteArray tulos("MThd");
    luku(tulos, 6, 4);
    luku(tulos, 0, 2);
    luku(tulos, 1, 2);
    luku(tulos, 960, 2);
    tulos += "MTrk";
    luku(tulos, quint32(data.size()), 4);
    return tulos + data;
}

void PienetNuotit(benchmark::State& tila)
{
    const QByteArray midi = pienetNuotit(qsizetype(tila.range(0)) * 1000 * 1000 - 64);
    tila.counters["Mt"] = double(midi.size()) / 1024 / 1024;
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tuonti::tuo(midi, QStringLiteral("pienet.mid")));
}
BENCHMARK(PienetNuotit)->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
