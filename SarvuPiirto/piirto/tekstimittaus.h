#pragma once
// The layout's text measurer with the notation's real fonts, and the shared
// measurer that every drawn layout uses.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/mittausmuisti.h"

#include <QFont>

// Widths of texts set in one line in the notation's serif font, measured
// with Qt's font metrics. A measurer remembers the widths it has measured
// (the fonts never change), so that a song laid out again after an edit
// measures only its new texts; the shared one below remembers them for the
// whole run. It may be used from several threads.
class Fonttimittari : public Tekstimittari {
public:
    // Syllables in regular weight at 13 points, chord names in bold at 12.
    double leveys(const QString& teksti, Tekstityyli tyyli) const override;
    bool muistaa() const override { return true; }
    const Tavumuisti* tavumuisti() const override { return &m_tavut; }
    // `fontti(lihavoitu, koko)`: the measuring font, the same the drawing uses.
    static QFont fontti(bool lihavoitu, double koko);

private:
    Leveysmuisti m_muisti;
    Tavumuisti m_tavut;
};

// `Leveys.fontilla`: Fonttimittari at syllable size 13, made once and
// shared. The measurer of every layout that is drawn with real fonts: the
// song page, the printout, the editor, the presentation and chord boxes.
const Leveys& leveysFontilla();
