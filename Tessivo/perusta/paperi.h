#pragma once
// The song page's paper: a rounded sheet (corner radius 14) with a soft
// shadow of black at 18 % opacity, blurred by 14 and lying 6 below it.

#include <QColor>
#include <QRectF>

class QPainter;

void piirräPaperi(QPainter& piirtäjä, const QRectF& alue, const QColor& väri);
