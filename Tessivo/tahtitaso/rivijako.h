#pragma once
// Line-break mode without its widgets: which bars end their line, the lines
// as they stand now, and one bar tile's drag and tap. A drag moves the bar
// one line at a time as the pointer crosses line heights, writing the song
// once per line crossed; a press that never moved beyond 6 points is a tap,
// which switches the line break after the bar.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QPointF>
#include <functional>

// True when the bar is in the song and its line ends after it.
bool päättääRivin(const Kappale& kappale, int tahti);

// The lines now: by the song's own breaks when it has any, else as the page
// laid them out (`rivijako`; a bar in no line of it ends no line).
QList<QList<int>> nykyisetRivit(const Kappale& kappale, const QList<QList<int>>& rivijako);

// The gesture on one bar tile.
struct Rivijakoraahaus {
    using Kirjoitus = std::function<void(const Kappale&)>;

    int tahti = 0;
    double rivinKorkeus = 0; // one line's height, in the units of the movement
    int siirretty = 0;       // lines moved so far, signed
    bool raahataan = false;  // the pointer went beyond 6 points

    // The pointer is `siirtymä` away from where it was pressed.
    void liikkui(Kappale& kappale, QPointF siirtymä, const QList<QList<int>>& rivijako, const Kirjoitus& kirjoita);
    // The pointer was let go: a tap switches the line break after the bar.
    void päättyi(Kappale& kappale, const Kirjoitus& kirjoita);
};
