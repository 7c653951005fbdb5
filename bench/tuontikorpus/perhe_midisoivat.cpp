// One-voice lines whose notes ring into the next, alone in their track as
// a bell, a harp, a let-ring guitar or a heavy legato player leaves them:
// sweeps of the overlap from none to a whole quarter note in twentieths,
// at tempos from 60 to 200, over falling scales, a children's tune and
// random walks in mixed rhythms; notes that ring a fixed time whatever
// their written length; and legato held most of a beat into the next. A
// line with no second voice keeps every note: a reading is right as in the
// MIDI lines' family.

#include "korpus.h"
#include "midikorpus.h"

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

// A line's notes: where each starts (quarter notes) and its MIDI note.
struct Linja {
    QList<double> alut;
    QList<int> sävelet;
    double loppu = 0; // where the last note's written length ends
};

// A children's tune of quarters and halves, the kind played on bells.
Linja lastenlaulu(int juuri)
{
    static const int asteet[] = {4, 2, 0, 2, 4, 4, 4, 3, 2, 2, 2, 4, 6, 6, 4, 2, 0, 2, 4, 4, 4, 4, 2, 2, 4, 2, 0, 0};
    static const double pituudet[] = {1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    Linja l;
    double kohta = 0;
    for (int i = 0; i < 28; ++i) {
        l.alut.append(kohta);
        l.sävelet.append(asteelta(juuri, asteet[i]));
        kohta += pituudet[i];
    }
    l.loppu = kohta;
    return l;
}

// A scale falling two octaves in quarters, or in eighths.
Linja laskeva(int juuri, double pituus)
{
    Linja l;
    for (int i = 0; i < 16; ++i) {
        l.alut.append(i * pituus);
        l.sävelet.append(asteelta(juuri, 14 - i));
    }
    l.loppu = 16 * pituus;
    return l;
}

// A random walk of steps and leaps in eighths, quarters, dotted quarters and halves.
Linja satunnainen(Käsi& käsi, int juuri, int määrä)
{
    Linja l;
    double kohta = 0;
    int aste = 4;
    for (int i = 0; i < määrä; ++i) {
        l.alut.append(kohta);
        l.sävelet.append(asteelta(juuri, aste));
        kohta += käsi.yksi(QList<double>{0.5, 1, 1, 1, 1.5, 2});
        int askel = käsi.yksi(QList<int>{-4, -2, -1, -1, 1, 1, 2, 3, -5});
        if (aste + askel < -3 || aste + askel > 11)
            askel = -askel;
        aste += askel;
    }
    l.loppu = kohta;
    return l;
}

// Plays the line, each note held `yli(i)` quarter notes past the next one's
// start (the last as far past its written end), with the case's timing.
template <class Yli>
void soitaLinja(Tekeillä& t, const Linja& l, Yli yli)
{
    for (qsizetype i = 0; i < l.alut.size(); ++i) {
        const double seuraava = i + 1 < l.alut.size() ? l.alut.at(i + 1) : l.loppu;
        t.soita(l.alut.at(i), seuraava + yli(i), l.sävelet.at(i), true);
    }
}

void pyyhkäisyt(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (int sadasosat = 0; sadasosat <= 100; sadasosat += 5)
        for (const int tempo : {60, 96, 132, 168, 200})
            for (int muoto = 0; muoto < 3; ++muoto) {
                Tekeillä t(quint32(20000 + n++));
                t.soitto.tempo = 60'000'000 / tempo;
                const double yli = sadasosat / 100.0;
                const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
                const Linja l = muoto == 0 ? laskeva(juuri, 1) : muoto == 1 ? lastenlaulu(juuri) : satunnainen(t.käsi, juuri, 32);
                soitaLinja(t, l, [&](qsizetype) { return yli; });
                static const char* muodot[] = {"laskeva", "lastenlaulu", "satunnainen"};
                tapaukset.push_back(t.valmis(QStringLiteral("yli%1_t%2_%3")
                                                 .arg(sadasosat, 3, 10, QChar(u'0'))
                                                 .arg(tempo, 3, 10, QChar(u'0'))
                                                 .arg(QString::fromLatin1(muodot[muoto])),
                                             QStringLiteral("soiva-linja")));
            }
}

// Bells, a harp, a music box, a vibraphone and a let-ring guitar: each note
// rings for about the same time whatever its written length, so a short one
// rings far into the next and a long one ends before it.
void soittimet(std::vector<Tapaus>& tapaukset)
{
    struct Soitin {
        const char* nimi;
        double soiMin, soiMax; // quarter notes
    };
    const Soitin soittimet[] = {{"kellot", 1.5, 1.5},    {"harppu", 1.45, 1.8}, {"soittorasia", 1.6, 1.6},
                                {"vibrafoni", 1.8, 2.5}, {"kitara", 1.45, 1.8}, {"celesta", 2.5, 3.5}};
    int n = 0;
    for (const Soitin& s : soittimet)
        for (int muoto = 0; muoto < 4; ++muoto) {
            Tekeillä t(quint32(21000 + n++));
            const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
            const Linja l = muoto == 0 ? lastenlaulu(juuri)
                : muoto == 1           ? laskeva(juuri, 1)
                : muoto == 2           ? laskeva(juuri, 0.5)
                                       : satunnainen(t.käsi, juuri, 40);
            for (qsizetype i = 0; i < l.alut.size(); ++i) {
                const double soi = t.käsi.väliltä(s.soiMin, s.soiMax);
                const double seuraava = i + 1 < l.alut.size() ? l.alut.at(i + 1) : l.loppu;
                // A note rings its time, or to the next one's start when that is later.
                t.soita(l.alut.at(i), std::max(seuraava, l.alut.at(i) + soi), l.sävelet.at(i), true);
            }
            tapaukset.push_back(t.valmis(QStringLiteral("%1_%2").arg(QString::fromLatin1(s.nimi)).arg(muoto),
                                         QStringLiteral("soiva-soitin")));
        }
}

// Legato held most of a beat into the next note, the overlap varying note by note.
void raskasLegato(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 12; ++n) {
        Tekeillä t(quint32(22000 + n));
        const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
        const Linja l = n % 3 == 0 ? laskeva(juuri, 1) : satunnainen(t.käsi, juuri, 28);
        const double enintään = 0.4 + 0.05 * n;
        soitaLinja(t, l, [&](qsizetype) { return t.käsi.väliltä(0.2, enintään); });
        tapaukset.push_back(t.valmis(nimeä("raskas_legato", n), QStringLiteral("raskas-legato")));
    }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    pyyhkäisyt(tapaukset);
    soittimet(tapaukset);
    raskasLegato(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midisoivat", tee, lueMelodia}};

} // namespace
