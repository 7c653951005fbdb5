#pragma once
// Moving keys and songs between keys: a key moved by semitones, the distance
// between two keys, and a whole song moved into another key or by semitones.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/savellaji.h"

// `Sävellaji.sävelluokka`: the root's pitch class, 0 to 11 (c = 0).
int sävelluokka(const Sävellaji& sävellaji);

// `transponoitu(sävellaji, puolisävelaskelta)`: the selectable key of the same quality n
// semitones away, whatever the sign or size of n. Always spelled as the
// selectable keys are: g♭ major moved by 0 is f♯ major.
Sävellaji transponoitu(const Sävellaji& sävellaji, long long puolisävelaskelta);

// `välimatka(mistä, mihin)`: the shift from `mistä` to `mihin`, −5 to 6;
// qualities are ignored (a minor to c major is 3).
int välimatka(const Sävellaji& mistä, const Sävellaji& mihin);

// `sävellajissa(kappale, sävellaji)`: the song moved into a key by the shortest way,
// or the other way round when the notes would leave the range; the key is
// then set to `sävellaji` exactly. Throws Transponointivirhe when neither
// way fits; a shift of 0 (c major to c minor) changes only the key.
Kappale sävellajissa(const Kappale& kappale, const Sävellaji& sävellaji);

// `transponoituPuolisävelaskel(kappale, puolisävelaskelta)`: the song moved by n semitones
// into the selectable key n semitones away. Throws Transponointivirhe.
Kappale transponoituPuolisävelaskel(const Kappale& kappale, long long puolisävelaskelta);
