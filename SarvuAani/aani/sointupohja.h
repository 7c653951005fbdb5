#pragma once
// A chord the recognition can name: a root pitch class and one of four
// qualities, with its conversion to the core's chord. The same two naming
// tables (with ♯ or with ♭ signs) name the estimated key.

#include "SarvuYdin/malli/sointu.h"

#include <array>
#include <span>
#include <optional>
#include <utility>

struct Sointupohja {
    // In this order, which is also the order of the templates.
    enum class Laatu { duuri, molli, seiska, molliSeiska };
    static constexpr std::array<Laatu, 4> laadut{Laatu::duuri, Laatu::molli, Laatu::seiska, Laatu::molliSeiska};

    int juuri = 0; // pitch class 0…11: 0 = c, 10 = b flat, 11 = h
    Laatu laatu = Laatu::duuri;

    Sointupohja() = default;
    // Any integer root is brought into 0…11 (-1 gives 11, 14 gives 2).
    Sointupohja(int juuri, Laatu laatu);

    // The core's chord without a bass: named with ♭ signs (`alennuksin`) or ♯ signs.
    Sointu sointu(bool alennuksin) const;
    // "7 molli": the root number and the quality's case name, for diagnostics.
    QString kuvaus() const;

    friend bool operator==(const Sointupohja&, const Sointupohja&) = default;
};

// The template's semitones above the root.
std::span<const int> välit(Sointupohja::Laatu laatu);
const char* nimi(Sointupohja::Laatu laatu);

// The spelling of a pitch class in the ♯ table or the ♭ table; 10 is h with
// a flat in both.
std::pair<Sävelnimi, std::optional<Etumerkki>> sävelluokanNimi(int sävelluokka, bool alennuksin);

size_t qHash(const Sointupohja& pohja, size_t siemen = 0);
