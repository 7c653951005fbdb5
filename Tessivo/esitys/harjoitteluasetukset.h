#pragma once
// The practice settings of one presentation window: practice on, what it
// waits for, how strictly it judges, and whether the on-screen keyboard is
// shown. Held by the window for its lifetime and never stored.

#include "SarvuSoitin/soitin/portit.h"

struct Harjoitteluasetukset {
    bool päällä = false;
    Odotettava odotettava = Odotettava::melodia;
    Vaatimustaso taso = Vaatimustaso::helppo;
    bool koskettimisto = false;

    // Whether going from `vanha` to this changes what practice does (the keyboard alone does not).
    bool muuttaaHarjoitusta(const Harjoitteluasetukset& vanha) const
    {
        return päällä != vanha.päällä || odotettava != vanha.odotettava || taso != vanha.taso;
    }

    friend bool operator==(const Harjoitteluasetukset&, const Harjoitteluasetukset&) = default;
};
