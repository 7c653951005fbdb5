#pragma once
// Repeats and endings: the spans that the bars' marks make, the playing order
// with the repeats played out, remarks on inconsistent marks, the marks in
// words, and every edit of the marks.
//
// A bar marks a repeat with three fields: `kertausAlkaa` (a repeat starts
// here), `kertausLoppuu` (the last bar of a repeat, with the number of passes)
// and `maali` (an ending: the bar sounds only on that pass). Edits store pass
// counts 2 … 9 and endings 1 … 9; values read from a file may be anything, and
// every function here ends on any of them.
//
// The song's operations (`Kappale.kertausjaksot`, `Kappale.kertaa(_:kerrat:)`,
// …) are free functions taking the song first; `Tahti.kertauskuvaus` is
// `kertauskuvaus(const Tahti&)`.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QStringList>
#include <optional>

// `Kappale.kertojaEnintään`: the largest pass count and ending number.
inline constexpr int kertojaEnintään = 9;

// One repeat span.
struct Kertausjakso {
    int alku = 0;              // the first bar of the repeated passage
    int loppu = 0;             // the bar that carries the pass count
    int kerrat = 2;            // the pass count held within 2 … 9
    bool alkuMerkitty = false; // `alku` carries a start mark (otherwise bar 0 or the bar after the previous span)
    int viimeinen = 0;         // the last bar: `loppu` and the ending bars right after it

    bool sisältää(int tahti) const { return alku <= tahti && tahti <= viimeinen; }

    friend bool operator==(const Kertausjakso&, const Kertausjakso&) = default;
};

size_t qHash(const Kertausjakso& j, size_t siemen = 0);

// The spans of the song in bar order.
QList<Kertausjakso> kertausjaksot(const Kappale& kappale);
// `kertausjakso(tahdille:)`: the first span that holds the bar.
std::optional<Kertausjakso> kertausjakso(const Kappale& kappale, int tahti);
// Some bar has a true start mark, a pass count or an ending.
bool onKertauksia(const Kappale& kappale);

// `soittojärjestys(alkaen:)`: the bar indices in the order they sound, from the
// first time bar `alkaen` sounds; empty when it never sounds. From bar 0 the
// whole order. A pass count of 10 or more plays nine passes, and the order
// never holds more than ten entries per bar.
QList<int> soittojärjestys(const Kappale& kappale, int alkaen = 0);

// Remarks on the marks: a repeat started inside an open one, a repeat without
// an end, an ending outside every span; sorted by bar number.
QList<Epävarmuus> validoiKertaukset(const Kappale& kappale);

// The marks in words, for the screen reader: "kertaus alkaa", "n. maali",
// "kertaus päättyy, n kertaa", each when it applies. The laid-out bar passes
// its own copies of the three fields.
QStringList kertauskuvaus(std::optional<bool> kertausAlkaa, std::optional<int> maali,
                          std::optional<int> kertausLoppuu);
QStringList kertauskuvaus(const Tahti& tahti);

// --- Edits. Bar indices outside the song change nothing. ---

// `kertaa(_:kerrat:)`: makes the bars ensimmäinen … viimeinen one repeat of
// `kerrat` passes; the spans it overlaps lose their marks first.
void kertaa(Kappale& kappale, int ensimmäinen, int viimeinen, int kerrat);
// `kertaaRivi(tahti:rivit:)`: repeats the line (a list of bar indices) that
// holds the bar, twice.
void kertaaRivi(Kappale& kappale, int tahti, const QList<QList<int>>& rivit);
// `vaihdaRivinKertaus(tahti:rivit:)`: removes the bar's repeat, or repeats its line.
void vaihdaRivinKertaus(Kappale& kappale, int tahti, const QList<QList<int>>& rivit);
// `poistaKertaus(tahdista:)`: removes the marks of the span that holds the bar,
// or the bar's own start mark and ending.
void poistaKertaus(Kappale& kappale, int tahti);
// Toggles a start mark; a marked start of the same span moves here.
void vaihdaKertauksenAlku(Kappale& kappale, int tahti);
// Toggles a pass count; the end of the span that holds the bar moves here.
void vaihdaKertauksenLoppu(Kappale& kappale, int tahti);
// `asetaKerrat(_:tahdille:)`: the pass count of the span that holds the bar.
void asetaKerrat(Kappale& kappale, int kerrat, int tahti);
// `asetaMaali(_:tahdille:)`: sets (held within 1 … 9) or clears the ending.
void asetaMaali(Kappale& kappale, std::optional<int> maali, int tahti);
// `poistaJaksonMerkit(_:)`: the span's start mark, pass count and endings.
void poistaJaksonMerkit(Kappale& kappale, const Kertausjakso& jakso);
// `puraJakso(_:)`: replaces the span by its bars in playing order, without
// marks; returns the index after the written passage.
int puraJakso(Kappale& kappale, const Kertausjakso& jakso);
// `puraKertaus(tahdista:)`: writes out the span that holds the bar.
std::optional<int> puraKertaus(Kappale& kappale, int tahti);
void puraKaikkiKertaukset(Kappale& kappale);
// `siirräKertausmerkit(poistettavasta:)`: before bar `tahti` is deleted, hands
// its start mark to the next bar or its pass count to the previous one.
void siirräKertausmerkit(Kappale& kappale, int tahti);
