#pragma once
// The words of a photographed chord row read again one by one. Each word is
// cut out of the grey page with a margin, enlarged until its capitals stand
// a given height, parted into ink and paper at its own threshold (a dim
// photo's contrast changes over the page) and read as one line of chord
// characters. The first reading of the page drops marks that the word's own
// reading sees ("E7" read "EI", "F#m" read "Fm") and mixes up letters (E for
// F); it is replaced only by a reading that a second reading confirms.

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

// A word of a chord row as chord symbols and bar lines: its pieces, each with
// its share of the word's box; none when some piece is neither, or no piece
// is a chord.
std::optional<QList<Sana>> sointuinaTaiViivoina(const Sana& sana);

// A word taller than this many pixels is no chord of a chord row but a box
// the first reading made of something else; it is not read again.
inline constexpr double enintäänSananKorkeus = 160;

// The text the engine reads from the word cut out of `sivu` (a grey page)
// with its capitals `korkeus` pixels tall; empty when nothing is read.
// Throws what Tekstinluku::lue throws but Lukuvirhe.
QString lueSana(const QImage& sivu, const Sana& sana, double korkeus, const Tekstinluku::Asetukset& pohja);

// The word as its readings settle it: the first reading (`sana`) and the
// readings `lue` gives at sanojenKorkeudet, in turn, each counted as its
// chord symbols and bar lines; the first of them that two readings agree on.
// None when no two agree: the first reading then stands. `leveys`, the
// page's chord widths, tells whether a chord read alone fills the word's box.
std::optional<QList<Sana>> ratkaiseSana(const Sana& sana, const std::function<QString(double korkeus)>& lue,
                                        const Sointuleveys& leveys = {});

} // namespace Tekstintunnistus
