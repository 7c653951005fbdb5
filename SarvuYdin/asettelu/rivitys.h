#pragma once
// Bars into lines: the width a bar needs for a quarter-note unit and its
// syllables, the sections that explicit line breaks cut, the even-line bar
// count, the shrinking of units, and the two ways of breaking bars into lines
// (runs of n bars, or as many as fit the width).
//
// `tahdit` is a song's bar list; every per-bar list is indexed like it. Lines
// are lists of bar indices, in order. Everything is pure and never fails.

#include "SarvuYdin/malli/tahti.h"

#include <QList>
#include <functional>
#include <optional>

// The result of the even-line count.
struct Tahtimäärä {
    int tahtejaRivilla = 1;        // the count granted, at least 1
    int pyydetty = 1;              // the count asked for, unchanged
    std::optional<int> esteenä;    // the first bar whose shortest note was too narrow at the asked count

    friend bool operator==(const Tahtimäärä&, const Tahtimäärä&) = default;
};

size_t qHash(const Tahtimäärä& määrä, size_t siemen = 0);

namespace Rivitys {

// --- The width model ---

// The width a bar needs: its length at the unit, plus what its syllables
// stick out past their notes' time, at least 30, plus its two margins. A
// missing syllable width counts as none.
double tahdinLeveys(const Tahti& tahti, double yksikkö, const QList<double>& tavuleveydet);
// Per melody event: the wider of its syllable and its length at the unit.
QList<double> paikkojenLeveydet(const Tahti& tahti, double yksikkö, const QList<double>& tavuleveydet);
// The same for one event.
double paikanLeveys(const Tapahtuma& tapahtuma, double yksikkö, double tavuleveys);
// The unit that makes a bar of the given length fill a cell of the given width.
double ruudunYksikkö(const Tahti& tahti, double kesto, double ruutu);

// --- Sections ---

// The lines the user closed by hand; bars after the last explicit break are
// in none.
QList<QList<int>> merkitytRivit(const QList<Tahti>& tahdit);
// The hand-closed lines and, when bars remain, one more section of the rest.
QList<QList<int>> rivijaksot(const QList<Tahti>& tahdit);

// --- Searches ---

// The factors tried on the units, largest first: 1, 0.98, 0.96 … 0.32, 0.30.
const QList<double>& kertoimet();
// The largest factor at which every run of n consecutive bars of every section
// (a shorter section as a whole) fits the width; none when even 0.30 fails.
// The bars marked in `poikkeukset` (over-full bars) are left out of the runs,
// which end before them and start again after them.
std::optional<double> tavoitteenKerroin(const QList<Tahti>& tahdit, int tahtejaRivilla, const QList<double>& yksiköt,
                                        const QList<double>& vähimmäiset, double maxLeveys,
                                        const QList<QList<double>>& tavuleveydet,
                                        const QList<bool>& poikkeukset = {});
// Units scaled by a factor below 1, floored to whole points, never below the
// minimums; unchanged for 1 or more.
QList<double> kerro(const QList<double>& yksiköt, const QList<double>& vähimmäiset, double kerroin);
// Even lines: the largest count from the request down to 2 at which the
// shortest note of every bar still gets a slot of 12 points (1 if none does).
// Without the note check the request (at least 1) is granted as it is. The
// bars marked in `poikkeukset` (over-full bars) neither lower the count nor
// stand in its way: one such bar must not make a long song one bar per line.
Tahtimäärä tasamittainenMäärä(const QList<Tahti>& tahdit, const QList<double>& kestot, int pyydetty,
                              double maxLeveys, bool tarkistaNuotit, const QList<bool>& poikkeukset = {});
// Even lines on a page narrower than the reference page (the editor zoomed
// in, or a narrow window): of the `määrä` bars per line decided on the
// reference page `vertailu` wide, as many as keep every bar at least
// `kapeimmanOsuus` as wide as there; at least 1. At the reference width and
// wider, `määrä` unchanged: the printout is laid out there.
inline constexpr double kapeimmanOsuus = 0.8;
int kapeanSivunMäärä(int määrä, double leveys, double vertailu);
// Even lines at n per line: the marked bars whose shortest note gets less than
// 12 points there. They stand on lines of their own, the whole width wide.
QList<int> omatRivit(const QList<Tahti>& tahdit, const QList<double>& kestot, int tahtejaRivilla,
                     double maxLeveys, const QList<bool>& poikkeukset);

// --- Line breaking ---

// Even lines: every section cut into runs of n; none for n ≤ 0.
QList<QList<int>> jaaJaksoihin(const QList<Tahti>& tahdit, int tahtejaRivilla);
// One line of even lines whose bars share the width in `ruutuja` equal cells:
// n on a line of n bars and on the short last line of a section, fewer where
// the line gave its bars more room.
struct Tasarivi {
    QList<int> tahdit;
    int ruutuja = 1;
    friend bool operator==(const Tasarivi&, const Tasarivi&) = default;
};
// Even lines that make room for what their bars hold: every section is cut
// into runs of n as jaaJaksoihin() cuts it, except that a line whose bars do
// not all fit in cells of 1/n of the width takes fewer, wider bars: k of
// them in cells of 1/k, for the largest k from n down to 1 at which
// `mahtuu(tahti, k)` holds for every bar of the run. A bar alone on its line
// always stands there. None for n ≤ 0.
QList<Tasarivi> jaaTilanMukaan(const QList<Tahti>& tahdit, int tahtejaRivilla,
                               const std::function<bool(int tahti, int ruutuja)>& mahtuu);
// The lines with each of the given bars alone on a line of its own; the bars
// before and after it in its line keep a line each, and every other line
// stays as it was.
QList<QList<int>> erotaOmilleRiveille(const QList<QList<int>>& rivit, const QList<int>& omat);
// Fitted lines: bars join a line while it stays within the width, and a line
// ends after every explicit break. A bar without a unit gets 34.
QList<QList<int>> jaaRiveihin(const QList<Tahti>& tahdit, double maxLeveys, const QList<double>& yksiköt,
                              const QList<QList<double>>& tavuleveydet);
// The same with one unit for every bar and no syllables.
QList<QList<int>> jaaRiveihin(const QList<Tahti>& tahdit, double maxLeveys, double yksikkö);
// Shrinks the units by the largest factor at which every hand-closed line fits
// (0.30 when none does); unchanged without explicit breaks.
QList<double> sovitaYksiköt(const QList<Tahti>& tahdit, const QList<double>& yksiköt, const QList<double>& vähimmäiset,
                            double maxLeveys, const QList<QList<double>>& tavuleveydet);
// The hand-closed lines wider than the width (units 34 when none are given).
QList<QList<int>> ylileveätRivit(const QList<Tahti>& tahdit, double maxLeveys,
                                 const std::optional<QList<double>>& yksiköt,
                                 const QList<QList<double>>& tavuleveydet);

} // namespace Rivitys
