#pragma once
// The bars of a MIDI file as its time signatures lay them out: a first bar
// shorter than the bar of the time signature after it is the pick-up, the
// song takes the time signature most of its bars have, and each bar keeps the
// length the file gives it. A pick-up in sixteenths is lengthened to eighths.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/aikajana/ruutukirjoitin.h"

namespace MidiTiedosto {

struct Metri {
    Tahtilaji tahtilaji;                          // the song's
    double kohotahti = 0;                         // quarter notes; 0 for none
    double alkuTikit = 0;                         // where the song's first bar starts
    QList<Rytmikvantisointi::Tahtiväli> tahdit;  // quarter notes from the file's start
    QList<Tahtilaji> lajit;                       // per bar, the time signature in force in the file
    // The file's pick-up in sixteenths, when it was lengthened to eighths.
    std::optional<Tahtilajimerkki> pyöristettyKohotahti;
};

// `metri(tiedosto, ensimmäinen, viimeinen, enimmäistahdit)`: the bars from
// the one holding tick `ensimmäinen` to the one holding tick `viimeinen`, at
// most `enimmäistahdit` of them.
Metri metri(const Tiedosto& tiedosto, qint64 ensimmäinen, qint64 viimeinen, int enimmäistahdit);

} // namespace MidiTiedosto
