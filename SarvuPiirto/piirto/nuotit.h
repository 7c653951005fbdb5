#pragma once
// `Nuotit`, the notation canvas: draws a laid-out page as the notation. Every
// bar is a framed cell with its note lanes, lyric rows and chord lane, note
// figures and rests, syllables, chord boxes, bar-repeat signs, repeat signs
// and ending brackets; track names stand at the left of each line. Positions
// all come from the layout; the canvas decides only how things look. It
// highlights the playing bar and event, marks uncertain bars, and follows the
// note-style and bar-repeat settings. One painting function serves the
// editor's widget, images, thumbnails and the PDF alike.

#include "SarvuPiirto/piirto/nuottityyli.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

// The playing event: the bar's index (from 0) and the event's index in that
// bar's melody.
struct Soivapaikka {
    int tahti = 0;
    int indeksi = 0;
    friend bool operator==(const Soivapaikka&, const Soivapaikka&) = default;
};

// A closed range of line indices.
struct Rivivalinta {
    int ensimmäinen = 0;
    int viimeinen = 0;
    friend bool operator==(const Rivivalinta&, const Rivivalinta&) = default;
};

// How a canvas is drawn, each left out when not needed:
// `Nuotit(asettelu, {.mittakaava = 2, .soivaTahti = 3})`.
struct Nuottivalinnat {
    double mittakaava = 1;
    std::optional<int> soivaTahti;          // the playing bar's number, counted from 1
    std::optional<Soivapaikka> soivaPaikka; // the playing event
    std::optional<Rivivalinta> rivit;       // the lines to draw; absent for all
    std::optional<Nuottityyli> tyyli;       // forced by the caller; absent to follow the setting
};

struct Nuotit {
    Sivuasettelu asettelu;
    double mittakaava = 1;
    std::optional<int> soivaTahti;          // the playing bar's number, counted from 1
    std::optional<Soivapaikka> soivaPaikka; // the playing event
    std::optional<Rivivalinta> rivit;       // the lines to draw; absent for all
    std::optional<Nuottityyli> pyydettyTyyli; // forced by the caller; absent to follow the setting

    // Each bound of a line range is clamped into the page's lines; on a page
    // without lines a range draws nothing.
    explicit Nuotit(Sivuasettelu asettelu, const Nuottivalinnat& valinnat = {});

    // The indices of the lines drawn.
    QList<int> näkyvätRivit() const;
    // The height of the drawn part, unscaled.
    double korkeus() const;
    // How far the drawing moves up so that the first drawn line is at the top.
    double siirto() const;
    // The page's width and the drawn height, scaled.
    QSizeF koko() const;
    // The style in force: the forced one, else the setting.
    Nuottityyli tyyli() const;

    // Paints the canvas with its top left at the painter's origin. With a
    // visible rectangle (in the canvas's scaled coordinates) only the lines
    // that reach into it are painted.
    void piirrä(QPainter& piirtäjä, const QRectF& näkyvä = QRectF()) const;

    // One spoken element per drawn bar: the bar's rectangle on the canvas
    // (scaled) and its label. With `tahdinNimi` (a bar index to its name) the
    // labels name the bars as the song does, a pick-up uncounted.
    struct Saavutettava {
        QRectF alue;
        QString nimi;
    };
    QList<Saavutettava> saavutettavat(const std::function<QString(int)>& tahdinNimi = {}) const;
};
