#pragma once
// A remark on a song that does not stop the work, shown to the user as a list.

#include "SarvuYdin/malli/raakaarvo.h"

#include <QString>
#include <optional>

struct Epävarmuus {
    enum class Lähde { ai, validointi };

    std::optional<int> tahti; // the bar concerned, counted from 1; absent for the whole song
    QString viesti;           // already in the user's language
    Lähde lähde = Lähde::validointi;

    friend bool operator==(const Epävarmuus& a, const Epävarmuus& b);
};

template <> struct Raakaarvot<Epävarmuus::Lähde> {
    static constexpr std::array<std::pair<Epävarmuus::Lähde, const char*>, 2> arvot{{
        {Epävarmuus::Lähde::ai, "ai"}, {Epävarmuus::Lähde::validointi, "validointi"}}};
};

size_t qHash(const Epävarmuus& e, size_t siemen = 0);
