#pragma once
// The words of a photographed chord row read again one by one. Each word is
// cut out of the grey page with a margin, enlarged until its capitals stand
// a given height, parted into ink and paper at its own threshold (a dim
// photo's contrast changes over the page) and read as one line of chord
// characters. The first reading of the page drops marks that the word's own
// reading sees ("E7" read "EI", "F#m" read "Fm") and mixes up letters (E for
// F); a reading it made of no chord is replaced by one that a second
// reading confirms, and a chord it read by one that the word's own readings
// agree on while none of them reads that chord. Each of the word's readings
// is of a picture of its own, scaled to its height: one picture read twice
// would be one reading counted as two.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Tekstintunnistus {

// The capital heights, in pixels, a word is read at, in the order they are
// tried: a reading that agrees with one before it ends the word's turn.
inline constexpr double sanojenKorkeudet[] = {48.0, 32.0, 64.0};

// A word is enlarged at most this much: a smaller one has too few pixels to tell.
inline constexpr double enintäänSananSuurennus = 4.0;

// How much a word `pikseleinä` pixels tall is scaled to stand `korkeus`
// pixels tall: enlarged at most enintäänSananSuurennus, shrunk as far as asked.
double sananSuurennus(double pikseleinä, double korkeus);

// The heights of sanojenKorkeudet, in their order, that give a word
// `pikseleinä` pixels tall pictures of their own: a height whose scale lies
// within a tenth of an earlier one's (both held at the largest enlargement)
// would show the engine the same picture again, and is left out.
QList<double> sananKorkeudet(double pikseleinä);

// The height in pixels of a word's box on a page `kuvanKorkeus` pixels tall.
double sananPikselit(const Sana& sana, int kuvanKorkeus);

// A word of a chord row as chord symbols and bar lines: its pieces, each with
// its share of the word's box; none when some piece is neither, or no piece
// is a chord.
std::optional<QList<Sana>> sointuinaTaiViivoina(const Sana& sana);

// A word taller than this many pixels is no chord of a chord row but a box
// the first reading made of something else; it is not read again.
inline constexpr double enintäänSananKorkeus = 160;

// The text the engine reads from the word cut out of `sivu` (a grey page)
// scaled by sananSuurennus() to stand `korkeus` pixels tall; empty when
// nothing is read.
// Throws what Tekstinluku::lue throws but Lukuvirhe.
QString lueSana(const QImage& sivu, const Sana& sana, double korkeus, const Tekstinluku::Asetukset& pohja);

// The word as its readings settle it: the first reading (`sana`) and the
// readings `lue` gives at `korkeudet` (from sananKorkeudet()), in turn, each
// counted as its chord symbols and bar lines. A first reading of no chord
// gives way to the first reading two agree on; it agrees itself with a chord
// read in its place that differs from it only where it read a sign no chord
// is written with ("F?7" with "F#7"), or that it is once held to chord
// characters with a capital first ("FH7" with "F#7", "am" with "Am"), or
// chords that are its small letters but for one root ("cam" with "E Am"),
// or that have a sharp where it read a small letter ("Fem" with "F#m"); a
// chord two agree on that lost such a letter gets its sharp back where the
// letter is one a sharp sign is read as and the chord one a sharp is
// written in ("Fim" read "Fm" twice is F#m, "Fimaj7" read "Fmaj7" stays). A
// first reading of one chord stands once a reading sees it and no more,
// and gives way only to a reading two agree on when none of them sees it;
// a reading that is the chord with a mark less ("G" for "G7") has no say
// while the chord's box is as wide as its text. Nor has any reading that
// drops or changes a mark the first reading saw ("E6" for "Eb", "F" for
// "F#"), one shorter than a chord the first reading read, or one of more
// chords than the first reading saw root letters ("C A7" for "C#7") unless
// its chord leaves room in its box; a chord read alone that fills the box
// may be shorter. None when nothing settles it: the first reading then
// stands.
// `leveys`, the page's chord widths, tells whether a chord read alone fills
// the word's box.
std::optional<QList<Sana>> ratkaiseSana(const Sana& sana, const QList<double>& korkeudet,
                                        const std::function<QString(double korkeus)>& lue,
                                        const Sointuleveys& leveys = {});

} // namespace Tekstintunnistus
