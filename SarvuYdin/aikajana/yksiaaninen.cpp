// One voice of a played track: notes struck together or rolled are a chord
// whose top note stays, a note held a little into the next is legato, a note
// that outlasts the one it sounds under starting near its end, or ends with
// it in a broken chord held by the pedal, continues the line, and a note that
// comes and goes under a held higher one, or a bass the line goes on over,
// belongs to a lower voice. Where the track shows no second voice, it is one
// line ringing into its next notes, as bells, a harp or a heavy legato do: a
// lower note that outlasts the one it starts under goes on with it, however
// long that rang on; and a line that has come alone so far goes on ringing
// into the other hand's first chord, as a ringing line goes on into its
// notes struck with a bass.

#include "SarvuYdin/aikajana/rytmikvantisointi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using Rytmikvantisointi::Ajoitettu;

constexpr double toleranssi = 1e-6;
// Notes that start within this many quarter notes of a chord's first are
// struck together, however they are held.
constexpr double sointuväli = 0.1;
// A rolled chord: each note starts at most this long after the one before
// while the earlier ones still sound (see Rytmikvantisointi::rullausväli).
constexpr double rullaus = Rytmikvantisointi::rullausväli;
// Legato: the note before goes on into this one by at most this share of
// the shorter of the two, or by this many quarter notes for short notes.
constexpr double legatonOsuus = 0.3;
constexpr double legatonVähimmäis = 0.15;
// A lower note sounding with the one before for at most this share of its
// own length, and for less time than the one before sounded alone, goes on
// past it: players hold a legato line a quarter of a beat and more into the
// next note, which an accompaniment note under a held melody note never does.
constexpr double jatkonOsuus = 0.6;
// A line's next note starts near the end of the note held into it: they sound
// together for at most this many quarter notes (a legato player's quarter of
// a beat and more, with the timing of a hand). A note that starts a quarter
// or an eighth before the held one ends is struck under it: a hymn's bass
// under a dotted half, a bass pushed an eighth ahead of the beat. A ringing
// line's note that rings into the next for as long as the one before did,
// or that is struck with its bass, is the line's: the bass is the other hand.
constexpr double jatkonEnimmäis = 0.4;
// A note more than this many semitones below the held one is the other
// hand's when they sound together for longer than `kaukaaLegato` quarter
// notes: a line leaps an octave down legato only with a short overlap, and
// a bass struck under a held melody note, even an eighth before it ends,
// overlaps it for longer.
constexpr int jatkonVäli = 12;
constexpr double kaukaaLegato = 0.25;
// The line's next note struck in a chord of the other hand's lies at most
// this many semitones below the held note.
constexpr int soinnunVäli = 7;
// A line's note sounds alone for most of its length before the line's next
// note starts under it; a higher note starting under it before this share of
// its length has gone shows it was below the line, as a bass is.
constexpr double yksinOsuus = 0.6;
// Notes that end this close together end together: a pedal lets them go at
// once, a player's two hands within a few hundredths of a quarter.
constexpr double yhdessäPäättyvät = 0.1;
// A second voice shows in notes struck together and in a note that comes and
// goes under another. A note may be its where it shows from the held note's
// start to this many quarter notes (a beat) after the note ends, as a bass
// struck ahead of the beat comes before the other hand's next chord, and
// wherever a note lies an octave or more below the held one. Elsewhere the
// track is one line, its notes ringing into the next. Where the line came to
// the held note alone (see `toinenÄäni()`), only a second voice shown before
// the note under it comes counts: chords that come in with that note or after
// it are the other hand's entering under a line still ringing, as a bell or
// harp melody's accompaniment does.
constexpr double toisenÄänenKantama = 1;

// Whether `sävel` follows `edellinen` legato: the earlier note ends soon
// after this one begins. A note that ends under the earlier one never does.
bool legato(const Ajoitettu& edellinen, const Ajoitettu& sävel)
{
    if (sävel.loppu() <= edellinen.loppu() + toleranssi)
        return false;
    const double yli = edellinen.loppu() - sävel.alku;
    return yli <= std::max(legatonVähimmäis, legatonOsuus * std::min(edellinen.kesto, sävel.kesto)) + toleranssi;
}

bool päättyvätYhdessä(const Ajoitettu& a, const Ajoitettu& b)
{
    return std::fabs(a.loppu() - b.loppu()) <= yhdessäPäättyvät + toleranssi;
}

