#pragma once
// The geometry of a window not shown yet, settled as showing it would settle
// it: its layouts place every widget, and each widget gets the move and
// resize events that it would otherwise get only when the window shows. A
// song window asks its page's width this way before it shows, so that a
// long song is laid out once, elsewhere, at the width it will be seen at.

class QWidget;

void mitoitaPiilossa(QWidget& ikkuna);
