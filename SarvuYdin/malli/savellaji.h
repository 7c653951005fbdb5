/*
 * Keeps a key as it is spelled, so f sharp major and g flat major are unequal although they sound
 * the same.
 */
#pragma once
// A key: root letter, its accidental and major or minor.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <optional>

struct Sävellaji {
    enum class Laatu { duuri, molli };

    Sävelnimi perussävel = Sävelnimi::c;
    std::optional<Etumerkki> etumerkki;
    Laatu laatu = Laatu::duuri;

    friend bool operator==(const Sävellaji&, const Sävellaji&) = default;
};

// These words end the stored key texts; sävellajiTekstistä() compares against its own copies, so
// change both together.
template <> struct Raakaarvot<Sävellaji::Laatu> {
    static constexpr std::array<std::pair<Sävellaji::Laatu, const char*>, 2> arvot{{
        {Sävellaji::Laatu::duuri, "duuri"}, {Sävellaji::Laatu::molli, "molli"}}};
};

size_t qHash(const Sävellaji& s, size_t siemen = 0);