bool kaukanaAlla(const Ajoitettu& edellinen, const Ajoitettu& sävel)
{
    return edellinen.korkeus.midi() - sävel.korkeus.midi() > jatkonVäli;
}

// The first higher note that starts under `sävelet[i]` early in it, apart
// from the notes struck or rolled with it: the line going on above it; -1
// for none. Only the notes that start early in it are looked at, however
// many follow in a roll.
qsizetype ylempiAlla(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const Ajoitettu& sävel = sävelet.at(i);
    const double aikaisin = sävel.alku + yksinOsuus * sävel.kesto - toleranssi;
    double lyöty = sävel.alku;
    for (qsizetype j = i + 1; j < sävelet.size() && sävelet.at(j).alku < aikaisin; ++j) {
        const Ajoitettu& seuraava = sävelet.at(j);
        if (seuraava.alku <= lyöty + rullaus + toleranssi) {
            lyöty = seuraava.alku;
            continue;
        }
        if (seuraava.korkeus.midi() > sävel.korkeus.midi())
            return j;
    }
    return -1;
}

bool ylempiAlkaaAlla(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    return ylempiAlla(sävelet, i) >= 0;
}

// Whether a note far below the line's last one, struck as it ends or
// after, is the other hand's in a rest of the line: a higher note comes in over it
// early and sounds with it for longer than legato, letting go apart from it
// (a broken chord under the pedal lets its notes go together).
bool tauonSäestys(const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const Ajoitettu& sävel = sävelet.at(i);
    if (!kaukanaAlla(edellinen, sävel))
        return false;
    const qsizetype j = ylempiAlla(sävelet, i);
    if (j < 0)
        return false;
    const Ajoitettu& ylempi = sävelet.at(j);
    return !legato(sävel, ylempi) && sävel.loppu() > ylempi.alku + legatonVähimmäis + toleranssi
        && !päättyvätYhdessä(sävel, ylempi);
}

// The highest of the notes struck with `sävelet[i]` (starting after it
// within a chord's spread), or `i` itself.
qsizetype soinnunYlin(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    qsizetype ylin = i;
    for (qsizetype j = i + 1; j < sävelet.size() && sävelet.at(j).alku < sävelet.at(i).alku + sointuväli - toleranssi; ++j)
        if (sävelet.at(j).korkeus.midi() > sävelet.at(ylin).korkeus.midi())
            ylin = j;
    return ylin;
}

// The first note that starts after `sävelet[i]` (the notes of a chord start
// together), or -1.
qsizetype seuraavaLyönti(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    for (qsizetype j = i + 1; j < sävelet.size(); ++j)
        if (sävelet.at(j).alku > sävelet.at(i).alku + toleranssi)
            return j;
    return -1;
}

// Whether `sävelet[i]`, struck under `edellinen`, rings on as a line's note
// does: into the note after it for longer than a legato player holds one,
// or, the track's last, past the held note's end for about as long as that
// sounded before it came in. A note of the other hand's off the beat lets go
// as the line's next note comes.
bool soiEteenpäin(const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const Ajoitettu& sävel = sävelet.at(i);
    const qsizetype j = seuraavaLyönti(sävelet, i);
    if (j >= 0)
        return sävelet.at(j).alku < sävel.loppu() - legatonVähimmäis - toleranssi;
    return sävel.loppu() - edellinen.loppu() >= sävel.alku - edellinen.alku - legatonVähimmäis - toleranssi;
}

// Whether the note struck after `sävelet[i]` lies above it and starts while
// `edellinen` still sounds: the line goes on there, over `sävelet[i]`, as a
// melody's next beat over a bass struck ahead of it.
bool ylempiPidetynAikana(const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const qsizetype j = seuraavaLyönti(sävelet, i);
    return j >= 0 && sävelet.at(j).alku < edellinen.loppu() - toleranssi
        && sävelet.at(j).korkeus.midi() > sävelet.at(i).korkeus.midi();
}

// Whether `sävelet[i]`, below `edellinen`, is struck with a lower note, as
// a line's note with its bass, and the track's next note comes only after
// `edellinen` has let go: the other hand shows under the line's next note,
// which rings on alone above it.
bool bassonKanssa(const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const Ajoitettu& sävel = sävelet.at(i);
    if (sävel.korkeus.midi() >= edellinen.korkeus.midi())
        return false;
    qsizetype j = i;
    while (j > 0 && sävelet.at(j - 1).alku > sävel.alku - sointuväli + toleranssi)
        --j;
    bool basso = false;
    for (; j < sävelet.size() && sävelet.at(j).alku < sävel.alku + sointuväli - toleranssi; ++j)
        basso = basso || sävelet.at(j).korkeus.midi() < sävel.korkeus.midi();
    return basso && (j == sävelet.size() || sävelet.at(j).alku >= edellinen.loppu() - toleranssi);
}

