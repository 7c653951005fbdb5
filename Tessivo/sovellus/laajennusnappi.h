#pragma once
// The "»" button that a toolbar shows when its items do not fit: the style's
// own symbol is a dark picture that vanishes on a dark toolbar, so it is drawn
// here in the toolbar's text colour, anew whenever the palette changes.

class QToolBar;

// `seuraaLaajennusnapinVäriä(rivi)`: keeps the toolbar's overflow button in
// its text colour for as long as the toolbar lives.
void seuraaLaajennusnapinVäriä(QToolBar& rivi);
