// MIDI lines as players and programs make them, one voice read from each:
// legato lines, broken chords held with the pedal, rolled chords, melodies
// over accompaniment in the same track (off-beat eighths, Alberti basses,
// a moving lower voice), block chords, grace notes and detached playing, at
// many tempos, resolutions, velocities and timings, in several channel and
// track layouts. A reading is right when it keeps at least 97 % of the
// melody's notes at their onset and pitch with at most 3 % foreign notes.

#include "korpus.h"
#include "midikorpus.h"

#include <QJsonObject>

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

// A melody of scale degrees: runs up, runs down, or a walk with leaps.
QList<int> ääriviiva(Käsi& käsi, int muoto, int määrä)
{
    QList<int> asteet;
    int aste = muoto == 1 ? 14 : 0;
    for (int i = 0; i < määrä; ++i) {
        asteet.append(aste);
        switch (muoto) {
        case 0: // up an octave and down again
            aste += (i / 7) % 2 ? -1 : 1;
            break;
        case 1: // falling runs
            aste = aste <= 0 ? 14 : aste - 1;
            break;
        default: {
            int askel = käsi.yksi(QList<int>{-4, -2, -1, -1, 1, 1, 2, 3, 0});
            if (aste + askel < -3 || aste + askel > 13)
                askel = -askel;
            aste += askel;
        }
        }
    }
    return asteet;
}

void legatoKahdeksasosat(std::vector<Tapaus>& tapaukset)
{
    int n = 0;
    for (const double yli : {0.20, 0.25})
        for (int muoto = 0; muoto < 3; ++muoto)
            for (int kerta = 0; kerta < 4; ++kerta) {
                const bool pitkä = kerta == 3;
                Tekeillä t(quint32(1000 + n));
                const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
                const QList<int> asteet = ääriviiva(t.käsi, muoto, pitkä ? 640 : 32);
                for (int i = 0; i < asteet.size(); ++i)
                    t.soita(i * 0.5, i * 0.5 + 0.5 + (i + 1 < asteet.size() ? yli : 0), asteelta(juuri, asteet.at(i)), true);
                tapaukset.push_back(t.valmis(nimeä(yli < 0.22 ? "legato8_020" : "legato8_025", n++),
                                             "legato-kahdeksasosat"));
            }
}

void legatoNeljäsosat(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 12; ++n) {
        Tekeillä t(quint32(2000 + n));
        const int muoto = n % 4;
        for (int i = 0; i < 16; ++i) {
            const double yli = (5 + (i * 23 + n * 7) % 56) / 480.0;
            const int sävel = muoto == 0 ? 60 + i : muoto == 1 ? 84 - i : muoto == 2 ? (i % 4 < 2 ? 67 : 64)
                                                                                      : (i % 2 ? 48 + i : 84 - i);
            t.soita(i, i + 1 + yli, sävel, true);
        }
        tapaukset.push_back(t.valmis(nimeä("legato4", n), "legato-neljäsosat"));
    }
}

// The chord of a bar: I, IV, V or vi of the key, as pitch classes above `juuri`.
QList<int> sointu(int juuri, int tahti)
{
    static constexpr int asteet[] = {0, 3, 4, 0, 5, 3, 4, 0};
    const int aste = asteet[tahti % 8];
    return {asteelta(juuri, aste) - juuri, asteelta(juuri, aste + 2) - juuri, asteelta(juuri, aste + 4) - juuri};
}

void pedaali(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 15; ++n) {
        Tekeillä t(quint32(3000 + n));
        const int suunta = n % 3; // 0 rising, 1 falling, 2 up and down
        const int juuri = t.käsi.yksi(QList<int>{48, 50, 53, 55});
        const double rako = t.käsi.yksi(QList<double>{0, 0.02, 0.05});
        for (int tahti = 0; tahti < 8; ++tahti) {
            const QList<int> s = sointu(juuri, tahti);
            QList<int> nousu;
            for (int i = 0; i < 8; ++i)
                nousu.append(juuri + s.at(i % 3) + 12 * (i / 3));
            QList<int> järjestys = nousu;
            if (suunta == 1)
                std::reverse(järjestys.begin(), järjestys.end());
            if (suunta == 2)
                järjestys = {nousu[0], nousu[1], nousu[2], nousu[3], nousu[4], nousu[3], nousu[2], nousu[1]};
            // The pedal lets every note of the bar go at once.
            const double vapautus = tahti * 4 + 4 - rako + t.heilahdus() / 2;
            for (int i = 0; i < 8; ++i)
                t.soita(tahti * 4 + i * 0.5, vapautus, järjestys.at(i), true, false);
        }
        static const char* nimet[] = {"pedaali_nouseva", "pedaali_laskeva", "pedaali_ylosalas"};
        tapaukset.push_back(t.valmis(nimeä(nimet[suunta], n), "pedaali"));
    }
}