// Whether a lower note `sävelet[i]` that starts under a held one, overlapping
// it by more than legato, is the next note of a line: it outlasts the held
// note, and sounds with it for at most `jatkonOsuus` of its own length. Beside
// a second voice it also starts near the held note's end, not far below it,
// and sounds alone for most of its length before a higher note comes in over
// it. A chord struck there goes on with the line when its highest note does,
// a step or a leap of at most a fifth down from the held one; that note then
// stays. A chord lower down is the other hand's, as a stride bass's is. Where
// a second voice shows only from this note on, or the line rings on over one
// (`yksinEnsin`), the held note also sounded alone for longer than the two
// sound together, and the line does not go on above the note while the held
// one still sounds: so a ringing line's notes do, and a bass struck ahead of
// the beat under it does not. Where the held note rang on from the line's
// note before it, sounding with it for `soinut` quarter notes, a note that
// sounds with the held one for no longer than that, within a chord's spread,
// or that is struck with its bass (see `bassonKanssa()`), goes on with the
// line past `jatkonEnimmäis`, however soon the line goes on above it: the
// line rings on as it did.
bool jatkuuYli(const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet, qsizetype i, bool kaksiÄäntä,
               bool yksinEnsin, double soinut)
{
    const qsizetype ylin = soinnunYlin(sävelet, i);
    if (ylin != i && edellinen.korkeus.midi() - sävelet.at(ylin).korkeus.midi() > soinnunVäli)
        return false;
    i = ylin;
    if (!kaksiÄäntä) {
        const Ajoitettu& sävel = sävelet.at(i);
        const double yhdessä = edellinen.loppu() - sävel.alku;
        return sävel.loppu() > edellinen.loppu() + toleranssi
            && (yhdessä <= jatkonOsuus * sävel.kesto + toleranssi || soiEteenpäin(edellinen, sävelet, i))
            && (!yksinEnsin
                || (yhdessä < sävel.alku - edellinen.alku - toleranssi && !ylempiPidetynAikana(edellinen, sävelet, i)));
    }
    const Ajoitettu& sävel = sävelet.at(i);
    const double yhdessä = edellinen.loppu() - sävel.alku;
    return sävel.loppu() > edellinen.loppu() + toleranssi && yhdessä <= jatkonOsuus * sävel.kesto + toleranssi
        && yhdessä < sävel.alku - edellinen.alku - toleranssi
        && !kaukanaAlla(edellinen, sävel)
        && ((soinut > 0 && (yhdessä <= soinut + sointuväli + toleranssi || bassonKanssa(edellinen, sävelet, i)))
            || (yhdessä <= jatkonEnimmäis + toleranssi && !ylempiAlkaaAlla(sävelet, i)));
}

// Whether the note after `sävelet[i]` starts under it and ends with it: a
// broken chord held on by the pedal goes on.
bool polkimellaJatkuu(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    const Ajoitettu& sävel = sävelet.at(i);
    const qsizetype j = seuraavaLyönti(sävelet, i);
    return j >= 0 && sävelet.at(j).alku < sävel.loppu() - toleranssi && päättyvätYhdessä(sävelet.at(j), sävel);
}

// Appends a time to a list in time order, each time once.
void lisääKohta(QList<double>& kohdat, double kohta)
{
    if (kohdat.isEmpty() || kohdat.last() != kohta)
        kohdat.append(kohta);
}

// Where the notes show a second voice, in time order: a note struck with the
// one before it, and a note that starts under an earlier one and ends before
// it or with it. A line ringing into its next notes shows neither: each of
// its notes starts after the one before and outlasts it.
QList<double> toisenÄänenMerkit(const QList<Ajoitettu>& sävelet)
{
    QList<double> merkit;
    double viimeisinLoppu = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < sävelet.size(); ++i) {
        const Ajoitettu& sävel = sävelet.at(i);
        if ((i > 0 && sävel.alku < sävelet.at(i - 1).alku + sointuväli - toleranssi)
            || (sävel.alku < viimeisinLoppu - toleranssi && sävel.loppu() <= viimeisinLoppu + toleranssi))
            lisääKohta(merkit, sävel.alku);
        viimeisinLoppu = std::max(viimeisinLoppu, sävel.loppu());
    }
    return merkit;
}

