#pragma once
// The three settings the bar layer reads live: the feature level, the chord
// placement mode and the beat grid of chord places.

#include "SarvuYdin/malli/enumeraatiot.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/ominaisuustaso.h"

struct Kerrosasetukset {
    Ominaisuustaso taso = Ominaisuustaso::perus;
    Sijoittelutapa sijoittelutapa = Sijoittelutapa::iskulle;
    Iskuruudukko ruudukko = Iskuruudukko::neljäsosa;

    // "ominaisuudet.taso", "soinnut.sijoittelu" and "soinnut.ruudukko" as stored now.
    static Kerrosasetukset tallennetut();

    // `voimassaOlevaTapa`: the stored mode where the feature level shows
    // chord placement for this song, else placement on the beat.
    Sijoittelutapa voimassaOlevaTapa(const Kappale& kappale) const;
};
