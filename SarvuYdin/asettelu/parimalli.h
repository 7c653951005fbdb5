#pragma once
// The widths of the pieces of a long plain text found from its letters and
// their pairs, without setting each piece. A font that only kerns pairs sets
// a text as wide as its letters plus the kerning of each pair of neighbours,
// in its own fixed-point units; where a text's whole width is exactly that,
// so is the width of every piece of it, and a syllable of hundreds of
// letters is cut with one text set instead of two for every row.

#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QList>
#include <QString>
#include <optional>

class Parimalli {
public:
    // The model of a text whose characters are each a user-perceived
    // character (below U+0300, no CR), measured with the style's measurer.
    // None when its whole width is not its letters' and pairs' to the last
    // bit, or when a width is not a whole number of 1/64 points, where sums
    // could round differently than one text set whole.
    static std::optional<Parimalli> tekstistä(const QString& teksti, const Tekstimittari& mittari,
                                              Tekstityyli tyyli = Tekstityyli::tavu);

    // The width of `määrä` characters from `alku` on, at the measurer's
    // reference size: what the measurer gives for that piece set whole.
    double leveys(qsizetype alku, qsizetype määrä) const;

private:
    QList<double> m_kirjaimet; // of the first i characters, each alone
    QList<double> m_parit;     // of the kerning of the first i characters' pairs
};
