#pragma once
// Repeats and endings as the bars mark them: the spans, the playing order with
// the repeats played out, remarks on inconsistent marks and the marks in words.
//
// A bar marks a repeat with three fields: `kertausAlkaa` (a repeat starts
// here), `kertausLoppuu` (the last bar of a repeat, with the number of passes)
// and `maali` (an ending: the bar sounds only on that pass). Edits store pass
// counts 2 … 9 and endings 1 … 9; values read from a file may be anything, and
// every function here ends on any of them. The edits of the marks are in
// muokkaus/kertaukset.h.
//
// The song's questions (`Kappale.kertausjaksot`, `Kappale.soittojärjestys`,
// …) are free functions taking the song first; `Tahti.kertauskuvaus` is
// `kertauskuvaus(const Tahti&)`.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QStringList>
#include <optional>

// `Kappale.kertojaEnintään`: the largest pass count and ending number.
inline constexpr int kertojaEnintään = 9;
// A pass count held within 2 … kertojaEnintään.
int kertojaRajattu(int kerrat);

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
// `kertausjakso(kappale, tahti)`: the first span that holds the bar.
std::optional<Kertausjakso> kertausjakso(const Kappale& kappale, int tahti);
// Some bar has a true start mark, a pass count or an ending.
bool onKertauksia(const Kappale& kappale);
// The same asked of bars alone.
bool onKertauksia(const QList<Tahti>& tahdit);

// `soittojärjestys(kappale, alkaen)`: the bar indices in the order they sound, from the
// first time bar `alkaen` sounds; empty when it never sounds. From bar 0 the
// whole order. A pass count of 10 or more plays nine passes, and the order
// never holds more than ten entries per bar.
QList<int> soittojärjestys(const Kappale& kappale, int alkaen = 0);
// The whole playing order of a list of bars, as indices into the list.
QList<int> tahtienSoittojärjestys(const QList<Tahti>& tahdit);

// Remarks on the marks: a repeat started inside an open one, a repeat without
// an end, an ending outside every span; sorted by bar number.
QList<Epävarmuus> validoiKertaukset(const Kappale& kappale);

// The marks in words, for the screen reader: "kertaus alkaa", "n. maali",
// "kertaus päättyy, n kertaa", each when it applies. The laid-out bar passes
// its own copies of the three fields.
QStringList kertauskuvaus(std::optional<bool> kertausAlkaa, std::optional<int> maali,
                          std::optional<int> kertausLoppuu);
QStringList kertauskuvaus(const Tahti& tahti);
