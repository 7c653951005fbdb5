#pragma once
// Lyric text in bars: a greedy word wrapper that cuts over-wide words when
// asked, the layout of a bar's syllables into pieces that remember their event
// and character, and the position of a character inside those pieces. Widths
// come from a Leveys at the layout's current syllable size.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/malli/sointu.h"
#include "SarvuYdin/malli/tapahtuma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

// One piece of a bar's lyric text on one row.
struct Tekstipala {
    int tapahtuma = 0; // index in the laid-out events (the bar's melody)
    int alku = 0;      // user-perceived characters into the event's text
    QString teksti;
    int rivi = 0;      // text row, from 0
    double x = 0;      // left edge, from the start of the row
    double leveys = 0;

    friend bool operator==(const Tekstipala& a, const Tekstipala& b);
};

size_t qHash(const Tekstipala& pala, size_t siemen = 0);

namespace Tekstirivitys {

// No limit on the rows of a wrap.
inline constexpr qsizetype kaikkiRivit = std::numeric_limits<qsizetype>::max();

// Where a character to be wrapped comes from: an event and the character's
// offset in the event's text (its syllable, plus "-" when the word goes on).
struct Alkuperä {
    int tapahtuma = 0;
    int merkki = 0;
    friend bool operator==(const Alkuperä&, const Alkuperä&) = default;
};

// One user-perceived character to be wrapped; spaces between words have no
// origin.
struct Merkki {
    QString merkki;
    std::optional<Alkuperä> alkuperä;
    friend bool operator==(const Merkki&, const Merkki&) = default;
};

// A position in the laid-out text.
struct Kohta {
    int rivi = 0;
    double x = 0;
    friend bool operator==(const Kohta&, const Kohta&) = default;
};

// The start of a syllable inside the pieces.
struct Tavunalku {
    Tavuankkuri ankkuri;
    int rivi = 0;
    double x = 0;
    friend bool operator==(const Tavunalku&, const Tavunalku&) = default;
};

// Greedy wrap at spaces (U+0020 only). "Fits" means a measured width of at
// most `leveys`. With `katkaiseSanat` a word wider than a row is cut at the
// longest prefixes that fit, without hyphens. At most `rivejä` rows are made:
// the first rows of the whole wrap, for a view that shows no more.
QList<QList<Merkki>> rivitäMerkit(const QList<Merkki>& merkit, const Leveys& mitoitus, bool katkaiseSanat,
                                  double leveys, qsizetype rivejä = kaikkiRivit);
// The lyric pieces of a bar's events wrapped into a width, over-wide words
// cut; those of the first `rivejä` rows only.
QList<Tekstipala> asettele(const QList<Tapahtuma>& tapahtumat, double leveys, const Leveys& mitoitus,
                           qsizetype rivejä = kaikkiRivit);
// Rows the pieces occupy, at least 1.
int rivejä(const QList<Tekstipala>& palat);
// A plain text wrapped into rows.
QStringList rivitä(const QString& teksti, double leveys, const Leveys& mitoitus, bool katkaiseSanat);
// The same with each row's width at the measurer's reference size where the
// wrap found it without setting the row (a long syllable cut by its pairs,
// Parimalli); `mitat` is empty otherwise.
struct Rivit {
    QStringList rivit;
    QList<double> mitat;
};
Rivit rivitäMitaten(const QString& teksti, double leveys, const Leveys& mitoitus, bool katkaiseSanat);
// Whether a text set whole measures at most `leveys` at syllable size
// `koko`; a long text already too wide in its start is not measured whole.
bool mahtuu(const QString& teksti, double leveys, const Leveys& mitoitus, double koko);
// A row cut to a width: the text itself when it fits, else its longest start
// of whole characters followed by an ellipsis that fits, the ellipsis alone,
// or the empty text where not even that fits.
QString lyhennetty(const QString& teksti, double leveys, const Leveys& mitoitus);
// The same for a text already known to be wider than `leveys`, with the
// width of what it gives (0 for the empty text): measured, or its characters'
// widths summed where these leave a point to spare.
struct Lyhennys {
    QString teksti;
    double leveys = 0;
};
Lyhennys lyhennettyAlku(const QString& teksti, double leveys, const Leveys& mitoitus);
inline const QString ellipsi = QStringLiteral("\u2026");
// Where a character position of an event's text stands; the position just
// after the text's end is found too.
std::optional<Kohta> x(const QList<Tekstipala>& palat, const Tavuankkuri& ankkuri, const Leveys& mitoitus);
// The start of every Finnish syllable of every word in the pieces, by event
// and offset.
QList<Tavunalku> tavujenAlut(const QList<Tekstipala>& palat, const Leveys& mitoitus);

// The text an event shows: its syllable, with "-" when the word goes on; the
// empty text without a syllable.
QString tapahtumanTeksti(const Tapahtuma& tapahtuma);

} // namespace Tekstirivitys
