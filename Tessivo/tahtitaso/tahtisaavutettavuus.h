#pragma once
// The bar layer for the screen reader: one element per laid-out bar, a
// button named by its spoken label with the bar's selection as its value and
// four named actions: write lyrics, add a bar after it, delete it and end
// the line after it.

class QAccessibleInterface;
class QObject;
class QString;

// The factory Qt asks for the bar layer's interface; installed once.
QAccessibleInterface* tahtitasonSaavutettavuus(const QString& luokka, QObject* olio);
