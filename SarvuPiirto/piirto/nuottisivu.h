#pragma once
// `Nuottisivu`, the whole song page: the title, the credit line, the notation
// and the extra verses, laid out for the width it is given and drawn at one
// scale. The thumbnailer renders it, and the application shows it as the
// document page and as the live preview of its import sheets.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

struct Nuottisivu {
    Kappale kappale;
    Näkymä näkymä = Näkymä::melodia;
    double leveys = Mitat::sivuLeveys;     // the page's width as drawn, in points
    double mittakaava = 1;                 // of everything drawn: texts, spacings, notation
    std::optional<int> soivaTahti;         // the playing bar's number, counted from 1
    std::optional<int> tahtejaRivilla;     // the requested bars per line
    bool tasaisetRivit = true;
    // For a view that never shows more than the page's top (the thumbnail):
    // only the notation's rows that start within this height are laid out.
    std::optional<double> näkyväKorkeus;

    // `init(kappale:näkymä:leveys:mittakaava:soivaTahti:tahtejaRivilla:tasaisetRivit:)`.
    Nuottisivu(Kappale kappale, Näkymä näkymä, double leveys, double mittakaava, std::optional<int> soivaTahti,
               std::optional<int> tahtejaRivilla, bool tasaisetRivit);

    // The song laid out `leveys` ÷ `mittakaava` wide with the shared font
    // measurer; only its top with a visible height.
    Sivuasettelu asettelu() const;
    // The title shown: the song's title, or "Nimetön kappale" when it is empty.
    QString otsikko() const;

    // The page's size: `leveys` wide and as high as its content.
    QSizeF koko() const;
    // Paints the page with its top leading corner at the painter's origin. The
    // title takes `tekstinVäri` (the surrounding default text colour). With a
    // visible rectangle (page coordinates) lines outside it are skipped.
    void piirrä(QPainter& piirtäjä, const QColor& tekstinVäri = Qt::black, const QRectF& näkyvä = QRectF()) const;
};
