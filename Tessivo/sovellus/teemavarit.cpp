/*
 * Picks one of two fixed values for each colour from the palette given, and keeps no state between
 * calls.
 */
#include "Tessivo/sovellus/teemavarit.h"

namespace Teemavarit {

namespace {
QColor valitse(const QPalette& paletti, QRgb vaalea, QRgb tumma)
{
    // fromRgb ignores the alpha bits, zero in these constants, so the colour is opaque.
    return QColor::fromRgb(onTumma(paletti) ? tumma : vaalea);
}
} // namespace

bool onTumma(const QPalette& paletti)
{
    // Equal lightness counts as light: 40 against 220 is dark, 128 against 128 is not.
    return paletti.color(QPalette::Window).lightness() < paletti.color(QPalette::WindowText).lightness();
}

QColor taustaYlä(const QPalette& paletti)
{
    return valitse(paletti, 0xF6EFE2, 0x2B251F);
}

QColor taustaAla(const QPalette& paletti)
{
    return valitse(paletti, 0xE6DAC4, 0x1C1814);
}

QColor paneeli(const QPalette& paletti)
{
    return valitse(paletti, 0xF5EDDF, 0x2A241E);
}

QColor paperi(const QPalette& paletti)
{
    // The page stays light in the dark appearance.
    return valitse(paletti, 0xFDFAF3, 0xF4EEE2);
}

QColor korostus(const QPalette& paletti)
{
    return valitse(paletti, 0x1565C0, 0x1565C0);
}

} // namespace Teemavarit
