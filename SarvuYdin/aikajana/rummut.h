#pragma once
// Drums in the notation: each of the eight drums has a fixed note on the
// staff and a General MIDI percussion note, with lookups both ways (the
// imports map percussion to drums, the synthesiser picks a drum sound for a
// note of a drum track), and the basic groove a song can be given.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/raakaarvo.h"

#include <QString>
#include <optional>

// A drum. A value type over its cases (`Rumpu::hihat`), so that the two
// lookups by note are named static functions: `Rumpu.init(gmSävel)` is
// `Rumpu::gmSävelestä(int)` and `Rumpu.init(sävel)` is `Rumpu::sävelestä(int)`;
// `init(rawValue)` is `raakaArvosta<Rumpu>()`.
struct Rumpu {
    enum Laji { hihat, virveli, bassorumpu, crash, ride, korkeaTomi, keskitomi, lattiatomi };

    Laji laji = hihat;

    constexpr Rumpu() = default;
    constexpr Rumpu(Laji laji) : laji(laji) {}
    constexpr operator Laji() const { return laji; }

    // The drum's name in the user's language.
    QString nimi() const;
    // Its General MIDI percussion note.
    int gmSävel() const;
    // Its note on the staff, without accidental.
    Korkeus korkeus() const;
    // The staff note as a note of the given length, without syllable.
    Sävel sävel(const Pituus& pituus) const;

    // The drum of a General MIDI percussion note 35 … 59; none for any other.
    static std::optional<Rumpu> gmSävelestä(int gmSävel);
    // The drum of a drum track's note: its exact staff note, else by pitch class.
    static Rumpu sävelestä(int midi);
};

template <> struct Raakaarvot<Rumpu> {
    static constexpr std::array<std::pair<Rumpu, const char*>, 8> arvot{{
        {Rumpu::hihat, "hihat"}, {Rumpu::virveli, "virveli"}, {Rumpu::bassorumpu, "bassorumpu"},
        {Rumpu::crash, "crash"}, {Rumpu::ride, "ride"}, {Rumpu::korkeaTomi, "korkeaTomi"},
        {Rumpu::keskitomi, "keskitomi"}, {Rumpu::lattiatomi, "lattiatomi"}}};
};

size_t qHash(Rumpu rumpu, size_t siemen = 0);

// `Kappale.lisääRumpukomppi()`: adds hi-hat, snare and bass drum tracks, each
// filled bar by bar with a pattern that follows the time signature (the
// pick-up bar stays silent: rests of its length), and returns the hi-hat's
// track; none for a chord
// sheet, or when no track could be added (the ones added stay).
std::optional<int> lisääRumpukomppi(Kappale& kappale);

// One bar of a drum's groove in a time signature: eighths for the hi-hat; one
// event per beat for the others, the bass drum on the strong beats and the
// snare on the rest.
QList<Tapahtuma> rumpukuvio(Rumpu rumpu, const Tahtilaji& tahtilaji);
