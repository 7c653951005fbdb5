#pragma once
// Symbols of the editor toolbar's most used commands, drawn here rather than
// taken from the icon theme (many themes lack them, and some draw them in a
// grey that reads as disabled): a simple shape painted at each paint in the
// button-text colour of the application's palette, so that it reads in the
// light and the dark appearance alike. A command with a symbol shows it in
// place of its label on the toolbar; the label stays in its tooltip, its
// menus and for screen readers.

#include <QIcon>

enum class Tyokalusymboli { soita, pysäytä, äänetPäällä, äänetPois, asetukset, zoomaus };

QIcon työkalukuvake(Tyokalusymboli symboli);
