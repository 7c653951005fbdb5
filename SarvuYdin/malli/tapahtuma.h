#pragma once
// One event of a track: a note or a rest. Both may carry a lyric syllable
// (chord sheets keep their lyrics on rests).

#include "SarvuYdin/malli/pituus.h"

#include <QString>
#include <optional>
#include <variant>

struct Sävel {
    Sävelnimi sävelnimi = Sävelnimi::c;
    Oktaavi oktaavi = Oktaavi::yksiviivainen;
    std::optional<Etumerkki> etumerkki;
    Kesto kesto = Kesto::neljäsosa;
    bool pisteellinen = false;
    std::optional<QString> tavu;   // the syllable sung on this note, as typed
    bool tavuJatkuu = false;       // a hyphen follows: the word goes on

    friend bool operator==(const Sävel& a, const Sävel& b);
};

struct Tauko {
    Kesto kesto = Kesto::neljäsosa;
    bool pisteellinen = false;
    std::optional<QString> tavu;
    bool tavuJatkuu = false;

    friend bool operator==(const Tauko& a, const Tauko& b);
};

struct Tapahtuma {
    std::variant<Sävel, Tauko> arvo;

    Tapahtuma() : arvo(Tauko{}) {}
    Tapahtuma(const Sävel& sävel) : arvo(sävel) {}
    Tapahtuma(const Tauko& tauko) : arvo(tauko) {}

    bool onSävel() const { return std::holds_alternative<Sävel>(arvo); }
    bool onTauko() const { return std::holds_alternative<Tauko>(arvo); }
    const Sävel* sävel() const { return std::get_if<Sävel>(&arvo); }
    Sävel* sävel() { return std::get_if<Sävel>(&arvo); }
    const Tauko* tauko() const { return std::get_if<Tauko>(&arvo); }
    Tauko* tauko() { return std::get_if<Tauko>(&arvo); }

    // The fields that both variants share.
    Kesto kesto() const;
    bool pisteellinen() const;
    const std::optional<QString>& tavu() const;
    bool tavuJatkuu() const;
    void asetaKesto(Kesto kesto, bool pisteellinen);
    void asetaTavu(std::optional<QString> tavu, bool jatkuu);

    // The length in quarter notes, × 1.5 when dotted.
    double leveys() const { return leveysYksikköinä(kesto(), pisteellinen()); }

    friend bool operator==(const Tapahtuma&, const Tapahtuma&) = default;
};

size_t qHash(const Sävel& sävel, size_t siemen = 0);
size_t qHash(const Tauko& tauko, size_t siemen = 0);
size_t qHash(const Tapahtuma& tapahtuma, size_t siemen = 0);
