#pragma once
// The editor toolbar's labels: every button shows its label beside its
// symbol, whatever icon theme the desktop has. Where the window is too narrow
// for every label, the program's own drawn symbols (zoom, sounds, play, song
// settings: read at a glance, their labels kept in their tooltips and for
// screen readers) give up their labels first, in that order, so that no
// command hides behind the toolbar's "»"; with room again they take them back.

class QToolBar;

// `pidäNimet(rivi)`: follows the toolbar's width and items for as long as it lives.
void pidäNimet(QToolBar& rivi);
