#pragma once
// Checks that every user text a package looks up has an English entry, and
// that the English table itself is well formed.

#include <QString>
#include <QStringList>

// The Finnish texts passed as literals to `funktio` (for example "ydinteksti")
// in the package's sources, and the sources of its English table that have a
// translation. Returns the texts without one.
QStringList kääntämättömätTekstit(const QString& pakettikansio, const QString& funktio);