// Whether `sävelet[i]`, starting under or after `edellinen`, may be a second
// voice's: the track shows one from the held note's start to a beat after
// the note, or they lie an octave or more apart, as a bass lies below a
// melody. Where the line came to the held note alone (`yksin`), only what
// shows before the note counts, and a chord struck there lies where its
// highest note does.
bool toinenÄäni(const QList<double>& merkit, const Ajoitettu& edellinen, const QList<Ajoitettu>& sävelet,
                qsizetype i, bool yksin)
{
    const Ajoitettu& sävel = sävelet.at(i);
    if (merkit.isEmpty())
        return false;
    if (edellinen.korkeus.midi() - sävelet.at(yksin ? soinnunYlin(sävelet, i) : i).korkeus.midi() >= jatkonVäli)
        return true;
    const auto kohta = std::lower_bound(merkit.cbegin(), merkit.cend(), edellinen.alku - toleranssi);
    if (kohta == merkit.cend())
        return false;
    return yksin ? *kohta < sävel.alku - toleranssi : *kohta <= sävel.loppu() + toisenÄänenKantama + toleranssi;
}

// Whether `sävel` starts above `alempi`, a note left out as another voice's,
// while that still sounds.
bool alemmanYllä(const std::optional<Ajoitettu>& alempi, const Ajoitettu& sävel)
{
    return alempi && alempi->alku < sävel.alku - toleranssi && alempi->loppu() > sävel.alku + toleranssi
        && alempi->korkeus.midi() < sävel.korkeus.midi();
}

