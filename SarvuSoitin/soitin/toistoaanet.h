/*
 * Keeps a set of sound kinds as bits of one int, so that union, intersection and the subset test
 * are single bitwise operations, usable in constant expressions.
 */
#pragma once
// Which sounds of a timeline a playback includes: its notes, the chord
// accompaniment, the clicks, or any union of them.

#include <initializer_list>

struct Toistoäänet {
    int raaka = 0;

    static const Toistoäänet sävelet;
    static const Toistoäänet soinnut;
    static const Toistoäänet naksut;
    static const Toistoäänet kaikki;

    constexpr Toistoäänet() = default;
    constexpr explicit Toistoäänet(int raakaArvo) : raaka(raakaArvo) {}
    constexpr Toistoäänet(std::initializer_list<Toistoäänet> valinnat)
    {
        for (const Toistoäänet v : valinnat)
            raaka |= v.raaka;
    }

    // Asks for every bit of `muu`: 5 contains 4 but not 6, and any value contains the empty set.
    constexpr bool sisältää(Toistoäänet muu) const { return (raaka & muu.raaka) == muu.raaka; }
    constexpr bool onTyhjä() const { return raaka == 0; }
    constexpr Toistoäänet yhdiste(Toistoäänet muu) const { return Toistoäänet(raaka | muu.raaka); }
    constexpr Toistoäänet leikkaus(Toistoäänet muu) const { return Toistoäänet(raaka & muu.raaka); }

    friend constexpr bool operator==(Toistoäänet, Toistoäänet) = default;
};

inline constexpr Toistoäänet Toistoäänet::sävelet{1};
inline constexpr Toistoäänet Toistoäänet::soinnut{2};
inline constexpr Toistoäänet Toistoäänet::naksut{4};
// The union 1 | 2 | 4; a further kind would take bit 8 and make this 15.
inline constexpr Toistoäänet Toistoäänet::kaikki{7};
