#pragma once
// Runs a command of a window by its object name, as a click on it would: an
// action is triggered, and a toolbar button or action with a menu opens its
// menu. "tessivo --komento NAME" uses it, so that the guide's picture script
// can open any window or menu of the program as a user does.

#include <QString>

class QWidget;

// False when the window has no visible, enabled command of that name.
bool ajaNimettyKomento(QWidget& ikkuna, const QString& nimi);
