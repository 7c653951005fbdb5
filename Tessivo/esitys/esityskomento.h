#pragma once
// The editor's command that opens the song in a presentation window: the
// editor's own playback stops first, and the presentation starts at the bar
// where playback would start. Every use opens a new window.

class DokumenttiIkkuna;
class QAction;
class QMenu;

// Adds "Esitys" (Ctrl+Alt+P), "esitys.avaa", to the menu.
QAction* lisääEsityskomento(QMenu& valikko, DokumenttiIkkuna& ikkuna);
