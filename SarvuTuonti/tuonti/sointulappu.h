#pragma once
// Chord sheets written as plain text: chord lines over lyric lines, ChordPro
// lines with chords in square brackets, "|" progressions, directives in
// braces, comments and section labels. Plain text carries no rhythm, so the
// bars are inferred from the chords: every chord starts a bar and the words
// under it fill the bar one word per beat. A pure computation on values,
// called on every edit of the chord-sheet preview.
//
// Columns count user-perceived characters from 0 within a line; a tab counts
// as four spaces.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Sointulappu {

enum class Rivilaji {
    ohita,       // blank, directive, comment or section label
    soinnut,     // a chord line without bar lines
    sointukulku, // a chord line with "|"
    chordPro,    // a lyric line with chords in square brackets
    sanat,       // a lyric line
};

struct Sarakesointu {
    int sarake = 0;
    Sointu sointu;

    friend bool operator==(const Sarakesointu&, const Sarakesointu&) = default;
};

struct ChordProRivi {
    QString sanat;
    QList<Sarakesointu> soinnut;
};

// The longest text read, in UTF-16 units: far beyond any song or songbook,
// and small enough that reading and previewing it never holds the window.
inline constexpr qsizetype enintäänMerkkejä = 100'000;
// The error of a text longer than that.
Syötevirhe liianPitkä();

// The chord sheet of a text, titled `nimi` when the text names no title.
// Throws Syötevirhe when the text holds no lyrics and no chords or is longer
// than enintäänMerkkejä, and passes on the error of a progression line that
// cannot be read.
Kappale tuo(const QString& teksti, const QString& nimi, const Tahtilaji& tahtilaji);

Rivilaji rivilaji(const QString& rivi);
// The tokens of a line once bar lines, brackets, punctuation, repeat counts
// ("x2", "2x"), the no-chord mark ("N.C.") and the marks "-", "%", "/" are gone.
QStringList merkit(const QString& rivi);
// The chord symbols written in square brackets, left to right.
QStringList hakasulkusoinnut(const QString& rivi);
// The chords of a chord line with the column where each token starts.
QList<Sarakesointu> soinnutSarakkeittain(const QString& rivi);
// The lyric text of a ChordPro line, its bracketed parts removed, and each
// chord with its column in that text.
ChordProRivi chordProRivi(const QString& rivi);
// Appends the bars of one lyric line with the chords standing over it; the
// last bar ends a line of the page.
void lisääRivi(const QString& sanat, const QList<Sarakesointu>& soinnut, Kappale& kappale);
// Reads {title: …}, {artist: …} and their kin into the title and credit line.
void lueDirektiivit(const QStringList& rivit, Kappale& kappale);
// Runs of non-blank lines, untrimmed.
QList<QStringList> lohkot(const QStringList& rivit);
// The title lines of a first paragraph that stands apart from the chords, or none.
std::optional<QStringList> otsikkolohko(const QList<QStringList>& lohkot);

} // namespace Sointulappu