// Chords rolled upwards, `kesto` long each, the melody on top; `askel` is
// how far apart (in quarters) the notes of a roll start.
void rullattu(Tekeillä& t, int sointuja, double kesto, double askelMin, double askelMax, double portti)
{
    const int juuri = t.käsi.yksi(QList<int>{60, 62, 65, 67});
    const QList<int> asteet = ääriviiva(t.käsi, 2, sointuja);
    for (int i = 0; i < sointuja; ++i) {
        const double alku = i * kesto;
        const int ylin = asteelta(juuri, asteet.at(i) + 3);
        QList<int> luokat;
        for (const int aste : sointu(juuri, int(alku / 4)))
            luokat.append(aste % 12);
        QList<int> alemmat;
        for (int k = 1; alemmat.size() < 3 && k < 24; ++k)
            if (luokat.contains(((ylin - k - juuri) % 12 + 12) % 12) || k == 12)
                alemmat.prepend(ylin - k);
        const double askel = t.käsi.väliltä(askelMin, askelMax);
        const double loppu = alku + kesto * portti;
        for (int k = 0; k < 3; ++k)
            t.soita(alku + k * askel, loppu, alemmat.at(k), false);
        t.soita(alku + 3 * askel, loppu, ylin, false);
        t.melodia.append({alku, ylin});
    }
}

void rullatut(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 10; ++n) {
        Tekeillä t(quint32(4000 + n));
        rullattu(t, 64, 0.5, n < 5 ? 0.03 : 0.08, n < 5 ? 0.08 : 0.12, t.käsi.väliltä(0.92, 1.0));
        tapaukset.push_back(t.valmis(nimeä("rullattu8", n), "rullattu-kahdeksasosina"));
    }
    for (int n = 0; n < 8; ++n) {
        Tekeillä t(quint32(4100 + n));
        if (n % 2)
            rullattu(t, 16, 2, 0.13, 0.13, 0.98);
        else
            rullattu(t, 16, 2, 16 / 480.0, 40 / 480.0, 0.98);
        tapaukset.push_back(t.valmis(nimeä("rullattu2", n), "rullattu-puolinuotteina"));
    }
}

void säestetyt(std::vector<Tapaus>& tapaukset)
{
    const int sävelet[] = {72, 74, 76, 77, 79, 77, 76, 74, 72, 71, 72, 76, 74, 72, 71, 72};
    for (int n = 0; n < 6; ++n) {
        // Half notes held over off-beat chords of eighths.
        Tekeillä t(quint32(5000 + n));
        const double portti = n < 3 ? 1.0 : 0.9;
        for (int i = 0; i < 16; ++i) {
            const double alku = i * 2;
            t.soita(alku, alku + 2 * portti, sävelet[i], true);
            t.soita(alku, alku + 0.42, 48, false);
            for (const double isku : {0.5, 1.5})
                for (const int s : {55, 64})
                    t.soita(alku + isku, alku + isku + 0.42 * (n % 2 ? 1.19 : 1), s, false);
        }
        tapaukset.push_back(t.valmis(nimeä("puolinuotit_jalkaiskuilla", n), "melodia-säestyksen-yllä"));
    }
    for (int n = 0; n < 6; ++n) {
        // Quarter notes over off-beat eighths that end with them.
        Tekeillä t(quint32(5100 + n));
        const double portti = n < 3 ? 1.0 : 0.9;
        for (int i = 0; i < 32; ++i) {
            t.soita(i, i + portti, sävelet[i % 16], true);
            t.soita(i + 0.5, i + (n % 2 ? 1.0 : 0.95), sävelet[i % 16] - 12 - (i % 3 == 0 ? 3 : 4), false);
        }
        tapaukset.push_back(t.valmis(nimeä("neljasosat_jalkaiskuilla", n), "melodia-säestyksen-yllä"));
    }
    for (int n = 0; n < 6; ++n) {
        // An Alberti bass in eighths under a melody of quarters and halves.
        Tekeillä t(quint32(5200 + n));
        for (int i = 0; i < 16; ++i) {
            const double alku = i * 2;
            if (i % 2) {
                t.soita(alku, alku + 0.98, sävelet[i], true);
                t.soita(alku + 1, alku + 1.98, sävelet[i] - 2, true);
            } else {
                t.soita(alku, alku + 2, sävelet[i], true);
            }
            const int kuvio[] = {48, 55, 52, 55};
            for (int j = 0; j < 4; ++j)
                t.soita(alku + 0.5 * j, alku + 0.5 * j + 0.48, kuvio[j], false);
        }
        tapaukset.push_back(t.valmis(nimeä("alberti", n), "melodia-säestyksen-yllä"));
    }
    for (int n = 0; n < 6; ++n) {
        // Whole notes held over a lower voice moving in quarters.
        Tekeillä t(quint32(5300 + n));
        for (int i = 0; i < 8; ++i) {
            const double alku = i * 4;
            t.soita(alku, alku + 4, sävelet[i * 2], true);
            for (int j = 0; j < 4; ++j)
                t.soita(alku + j + (j == 0 ? 0.01 : 0), alku + j + (n % 2 ? 1.0 : 0.98), 60 + j, false);
        }
        tapaukset.push_back(t.valmis(nimeä("pidetty_liikkuvan_ylla", n), "melodia-säestyksen-yllä"));
    }
    for (int n = 0; n < 6; ++n) {
        // Block chords of quarters, the melody on top, struck a few ticks apart.
        Tekeillä t(quint32(5400 + n));
        for (int i = 0; i < 32; ++i) {
            const int ylin = sävelet[i % 16];
            for (const int k : {-12, -8, -5})
                t.soita(i + t.käsi.väliltä(0, 0.03), i + 0.95, ylin + k, false);
            t.soita(i, i + 0.95, ylin, true);
        }
        tapaukset.push_back(t.valmis(nimeä("lohkosoinnut", n), "soinnut"));
    }
}

