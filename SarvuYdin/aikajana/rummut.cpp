/*
 * Maps drums to General MIDI notes and staff notes and back, and builds a simple groove from them.
 * korkeus() is the base of both directions on the staff: sävel() gives its note a length, and
 * sävelestä() compares against it. rumpukuvio() repeats such notes into one bar, and
 * lisääRumpukomppi() adds a track for each of three drums and writes that bar through the song.
 */
#include "SarvuYdin/aikajana/rummut.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <QHashFunctions>
#include <cmath>

QString Rumpu::nimi() const
{
    switch (laji) {
    case hihat: return ydinteksti("Hi-hat");
    case virveli: return ydinteksti("Virveli");
    case bassorumpu: return ydinteksti("Bassorumpu");
    case crash: return ydinteksti("Crash");
    case ride: return ydinteksti("Ride");
    case korkeaTomi: return ydinteksti("Korkea tomi");
    case keskitomi: return ydinteksti("Keskitomi");
    case lattiatomi: return ydinteksti("Lattiatomi");
    }
    return {};
}

int Rumpu::gmSävel() const
{
    switch (laji) {
    case hihat: return 42;
    case virveli: return 38;
    case bassorumpu: return 36;
    case crash: return 49;
    case ride: return 51;
    case korkeaTomi: return 50;
    case keskitomi: return 47;
    case lattiatomi: return 43;
    }
    return 0;
}

// The eight staff notes must stay distinct, because sävelestä() returns the first drum whose note
// matches.
Korkeus Rumpu::korkeus() const
{
    switch (laji) {
    case hihat: return {Sävelnimi::f, Oktaavi::iso};
    case virveli: return {Sävelnimi::c, Oktaavi::yksiviivainen};
    case bassorumpu: return {Sävelnimi::g, Oktaavi::pieni};
    case crash: return {Sävelnimi::d, Oktaavi::iso};
    case ride: return {Sävelnimi::a, Oktaavi::iso};
    case korkeaTomi: return {Sävelnimi::e, Oktaavi::yksiviivainen};
    case keskitomi: return {Sävelnimi::g, Oktaavi::yksiviivainen};
    case lattiatomi: return {Sävelnimi::h, Oktaavi::yksiviivainen};
    }
    return {};
}

Sävel Rumpu::sävel(const Pituus& pituus) const
{
    const Korkeus k = korkeus();
    return Sävel{k.sävelnimi, k.oktaavi, std::nullopt, pituus.kesto, pituus.pisteellinen, std::nullopt, false};
}

// Several percussion notes share a drum, so going there and back can change the number: 35 gives
// the bass drum, whose gmSävel() is 36. The note gmSävel() gives for a drum must stay in that
// drum's group here. Within the range, 54, 56 and 58 have no drum.
std::optional<Rumpu> Rumpu::gmSävelestä(int gmSävel)
{
    switch (gmSävel) {
    case 35:
    case 36: return bassorumpu;
    case 37:
    case 38:
    case 39:
    case 40: return virveli;
    case 41:
    case 43: return lattiatomi;
    case 42:
    case 44:
    case 46: return hihat;
    case 45:
    case 47: return keskitomi;
    case 48:
    case 50: return korkeaTomi;
    case 49:
    case 52:
    case 55:
    case 57: return crash;
    case 51:
    case 53:
    case 59: return ride;
    default: return std::nullopt;
    }
}

Rumpu Rumpu::sävelestä(int midi)
{
    for (const Rumpu r : kaikki<Rumpu>())
        if (r.korkeus().midi() == midi)
            return r;
    // A note that matches no drum exactly still gets one, by its place in the octave. A sharp goes
    // with the note below it.
    switch (jakojäännös(midi, 12)) {
    case 0:
    case 1: return virveli;
    case 2:
    case 3: return crash;
    case 4: return korkeaTomi;
    case 5:
    case 6: return hihat;
    case 7:
    // The bass drum and the middle tom are both written on g, so the octave decides: 55 gives the
    // bass drum, 67 the tom.
    case 8: return midi < 60 ? bassorumpu : keskitomi;
    case 9:
    case 10: return ride;
    default: return lattiatomi;
    }
}