// Whether another note is struck with `sävelet[i]` after it, as in a chord.
bool lyödäänSointuna(const QList<Ajoitettu>& sävelet, qsizetype i)
{
    return i + 1 < sävelet.size() && sävelet.at(i + 1).alku < sävelet.at(i).alku + sointuväli - toleranssi;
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
    // What is known of the last kept note: other notes were struck with it,
    // a note came and went under it, it went on from the note before it as
    // a broken chord under the pedal.
    bool sointuna = false;
    bool alaääniAlla = false;
    bool polkimella = false;
    double alaäänenLoppu = 0; // where the last of those lower notes ends
    // It went on from the line's note before it with no second voice in
    // view, ringing, or legato; or it began the track or a phrase before any
    // second voice showed. The line comes to it alone, and goes on ringing
    // into a lower note, or legato into a chord struck under it, that a
    // second voice shows only from there on; from a note that began alone,
    // unless a higher note comes in over the lower one early, as the line
    // does over a bass.
    bool soiden = false;
    bool yksinLegato = false;
    bool alkoiYksin = false;
    // It rang on from the line's note before it, beside a second voice or
    // not, past a crisp legato; and the last note left out as another
    // voice's, or the lower one a chord's higher note took the place of. The
    // line rings on over that voice: its next note, starting under the held
    // one above a note of that voice still sounding, or struck with a bass
    // of its own, goes on with it as a ringing line's does, however the
    // other voice shows.
    bool soiYli = false;
    double soinut = 0; // how long it sounded with the note it rang on from
    std::optional<Ajoitettu> alempi;
    const QList<double> merkit = toisenÄänenMerkit(sävelet);
    for (qsizetype i = 0; i < sävelet.size(); ++i) {
        const Ajoitettu& sävel = sävelet.at(i);
        const Ajoitettu* edellinen = pidettyjä > 0 ? &std::as_const(pidetyt).at(pidettyjä - 1) : nullptr;
        if (edellinen && sävel.alku < edellinen->loppu() - toleranssi) {
            const bool ylempi = edellinen->korkeus.midi() < sävel.korkeus.midi();
            const bool legatona = legato(*edellinen, sävel);
            if (sävel.alku < soinnunAlku + sointuväli - toleranssi
                || (sävel.alku <= viimeksiLyöty + rullaus + toleranssi
                    && (!legatona || päättyvätYhdessä(*edellinen, sävel)))) {
                // Struck with the sounding note, or rolled after it: a chord,
                // whose highest note stays from the chord's first onset. The
                // last note of a slow roll may start only just before the
                // chord lets go; ending with it, it is no legato.
                tulos.pudotettu = true;
                lisääKohta(tulos.kohdat, sävel.alku);
                alempi = ylempi ? *edellinen : sävel;
                viimeksiLyöty = sävel.alku;
                sointuna = true;
                if (ylempi)
                    pidetyt[pidettyjä - 1] = Ajoitettu{edellinen->alku, sävel.loppu() - edellinen->alku, sävel.korkeus};
                continue;
            }
            // A higher note, the held pitch struck again and outlasting it,
            // or legato; beside a second voice, not legato far below and
            // held over for longer than a line's leap down is, or held over
            // for longer than a hair with a higher note coming in over it
            // early, or far below with the line going on over it: then the
            // other hand's. The held pitch struck just as a lower note under
            // it lets go is that lower voice going on, as an Alberti bass
            // meets a detached melody's pitch.
            const bool yksin = soiden || (yksinLegato && lyödäänSointuna(sävelet, i))
                || (alkoiYksin && !ylempiAlkaaAlla(sävelet, i));
            const bool kaksiÄäntä = toinenÄäni(merkit, *edellinen, sävelet, i, yksin);
            const bool myöhemmin = yksin && !kaksiÄäntä && toinenÄäni(merkit, *edellinen, sävelet, i, false);
            const bool yllä = soiYli && !kaukanaAlla(*edellinen, sävel) && alemmanYllä(alempi, sävel);
            const double yhdessä = edellinen->loppu() - sävel.alku;
            const bool toistuu = edellinen->korkeus.midi() == sävel.korkeus.midi()
                && sävel.loppu() > edellinen->loppu() + toleranssi
                && !(alaääniAlla && std::fabs(sävel.alku - alaäänenLoppu) <= yhdessäPäättyvät + toleranssi);
            bool jatkuu = ylempi || toistuu
                || (legatona
                    && (!kaksiÄäntä
                        || (!(kaukanaAlla(*edellinen, sävel) && yhdessä > kaukaaLegato + toleranssi)
                            && !(yhdessä > legatonVähimmäis + toleranssi && ylempiAlkaaAlla(sävelet, i))
                            && !tauonSäestys(*edellinen, sävelet, i))));
            bool pedaali = false;
            if (!jatkuu && (!alaääniAlla || yllä)) {
                // A lower note that comes and goes under the held one is a
                // lower voice; one that outlasts it goes on with the line,
                // and so does a broken chord the pedal holds: its notes end
                // together, each starting under the one before. A note
                // struck as a chord's top has its accompaniment under it.
                pedaali = päättyvätYhdessä(*edellinen, sävel)
                    && (polkimella || (!sointuna && polkimellaJatkuu(sävelet, i)));
                jatkuu = jatkuuYli(*edellinen, sävelet, i, kaksiÄäntä && !yllä, myöhemmin || yllä,
                                   soiYli ? soinut : 0)
                    || pedaali;
            }
            if (!jatkuu) {
                // Started under a note held on above it: a lower voice.
                tulos.pudotettu = true;
                alaääniAlla = true;
                alaäänenLoppu = sävel.loppu();
                lisääKohta(tulos.alaäänet, sävel.alku);
                alempi = sävel;
                continue;
            }
            // Legato, a line going on, or a higher line entering over a held
            // note: the note before ends where this one begins.
            soiYli = (!legatona || yhdessä > legatonVähimmäis + toleranssi) && !pedaali
                && sävel.loppu() > edellinen->loppu() + toleranssi;
            soiden = soiYli && !kaksiÄäntä;
            soinut = yhdessä;
            yksinLegato = legatona && !toinenÄäni(merkit, *edellinen, sävelet, i, true);
            alkoiYksin = false;
            pidetyt[pidettyjä - 1].kesto = sävel.alku - edellinen->alku;
            polkimella = pedaali;
        } else if (edellinen && toinenÄäni(merkit, *edellinen, sävelet, i, false) && tauonSäestys(*edellinen, sävelet, i)) {
            // In a rest of the line, the other hand's.
            tulos.pudotettu = true;
            lisääKohta(tulos.alaäänet, sävel.alku);
            continue;
        } else {
            polkimella = soiden = yksinLegato = soiYli = false;
            alkoiYksin = merkit.isEmpty() || merkit.first() > sävel.alku + toleranssi;
        }
        if (pidettyjä != i)
            pidetyt[pidettyjä] = sävel;
        ++pidettyjä;
        soinnunAlku = viimeksiLyöty = sävel.alku;
        sointuna = alaääniAlla = false;
    }
    if (pidettyjä < pidetyt.size())
        pidetyt.resize(pidettyjä);
    return tulos;
}
