#pragma once
// The chosen one of a group of checkable buttons in a face of its own, that
// stands out from its unchosen neighbours by at least 3:1 in light and dark
// palettes: a style's own pressed shade is hardly darker than the button face
// in a dark theme. The look follows the button's state and every change of
// its parent's palette.

#include <QColor>
#include <QPalette>

#include <functional>

class QAbstractButton;

namespace Valintakorostus {

// What the chosen face must stand out from, for a palette: the unchosen
// buttons' faces, or the panel under flat buttons.
using Naapuri = std::function<QColor(const QPalette&)>;

// The faces of unchosen buttons with a face of their own.
QColor napinPinta(const QPalette& paletti);

// Keeps `nappi`'s look: chosen, its face in `Teemavarit::valinta` against the
// neighbour and its text on it; unchosen, the style's own.
void seuraa(QAbstractButton& nappi, Naapuri naapuri = napinPinta);

} // namespace Valintakorostus
