#pragma once
// The layout's text measurer with the notation's real fonts, and the shared
// measurer that every drawn layout uses.

#include "SarvuYdin/asettelu/leveys.h"

#include <QFont>

// Widths of texts set in one line in the notation's serif font, measured
// with Qt's font metrics.
class Fonttimittari : public Tekstimittari {
public:
    // Syllables in regular weight at 13 points, chord names in bold at 12.
    double leveys(const QString& teksti, Tekstityyli tyyli) const override;
    // `fontti(lihavoitu, koko)`: the measuring font, the same the drawing uses.
    static QFont fontti(bool lihavoitu, double koko);
};

// `Leveys.fontilla`: Fonttimittari at syllable size 13, made once and
// shared. The measurer of every layout that is drawn with real fonts: the
// song page, the printout, the editor, the presentation and chord boxes.
const Leveys& leveysFontilla();