size_t qHash(Rumpu rumpu, size_t siemen)
{
    return ::qHash(int(rumpu.laji), siemen);
}

QList<Tapahtuma> rumpukuvio(Rumpu rumpu, const Tahtilaji& tahtilaji)
{
    QList<Tapahtuma> tulos;
    const double tahti = tahtilaji.kesto();
    if (rumpu == Rumpu::hihat) {
        const double määrä = std::round(2 * tahti);
        // A bar length that is not finite, or rounds to no eighth at all, gives an empty pattern.
        if (!std::isfinite(määrä) || määrä < 1)
            return tulos;
        const Sävel kahdeksasosa = rumpu.sävel({Kesto::kahdeksasosa, false});
        // The cap is applied before the conversion to int, which is undefined for a double out of
        // range, and it also bounds the list.
        for (int i = 0; i < int(std::min(määrä, 1e6)); ++i)
            tulos.append(kahdeksasosa);
        return tulos;
    }
    const int iskuja = tahtilaji.iskuja();
    const Pituus pituus = Pituus::lähin(tahtilaji.isku());
    // Strong beats fall every third beat in a metre of threes, else every second.
    const bool kolmittain = iskuja % 3 == 0;
    for (int i = 0; i < iskuja; ++i) {
        const bool vahva = kolmittain ? i % 3 == 0 : i % 2 == 0;
        // With 4 beats the bass drum plays beats 0 and 2 and the snare 1 and 3; with 3 beats the
        // bass drum plays 0 and the snare 1 and 2. Any drum but the bass drum gets the snare's
        // part.
        const bool soi = rumpu == Rumpu::bassorumpu ? vahva : !vahva;
        if (soi)
            tulos.append(rumpu.sävel(pituus));
        else
            tulos.append(Tauko{pituus.kesto, pituus.pisteellinen, std::nullopt, false});
    }
    return tulos;
}

namespace {

// Rests that fill a pick-up of the given length, longest first.
QList<Tapahtuma> kohotahdinTauot(double pituus)
{
    QList<Tapahtuma> tauot;
    for (const Pituus& p : kestoPituuksiksi(pituus).first)
        tauot.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
    return tauot;
}

} // namespace

std::optional<int> lisääRumpukomppi(Kappale& kappale)
{
    if (kappale.laji == Kappalelaji::sointulehti)
        return std::nullopt;
    std::optional<int> ensimmäinen;
    for (const Rumpu rumpu : {Rumpu(Rumpu::hihat), Rumpu(Rumpu::virveli), Rumpu(Rumpu::bassorumpu)}) {
        // A failure at the second or third drum also returns none, though the tracks before it are
        // already added and filled.
        const std::optional<int> k = kappale.lisääRaita(rumpu.nimi());
        if (!k)
            return std::nullopt;
        (*kappale.raidat)[*k].soitin = raakaArvo(Soitin::rummut);
        const QList<Tapahtuma> kuvio = rumpukuvio(rumpu, kappale.tahtilaji);
        // The pick-up stays silent, as rests of its length: an empty list
        // would be a bar left short, and warned of as one.
        const QList<Tapahtuma> kohotahti = kohotahdinTauot(kappale.kohotahti);
        // Only bar 0 can be the pick-up; every other bar gets the same pattern.
        for (int b = 0; b < kappale.tahdit.size(); ++b)
            kappale.tahdit[b].asetaTapahtumat(b == 0 && kappale.onKohotahti() ? kohotahti : kuvio, *k);
        // Set in the first round only, so the result is the hi-hat's track.
        if (!ensimmäinen)
            ensimmäinen = k;
    }
    return ensimmäinen;
}
