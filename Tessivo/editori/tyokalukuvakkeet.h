#pragma once
// Symbols of the editor toolbar's commands for desktops whose icon theme has
// none: the theme's own icon where it has one, otherwise a simple symbol
// drawn at each paint in the button-text colour of the application's palette,
// so that it reads in the light and the dark appearance alike. A command with
// a symbol shows it in place of its label on the toolbar; the label stays in
// its tooltip, its menus and for screen readers.

#include <QIcon>

enum class Tyokalusymboli { soita, pysäytä, äänetPäällä, äänetPois, asetukset, zoomaus };

// `työkalukuvake(teemanNimi, symboli)`: the theme's icon `teemanNimi`, or the drawn `symboli`.
QIcon työkalukuvake(const QString& teemanNimi, Tyokalusymboli symboli);
