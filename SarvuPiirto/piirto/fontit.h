#pragma once
// The notation's fonts. Noto Serif (regular, bold, italic) sets syllables,
// chord names, titles and verses; Noto Sans stands for the default design
// (repeat counts, ending numbers, the printout's footer). Both are built into
// the library and registered on first use, so measuring and drawing use the
// same faces on every machine. Needs a QGuiApplication.
//
// Sizes are points of the page, the unit of every layout. A QFont from here
// carries its size as a point size at 72 dots per inch; `laitteelle` makes the
// copy a painter needs on a device of another resolution (a screen at 96 dpi,
// a PDF writer at 1200), so that a text of size 13 is 13 units high in the
// painter's own coordinates whatever the device.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;
class QPainter;

enum class Kirjasin {
    serif, // the notation's serif design
    sans,  // the default design
};

// A font of the notation at a size in points of the page. Hinting is off, so
// widths grow in proportion to the size and a scaled drawing keeps the
// measured widths.
QFont fontti(Kirjasin kirjasin, double koko, QFont::Weight paino = QFont::Normal, bool kursiivi = false);

// The same font for drawing on a device (see above).
QFont laitteelle(const QFont& fontti, const QPaintDevice* laite);
// Sets the font on the painter for its device.
void asetaFontti(QPainter& piirtäjä, const QFont& fontti);

// Metrics of a font in points of the page.
QFontMetricsF fonttimitat(const QFont& fontti);
// A device on which a font's point size is its size in pixels: text laid out
// for it (QTextLayout) draws at the same size on any painter.
QPaintDevice* pistelaite();

// Whether the built-in faces could be registered; without them the nearest
// installed serif and sans faces stand in.
bool fontitSisäänrakennettu();
