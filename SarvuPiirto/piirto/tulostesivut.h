#pragma once
// The printout's pages: a page of a part (title block, notation, verses and
// footer) and the keyboard guide page, drawn in points on an A4 page whose
// top left is the painter's origin.

#include "SarvuPiirto/piirto/otsikkolohko.h"
#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>
#include <optional>

class QPainter;

namespace Tuloste {

// Page measures beyond the A4 constants of the layout, in points.
inline constexpr double otsikkolohko = 72;  // the title block: 58 and 14 below it
inline constexpr double alatunniste = 26;   // the footer
inline constexpr double nuottitila = 730.85; // the room of a page above the footer

} // namespace Tuloste

// A run of one verse's wrapped lines on a page: lines `alku` up to `loppu`.
struct Säkeistöpala {
    int säkeistö = 0;
    int alku = 0;
    int loppu = 0;
};

struct Tulostesivu {
    Kappale kappale;                    // the part's song
    Sivuasettelu asettelu;              // this page's lines, moved to the top
    bool ensimmäinen = false;           // carries the title block
    QList<Säkeistöpala> säkeistöt;      // the verses, or parts of them, below the lines
    int sivunumero = 1;
    int sivuja = 1;
    std::optional<QString> alaotsikko;  // the part's name
    double nuottienMittakaava = 0;      // the print scale, less for a line taller than a page

    void piirrä(QPainter& piirtäjä, const QList<Tekstilohko>& säkeistöt) const;
};

// The title block of a part's first page, wrapped into the content width.
Otsikkolohko tulosteenOtsikkolohko(const Kappale& kappale, const std::optional<QString>& alaotsikko);
// The verses of a song as printed: one block each, wrapped into the content width.
QList<Tekstilohko> tulosteenSäkeistöt(const Kappale& kappale);
// The height that the title block, notation and verses of a page take, in points.
double sivunKorkeus(const Tulostesivu& sivu, const QList<Tekstilohko>& säkeistöt);

// The keyboard guide page.
void piirräKoskettimistosivu(QPainter& piirtäjä, int sivunumero, int sivuja);
