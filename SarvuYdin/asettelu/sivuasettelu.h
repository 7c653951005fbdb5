#pragma once
// A song laid out as a page: rows of bars with their lanes, event slots, lyric
// pieces, chord slots, repeat and ending marks and marked bars, in points on a
// page of the asked width. Built in one call from the song and the settings,
// never changed afterwards, and never failing; whoever shows a song builds a
// new one whenever the song, the view, the width or a setting changes, and
// scales the finished page.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/rivitavoite.h"
#include "SarvuYdin/asettelu/rivitys.h"
#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QStringList>
#include <optional>

// One row of bars.
struct Riviasettelu {
    double y = 0;                   // top of the row on the page
    QList<Tahtiasettelu> tahdit;    // left to right; may be empty

    friend bool operator==(const Riviasettelu&, const Riviasettelu&) = default;
};

// A range of row indices: `alku` included, `loppu` excluded.
struct Rivialue {
    int alku = 0;
    int loppu = 0;
    friend bool operator==(const Rivialue&, const Rivialue&) = default;
};

// How a page is laid out, each left out when the default serves:
// `Sivuasettelu(kappale, 680, näkymä, mitoitus, {.tahtejaRivilla = 3})`.
// `tahtejaRivilla` below 2 (or none), or `tasaisetRivit` false, fits as many
// bars per line as the width allows, at most the request; otherwise every
// line holds the same count of equally wide bars.
struct Asetteluvalinnat {
    bool melodiaSointulehteen = false; // a chord sheet in the asked view, not the chord view
    std::optional<int> tahtejaRivilla = Rivitavoite::oletus;
    bool tasaisetRivit = true;
    // A bar that holds chords but no note in any track is marked for its
    // length, as the editor warns of it; a printed part leaves it plain, its
    // track simply resting there.
    bool merkitseNuotittomat = true;
};

struct Sivuasettelu {
    double leveys = Mitat::sivuLeveys;    // the width asked for
    double korkeus = 0;
    Näkymä näkymä = Näkymä::melodia;      // the view laid out (a chord sheet may have switched)
    QList<Riviasettelu> rivit;
    double nimilaita = 0;                 // the track-name column at the left of every row: 64 or 0
    QStringList raitojenNimet;
    QList<QList<int>> ylileveätRivit;     // hand-closed rows wider than the page; empty for even lines
    double tavuKoko = Mitat::tavuKoko;    // the syllable size laid out with
    std::optional<Tahtimäärä> tahtimäärä; // the even-line count of this page (an obstacle as on the reference page); absent for fitted lines
    int tekstirivejä = 1;                 // lyric rows every bar reserves (1 for fitted lines)

    // An empty page.
    Sivuasettelu() = default;
    // A chord sheet is laid out in the chord view unless the options ask for
    // its melody; the options also choose fitted or even lines.
    Sivuasettelu(const Kappale& kappale, double leveys, Näkymä näkymä, const Leveys& mitoitus,
                 const Asetteluvalinnat& valinnat = {});

    // Every bar, row after row, left to right.
    QList<Tahtiasettelu> tahdit() const;
    // For every row the indices of its bars.
    QList<QList<int>> rivijako() const;
    // How far right what is laid out reaches: the page's width, or beyond it
    // where a bar stands alone on its row wider than the page (a syllable
    // kept whole on one line in fitted lines) or chords too wide for their
    // bar run past its end. Whoever shows the page lets it be seen that wide.
    double ulottuma() const;
    // `osa(rivit)`: the rows of the range alone, moved to the top of a page of
    // their own height; every other field as it is.
    Sivuasettelu osa(const Rivialue& rivit) const;

    // The top of the page alone, for a view that never shows more (the
    // thumbnail): the song is fitted and measured as for the whole page, but
    // only the rows that start above `korkeus` are laid out (at least the
    // first), and lyrics flowed over a bar count no more rows than that
    // height holds. `korkeus` of the result is that of the rows laid out.
    static Sivuasettelu yläosa(const Kappale& kappale, double leveys, Näkymä näkymä, const Leveys& mitoitus,
                               const Asetteluvalinnat& valinnat, double korkeus);
};