void yksinäiset(std::vector<Tapaus>& tapaukset)
{
    for (int n = 0; n < 8; ++n) {
        // Dotted quarters and eighths played legato.
        Tekeillä t(quint32(6000 + n));
        const double yli = n % 2 ? 0.25 : 0.20;
        const QList<int> asteet = ääriviiva(t.käsi, 2, 32);
        double kohta = 0;
        for (int i = 0; i < 32; ++i) {
            const double kesto = i % 2 ? 0.5 : 1.5;
            t.soita(kohta, kohta + kesto + (i < 31 ? yli : 0), asteelta(62, asteet.at(i)), true);
            kohta += kesto;
        }
        tapaukset.push_back(t.valmis(nimeä("pisteelliset_legato", n), "legato-pisteelliset"));
    }
    for (int n = 0; n < 8; ++n) {
        // A detached melody of quarters, eighths and halves.
        Tekeillä t(quint32(6100 + n));
        const double portti = t.käsi.väliltä(0.5, 0.95);
        const QList<int> asteet = ääriviiva(t.käsi, 2, 40);
        double kohta = 0;
        for (int i = 0; i < 40; ++i) {
            const double kesto = t.käsi.yksi(QList<double>{0.5, 0.5, 1, 1, 1, 2});
            t.soita(kohta, kohta + kesto * portti, asteelta(65, asteet.at(i)), true);
            kohta += kesto;
        }
        tapaukset.push_back(t.valmis(nimeä("irrallaan", n), "irrallaan"));
    }
    for (int n = 0; n < 8; ++n) {
        // Grace notes a step above or below, just before every fourth note.
        Tekeillä t(quint32(6200 + n));
        const QList<int> asteet = ääriviiva(t.käsi, 2, 32);
        for (int i = 0; i < 32; ++i) {
            const int sävel = asteelta(67, asteet.at(i));
            if (i % 4 == 1) {
                const double pituus = t.käsi.väliltä(0.06, 0.1);
                t.sävelet.append({i - pituus, i + 0.01, sävel + (n % 2 ? 2 : -1), t.soitto.melodiakanava, 80});
            }
            t.soita(i, i + 0.9, sävel, true);
        }
        tapaukset.push_back(t.valmis(nimeä("korunuotit", n), "korunuotit"));
    }
}

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    legatoKahdeksasosat(tapaukset);
    legatoNeljäsosat(tapaukset);
    pedaali(tapaukset);
    rullatut(tapaukset);
    säestetyt(tapaukset);
    yksinäiset(tapaukset);
    return tapaukset;
}

const Rekisteröinti rekisteröinti{Perhe{"midilinjat", tee, lueMelodia}};

} // namespace
