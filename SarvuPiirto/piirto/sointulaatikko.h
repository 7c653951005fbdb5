#pragma once
// A chord drawn as a box: a cell in the root's colour with the chord's name,
// small circles for the extra notes that matter (inside the cell) and for the
// notes the chord's structure adds (after it), a square for a slash bass, and
// arrows for accidentals. Also the chord's spoken description.

#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/sointu.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// One chord shown on its own (the presentation's chord view, the palettes).
struct Sointulaatikko {
    Sointu sointu;
    double mittakaava = 1;

    // The box's size: the reserved chord-box width and 24, times the scale.
    QSizeF koko() const;
    // Draws the box scaled, its top leading corner at the painter's origin;
    // 6 points above the cell leave room for the root's arrow.
    void piirrä(QPainter& piirtäjä) const;
    // What the screen reader says of it.
    QString saavutettavaNimi() const;

    // Draws a chord's box. Only the left edge, top and height of `laatikko`
    // count: the cell is `nimenLeveys` wide plus 11 per shown extra note, and
    // the added notes and the bass follow it, 10 each.
    static void piirrä(const Sointu& sointu, const QRectF& laatikko, double nimenLeveys, QPainter& piirtäjä);
    // The same with the letter naming decided by the caller.
    static void piirrä(const Sointu& sointu, const QRectF& laatikko, double nimenLeveys, Sävelkirjaimet kirjaimet,
                       QPainter& piirtäjä);
};

// `Sointu.kuvaus`: the name, the shown extra notes in parentheses and each
// added note after a "+", in the application's letter naming.
QString kuvaus(const Sointu& sointu);
