#pragma once
// MIDI key messages and the editor's MIDI input: a pressed key becomes a note
// to enter, or the keys held together become a chord when the last of them is
// released; the split mode sends the keys below the split point to chords.
// Plain values without a clock; the keyboard connection delivers the messages.

#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/sointu.h"

#include <QList>
#include <QSet>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

// A key went down or up.
struct MidiViesti {
    enum class Suunta { alas, ylös };
    Suunta suunta = Suunta::alas;
    int sävel = 0; // MIDI note number 0 … 127

    static MidiViesti alas(int sävel) { return {Suunta::alas, sävel}; }
    static MidiViesti ylös(int sävel) { return {Suunta::ylös, sävel}; }

    // `tavuista(tavut)`: the key message of one MIDI 1.0 channel message, on any
    // channel; a note-on of velocity 0 is a release. None for other messages,
    // fewer than three bytes, or a message without its status byte (running
    // status); bytes after the third are ignored.
    static std::optional<MidiViesti> tavuista(std::span<const std::uint8_t> tavut);

    friend bool operator==(const MidiViesti&, const MidiViesti&) = default;
};

size_t qHash(const MidiViesti& v, size_t siemen = 0);

// Collects the keys of one chord: every key pressed since the collector was
// last empty, handed out when the last held key goes up.
struct Sointukerääjä {
    QSet<int> pohjassa; // held now
    QSet<int> kerätyt;  // pressed since the collector was last empty

    bool kesken() const { return !kerätyt.isEmpty(); }
    // The collected keys, ascending, when the last held key goes up.
    std::optional<QList<int>> käsittele(const MidiViesti& viesti);
    void nollaa();

    friend bool operator==(const Sointukerääjä&, const Sointukerääjä&) = default;
};

// What the MIDI keyboard enters: notes, chords, or both split at a key.
enum class Midisyöttötila { sävelet, soinnut, jaettu };

template <> struct Raakaarvot<Midisyöttötila> {
    static constexpr std::array<std::pair<Midisyöttötila, const char*>, 3> arvot{{
        {Midisyöttötila::sävelet, "sävelet"}, {Midisyöttötila::soinnut, "soinnut"},
        {Midisyöttötila::jaettu, "jaettu"}}};
};

struct Midisyöte {
    // A note to enter (its MIDI number) or a recognised chord.
    using Tulos = std::variant<int, Sointu>;

    Midisyöttötila tila = Midisyöttötila::sävelet;
    int jakopiste = 60; // in split mode the keys below it make chords
    Sointukerääjä kerääjä;

    Midisyöte() = default;
    Midisyöte(Midisyöttötila tila, int jakopiste) : tila(tila), jakopiste(jakopiste) {}

    bool sointuKesken() const { return kerääjä.kesken(); }
    // A key press in note entry gives its note; the release of the last key
    // of a chord gives the chord, when one is recognised.
    std::optional<Tulos> käsittele(const MidiViesti& viesti);
    void nollaa() { kerääjä.nollaa(); }

    friend bool operator==(const Midisyöte&, const Midisyöte&) = default;
};
