#pragma once
// The words of a photographed or scanned chord sheet, grouped into rows and
// written back as chord-sheet text, each chord row re-spaced so that its
// chords stand over the lyric characters they stand above in the picture.
// Sointulappu then reads that text like typed text.
//
// Positions are fractions of the image's width and height, y measured upward
// from the bottom edge: a larger keskiY is higher on the page.

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QImage>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace Tekstintunnistus {

// How long the words of one image may take; a reading that takes longer is
// stopped and reported as a picture that could not be read.
inline constexpr std::chrono::milliseconds enintäänLukuaikaa{std::chrono::seconds(120)};
// The processor time a chord sheet's page may take before it yields text: a
// photo reads whole in about a second; a picture the engine cannot make
// sense of (a texture, a fine pattern) would take half a minute. A page
// whose text is being read, a songbook page of two hundred lines on a slow
// machine, is read to its end, and reads the same wherever the limit fell.
inline constexpr std::chrono::milliseconds enintäänSuoritinaikaa{std::chrono::seconds(5)};

struct Lukuasetukset {
    // Whether the engine may prefer dictionary words over what it sees.
    bool kielikorjaus = false;
    // Stops the reading from another thread (Tekstinluku::Peruttu).
    Tekstinluku::Keskeytys keskeytys;
    std::chrono::milliseconds aikaraja = enintäänLukuaikaa;
    // The processor time the reading may take on its thread before it has
    // read any text; a picture that yields none by then ends as one past its
    // time limit (Tekstinluku::Asetukset::suoritinaikaRaja).
    std::optional<std::chrono::milliseconds> suoritinaikaa;
    // Rows that look like misread chords are read again as chord symbols:
    // for a chord sheet, whose chord rows are read for their words otherwise.
    bool sointurivitUudelleen = false;
    // A page from a scanner: when nothing is read, the advice is about
    // scanning, not about photographing.
    bool skannattu = false;
};

struct Sana {
    QString teksti;
    double vasen = 0;
    double oikea = 0;
    double keskiY = 0;
    double korkeus = 0;

    friend bool operator==(const Sana&, const Sana&) = default;
};

struct Rivi {
    QList<Sana> sanat; // left to right once the row is finished
    double keskiY = 0; // the running mean of the words' centres
    double korkeus = 0; // the tallest word's height
};

// The words of an image in the reading order of its lines, in Finnish and
// English; on request, rows that look like misread chords are read again as
// chord symbols (tekstintunnistussoinnut.h). Throws Syötevirhe when the image
// cannot be read in time or holds no text, Tekstinluku::Peruttu when
// cancelled. Slow: call it from a worker thread.
QList<Sana> sanat(const QImage& kuva, const Lukuasetukset& asetukset);
QList<Sana> sanat(const QImage& kuva, bool kielikorjaus);

// Words grouped into rows, top to bottom.
QList<Rivi> rivit(const QList<Sana>& sanat);

// The chord-sheet text of the words: rows as lines, an empty line where the
// gap between rows is clearly larger than usual.
QString teksti(const QList<Sana>& sanat);

// A row of chord symbols and "|" bar lines only.
bool onSointurivi(const QList<Sana>& sanat);

// The chords of a chord row written over the lyric row under it, each at the
// column of the lyric character it stands above; "|" is left out.
QString sovitaSointurivi(const QList<Sana>& sointurivi, const QList<Sana>& sanarivi);

} // namespace Tekstintunnistus
