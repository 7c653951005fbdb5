#pragma once
// The editor's command that opens the song in a presentation window: the
// editor's own playback stops first, and the presentation starts at the bar
// where playback would start. Every use opens a new window.

#include <functional>

class Dokumentti;
class QAction;
class QMenu;
class QWidget;

// Adds "Esitys" (Ctrl+Alt+P), "esitys.avaa", to the menu of the song
// window `ikkuna` that shows `dokumentti`. `lopeta` quits the program from a
// presentation (its quit key), asking about changed songs. The presentation
// ends with `ikkuna`. It shows the words of an open lyrics field too.
QAction* lisääEsityskomento(QMenu& valikko, QWidget& ikkuna, Dokumentti& dokumentti,
                            std::function<bool()> lopeta);
