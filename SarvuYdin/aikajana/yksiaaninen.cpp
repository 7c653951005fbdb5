// One voice of a played track: notes struck together or rolled are a chord
// whose top note stays, a note held a little into the next is legato, and a
// note that starts under a held higher one belongs to a lower voice.

#include "SarvuYdin/aikajana/rytmikvantisointi.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using Rytmikvantisointi::Ajoitettu;

constexpr double toleranssi = 1e-6;
// Notes that start within this many quarter notes of a chord's first are
// struck together, however they are held.
constexpr double sointuväli = 0.1;
// A rolled chord: each note starts at most this long after the one before
// while the earlier ones still sound. Players roll a chord a few hundredths
// of a quarter a note, programs that write an arpeggio out about an eighth
// of a quarter; no melody the notation can write moves this fast.
constexpr double rullaus = 0.2;
// Legato: the note before goes on into this one by at most this share of
// the shorter of the two, or by this many quarter notes for short notes.
constexpr double legatonOsuus = 0.3;
constexpr double legatonVähimmäis = 0.15;

// Whether `sävel` follows `edellinen` legato: the earlier note ends soon
// after this one begins. A note that ends under the earlier one never does.
bool legato(const Ajoitettu& edellinen, const Ajoitettu& sävel)
{
    if (sävel.loppu() <= edellinen.loppu() + toleranssi)
        return false;
    const double yli = edellinen.loppu() - sävel.alku;
    return yli <= std::max(legatonVähimmäis, legatonOsuus * std::min(edellinen.kesto, sävel.kesto)) + toleranssi;
}

// Appends a time to a list in time order, each time once.
void lisääKohta(QList<double>& kohdat, double kohta)
{
    if (kohdat.isEmpty() || kohdat.last() != kohta)
        kohdat.append(kohta);
}

} // namespace

Rytmikvantisointi::Karsitut Rytmikvantisointi::pudotaPäällekkäiset(const QList<Ajoitettu>& sävelet)
{
    Karsitut tulos;
    // The kept notes are written over the front of a copy that shares the
    // given list until the first change: a melody seldom needs one.
    tulos.sävelet = sävelet;
    QList<Ajoitettu>& pidetyt = tulos.sävelet;
    qsizetype pidettyjä = 0;    // pidetyt[0, pidettyjä) are kept
    double soinnunAlku = 0;     // where the last kept note's chord began: that note's start
    double viimeksiLyöty = 0;   // where the chord's latest note began
    for (qsizetype i = 0; i < sävelet.size(); ++i) {
        const Ajoitettu& sävel = sävelet.at(i);
        const Ajoitettu* edellinen = pidettyjä > 0 ? &std::as_const(pidetyt).at(pidettyjä - 1) : nullptr;
        if (edellinen && sävel.alku < edellinen->loppu() - toleranssi) {
            const bool ylempi = edellinen->korkeus.midi() < sävel.korkeus.midi();
            const bool legatona = legato(*edellinen, sävel);
            if (sävel.alku < soinnunAlku + sointuväli - toleranssi
                || (sävel.alku <= viimeksiLyöty + rullaus + toleranssi && !legatona)) {
                // Struck with the sounding note, or rolled after it: a chord,
                // whose highest note stays from the chord's first onset.
                tulos.pudotettu = true;
                lisääKohta(tulos.kohdat, sävel.alku);
                viimeksiLyöty = sävel.alku;
                if (ylempi)
                    pidetyt[pidettyjä - 1] = Ajoitettu{edellinen->alku, sävel.loppu() - edellinen->alku, sävel.korkeus};
                continue;
            }
            if (!legatona && !ylempi) {
                // Started under a note held on above it: a lower voice.
                tulos.pudotettu = true;
                lisääKohta(tulos.alaäänet, sävel.alku);
                continue;
            }
            // Legato, or a higher line entering over a held note: the note
            // before ends where this one begins.
            pidetyt[pidettyjä - 1].kesto = sävel.alku - edellinen->alku;
        }
        if (pidettyjä != i)
            pidetyt[pidettyjä] = sävel;
        ++pidettyjä;
        soinnunAlku = viimeksiLyöty = sävel.alku;
    }
    if (pidettyjä < pidetyt.size())
        pidetyt.resize(pidettyjä);
    return tulos;
}
