#pragma once
// Drawing colours: the core's colour texts ("#RRGGBB") turned into colours,
// and the six fixed colours every drawing of the notation uses.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QColor>
#include <QString>

// `värisävy(teksti)`: the first character is dropped, whatever it is, and the rest
// read as an unsigned 32-bit hexadecimal number (an optional leading "+");
// red, green and blue are bits 16–23, 8–15 and 0–7, higher bits ignored.
// Anything unreadable gives black. Always opaque sRGB.
QColor värisävy(const QString& teksti);

// `Sävelnimi.color`: the pitch colour of the name.
QColor color(Sävelnimi sävelnimi);
// `Sävelnimi.tekstiColor`: the colour of text and marks drawn on that colour.
QColor tekstiColor(Sävelnimi sävelnimi);

namespace Piirtovärit {
// Outlines and lines: bar frames, figure outlines, repeat signs, ending brackets.
const QColor& viiva();
// Ink: lyrics, track names, repeat counts and the texts of pages.
const QColor& muste();
// Background of a bar whose length is uncertain.
const QColor& epävarmaTausta();
// Background of the playing bar and its event boxes.
const QColor& soivaTausta();
// The playing bar's frame, the playing event's highlight and its syllables.
const QColor& soivaKorostus();
// Background of every other bar, event box and rest box.
const QColor& valkoinen();
} // namespace Piirtovärit
