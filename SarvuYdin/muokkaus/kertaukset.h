#pragma once
// The edits of repeats and endings: making a span, toggling and moving its
// marks, writing a repeat out. The spans and the playing order that these
// edits read are in malli/kertausjaksot.h.
//
// The song's operations (`Kappale.kertaa`, `Kappale.asetaMaali`, …) are free
// functions taking the song first. Bar indices outside the song change nothing.

#include "SarvuYdin/malli/kertausjaksot.h"

#include <QList>
#include <optional>

// `kertaa(kappale, ensimmäinen, viimeinen, kerrat)`: makes the bars ensimmäinen … viimeinen one repeat of
// `kerrat` passes; the spans it overlaps lose their marks first.
void kertaa(Kappale& kappale, int ensimmäinen, int viimeinen, int kerrat);
// `kertaaRivi(kappale, tahti, rivit)`: repeats the line (a list of bar indices) that
// holds the bar, twice.
void kertaaRivi(Kappale& kappale, int tahti, const QList<QList<int>>& rivit);
// `vaihdaRivinKertaus(kappale, tahti, rivit)`: removes the bar's repeat, or repeats its line.
void vaihdaRivinKertaus(Kappale& kappale, int tahti, const QList<QList<int>>& rivit);
// `poistaKertaus(kappale, tahti)`: removes the marks of the span that holds the bar,
// or the bar's own start mark and ending.
void poistaKertaus(Kappale& kappale, int tahti);
// Toggles a start mark; a marked start of the same span moves here.
void vaihdaKertauksenAlku(Kappale& kappale, int tahti);
// Toggles a pass count; the end of the span that holds the bar moves here.
void vaihdaKertauksenLoppu(Kappale& kappale, int tahti);
// `asetaKerrat(kappale, kerrat, tahti)`: the pass count of the span that holds the bar.
void asetaKerrat(Kappale& kappale, int kerrat, int tahti);
// `asetaMaali(kappale, maali, tahti)`: sets (held within 1 … 9) or clears the ending.
void asetaMaali(Kappale& kappale, std::optional<int> maali, int tahti);
// `poistaJaksonMerkit(kappale, jakso)`: the span's start mark, pass count and endings.
void poistaJaksonMerkit(Kappale& kappale, const Kertausjakso& jakso);
// `puraJakso(kappale, jakso)`: replaces the span by its bars in playing order, without
// marks; returns the index after the written passage.
int puraJakso(Kappale& kappale, const Kertausjakso& jakso);
// `puraKertaus(kappale, tahti)`: writes out the span that holds the bar.
std::optional<int> puraKertaus(Kappale& kappale, int tahti);
void puraKaikkiKertaukset(Kappale& kappale);
// `siirräKertausmerkit(kappale, tahti)`: before bar `tahti` is deleted, hands
// its start mark to the next bar or its pass count to the previous one.
void siirräKertausmerkit(Kappale& kappale, int tahti);
