#pragma once
// The small signs in front of the editor's notice lines: an orange warning
// triangle and an information circle, drawn for the line's text height.

#include <QColor>
#include <QPixmap>

QPixmap varoitusmerkki(int koko, qreal tiheys);
// A circle with an "i" in the colour (the notice's secondary text colour).
QPixmap tietomerkki(int koko, qreal tiheys, const QColor& väri);
