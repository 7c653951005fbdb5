#pragma once
// The thumbnail of a saved song: the top of its song page, 300 × 390 points
// with a padding of 14, on a warm white, rendered so that the image is as
// high in pixels as the larger requested dimension.

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace Pikkukuva {

inline constexpr double leveys = 300;
inline constexpr double korkeus = 390;
inline constexpr double reunus = 14;
// The largest image side asked for that is drawn.
inline constexpr int suurinKoko = 4096;

// The song's view in a thumbnail: the chord view for a chord sheet.
Näkymä näkymä(const Kappale& kappale);

// How the thumbnail lays its page out.
struct Asettelutapa {
    int tahtejaRivilla = 4;
    bool tasaisetRivit = false;
    double mittakaava = 1; // of the page drawn 272 wide
};

// A song in the notation: 4 bars per line on fitted lines at scale 1.
// A chord sheet: even lines, on which its words flow over each bar (on
// fitted lines they would run into each other), with 4 bars per line when
// the chord boxes of every bar that the frame can show stand side by side
// between the bar's margins, else 2 (keeping four-bar phrases whole), and
// when even 2 bars leave them no room, the page laid out wider and drawn
// smaller (down to half size), so that no box runs over a bar line.
Asettelutapa asettelutapa(const Kappale& kappale);

// `renderöiPikkukuva`: the image at the rendering scale koko ÷ 390 × scale.
// A null image when none could be made.
QImage renderöi(const Kappale& kappale, int koko, double skaala = 1);

// Reads a song file as the program opens it, with the document reader's
// checks and limits; a file larger than the program opens
// (Sarvutiedosto::enintäänTavuja), or one that cannot be read, is refused
// before it is decoded. Throws Syötevirhe.
Kappale lue(const QString& polku);

// The whole job: reads `syöte`, renders and writes a PNG to `tuloste`. On any
// failure nothing is written (an existing file stays as it was) and the error
// comes back, in the user's language; what the system said goes to loki().
std::optional<Syötevirhe> tee(const QString& syöte, const QString& tuloste, int koko);

// The thumbnailer's log: the system's own words about a failure.
const QLoggingCategory& loki();

} // namespace Pikkukuva
