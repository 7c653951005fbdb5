#pragma once
// Chords and syllables read from photos of printed music, joined to the song
// that the recognition service made of the same photos: the photo syllables
// are aligned with the song's syllables by their letters, the hyphens the
// photo shows are copied onto the notes, and each chord goes into the bar at
// the beat of the song syllable that stands nearest below it on the page.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace Sointutäydennys {

struct Kuvasointu {
    Sointu sointu;
    double x = 0; // the chord's centre as a fraction of the page width
    int rivi = 0;  // the chord row, numbered on across pages

    friend bool operator==(const Kuvasointu&, const Kuvasointu&) = default;
};

struct Kuvatavu {
    QString teksti;
    double x = 0;
    bool jatkuu = false; // a hyphen follows it on the page
    int rivi = 0;        // the chord row above its lyric row

    friend bool operator==(const Kuvatavu&, const Kuvatavu&) = default;
};

struct Tulos {
    QList<int> lisätytSoinnut;  // a bar number, from 1, for every chord added
    QList<int> korjatutSoinnut; // … and for every chord replaced
    int tavuviivat = 0;         // notes that got the continuation mark

    friend bool operator==(const Tulos&, const Tulos&) = default;
};

// Joins the photo's chords and syllables into the song. Never fails; a song
// without lyrics, or no photo syllables, leaves the song as it was.
Tulos täydennä(Kappale& kappale, const QList<Kuvasointu>& soinnut, const QList<Kuvatavu>& tavut);

// The pairs (photo syllable, song syllable) whose letters agree, found by a
// global alignment; both indices increase.
QList<std::pair<int, int>> kohdista(const QStringList& kuvassa, const QStringList& kappaleessa);

// The Levenshtein distance counted in characters.
int muokkausetäisyys(const QString& a, const QString& b);

} // namespace Sointutäydennys
