#pragma once
// The five shared colours of the windows, each with a light and a dark value.
// The appearance is dark when the palette's window colour is darker than its
// text colour; views take the colours from their palette at every paint and
// repaint when the palette changes (Qt 6.4 offers no colour-scheme query).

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

} // namespace Teemavarit
