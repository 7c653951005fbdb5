#pragma once
// Symbols of the editor toolbar's and the presentation bar's commands, drawn here rather than
// taken from the icon theme (many themes lack them, and some draw them in a
// grey that reads as disabled): a simple shape painted at each paint in the
// button-text colour of the application's palette, so that it reads in the
// light and the dark appearance alike. On the toolbar the label stands
// beside the symbol while there is room (tyokalurivinnimet.h); it stays in
// the tooltip, the menus and for screen readers.

#include <QIcon>

#include <QPalette>

class QWidget;

enum class Tyokalusymboli {
    soita, pysäytä, tauko, alkuun, sulje, äänetPäällä, äänetPois, asetukset, zoomaus,
    raidat, nuotit, soinnut, kokoNäyttö, koskettimisto
};

QIcon työkalukuvake(Tyokalusymboli symboli);
// The symbol in the colour `rooli` of `lähde`'s own palette, for a bar with
// a background of its own (the presentation's capsule); the application's
// palette once `lähde` is gone.
QIcon työkalukuvake(Tyokalusymboli symboli, QWidget* lähde, QPalette::ColorRole rooli);
