#pragma once
// The five shared colours of the windows, each with a light and a dark value,
// and the text colours that stand on them. The appearance is dark when the
// palette's window colour is darker than its text colour; views take the
// colours from their palette at every paint and repaint when the palette
// changes (Qt 6.4 offers no colour-scheme query).
//
// A text colour is the palette's own where it stands out from the background
// it is drawn on, and black or white where a palette (a theme's, or one with
// the appearance of the other mode) would leave it unreadable.

#include <QColor>
#include <QPalette>

namespace Teemavarit {

// `Color.taustaYlä` … `Color.korostus`, for the given palette.
QColor taustaYlä(const QPalette& paletti);
QColor taustaAla(const QPalette& paletti);
QColor paneeli(const QPalette& paletti);
QColor paperi(const QPalette& paletti);
QColor korostus(const QPalette& paletti);

bool onTumma(const QPalette& paletti);

// The presentation's control bar: a translucent capsule of the appearance
// over the window's background, and its text and symbols.
QColor ohjainpalkki(const QPalette& paletti);
QColor ohjainpalkinTeksti(const QPalette& paletti);
// The palette of the control bar's widgets: the capsule as their window, the
// capsule's text on it, and buttons whose text stands out from their face.
QPalette ohjainpalkinPaletti(const QPalette& paletti);

// Text on the panels (the palettes, the first-use hint, the line-break
// panel): the palette's window text; the secondary one is a fainter shade of
// it that still reads.
QColor paneelinTeksti(const QPalette& paletti);
QColor paneelinToissijainenTeksti(const QPalette& paletti);
// Text on the page's paper, which stays light in the dark appearance.
QColor paperinTeksti(const QPalette& paletti);
// Text on the accent colour.
QColor korostuksenTeksti(const QPalette& paletti);
// The orange badge that counts a bar's syllables without notes, and its text.
QColor tavumerkki(const QPalette& paletti);
QColor tavumerkinTeksti(const QPalette& paletti);

// A chosen state (a length, an accidental, the dot, a level, a view): its
// face in the accent where that stands out from the `naapuri` it sits among
// (the unchosen faces, or the panel under flat buttons) by 3.5:1, else the
// accent lightened or darkened just so far, so that a style's slightly
// shaded pressed face still keeps 3:1; and the text or symbol on that face,
// white or near-black, whichever reads.
QColor valinta(const QPalette& paletti, const QColor& naapuri);
QColor valinnanTeksti(const QColor& valinta);

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 to 21; a translucent text colour is first laid over the
// background.
double kontrasti(const QColor& teksti, const QColor& tausta);
// The wanted colour where it reaches the contrast on the background; else the
// blend of it towards black or white (whichever reads better) that just does.
QColor luettava(const QColor& teksti, const QColor& tausta, double vähintään = 4.5);

} // namespace Teemavarit
