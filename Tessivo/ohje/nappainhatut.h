#pragma once
// The key caps the shortcut window shows for a key of the editor's map.

#include "SarvuYdin/muokkaus/nappainkartta.h"

#include <QStringList>

// First any second key the window binds to the same command (Alt+Return for
// the line break, which works where the desktop keeps Meta+Return for
// itself), then the map's own key.
QStringList näppäinhatut(const Näppäin& näppäin, bool ohjaus, bool optio);
