#pragma once
// `Nuottisivu`, the whole song page: the title, the credit line, the notation
// and the extra verses, laid out for the width it is given and drawn at one
// scale. The thumbnailer renders it, and the application shows it as the
// document page and as the live preview of its import sheets.

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QPainter;

// How a page is drawn, each left out when the default serves:
// `Nuottisivu(kappale, {.näkymä = Näkymä::soinnut, .leveys = 408})`.
struct Sivuvalinnat {
    Näkymä näkymä = Näkymä::melodia;
    double leveys = Mitat::sivuLeveys;     // the page's width as drawn, in points
    double mittakaava = 1;                 // of everything drawn: texts, spacings, notation
    std::optional<int> soivaTahti;         // the playing bar's number, counted from 1
    std::optional<int> tahtejaRivilla = Rivitavoite::oletus; // the requested bars per line
    bool tasaisetRivit = true;
    // For a view that never shows more than the page's top (the thumbnail):
    // only the notation's rows that start within this height are laid out.
    std::optional<double> näkyväKorkeus;
    // A chord sheet laid out with its melody lane (while notes are entered).
    bool melodiaSointulehteen = false;
    // The title and the credit line are left to text fields laid over the
    // page (the editor's): each keeps the room of one line, whether the song
    // has the text or not, and nothing is drawn there.
    bool otsikkokentät = false;

    friend bool operator==(const Sivuvalinnat&, const Sivuvalinnat&) = default;
};

// A page's notation laid out beforehand, on any thread, for the page that
// is made of it later on the main thread (Nuottisivu(Ennakkoasettelu)): the
// long part of making the page of a long song, while the event loop turns.
struct Ennakkoasettelu {
    Kappale kappale;
    Sivuvalinnat valinnat;
    Sivuasettelu asettelu; // of `kappale` for `valinnat`, with the shared font measurer

    // Lays the song out as Nuottisivu(kappale, valinnat) would; none when
    // `peruttu` is set before it is done, the layout then stopping at its
    // next measured text. The shared measurer and its fonts may be used
    // from any thread.
    static std::optional<Ennakkoasettelu> tee(Kappale kappale, const Sivuvalinnat& valinnat,
                                              const std::atomic_bool& peruttu);
};

// Where the title fields lie on a page of `otsikkokentät`, from its top.
struct Otsikkorivit {
    double nimenKorkeus = 0;
    double tekijöidenY = 0;
    double tekijöidenKorkeus = 0;
};

struct Sivunosat;

// The page is laid out once, when it is made, for its song and options and the
// settings then in force; its size, its painting and every question about
// where something is drawn read that layout. A changed song, width or setting
// makes a new page. Copies share the layout.
struct Nuottisivu {
    const Kappale kappale;
    const Näkymä näkymä;
    const double leveys;
    const double mittakaava;
    const std::optional<int> soivaTahti;
    const std::optional<int> tahtejaRivilla;
    const bool tasaisetRivit;
    const std::optional<double> näkyväKorkeus;
    const bool melodiaSointulehteen;
    const bool otsikkokentät;

    // The rows of the title fields at a scale.
    static Otsikkorivit otsikkorivit(double mittakaava);

    explicit Nuottisivu(Kappale kappale = {}, const Sivuvalinnat& valinnat = {});
    // The page of a layout made beforehand; only its texts (the title, the
    // credit line, the verses) are set here.
    explicit Nuottisivu(Ennakkoasettelu ennakko);

    // The options the page was made with.
    Sivuvalinnat valinnat() const;

    // The song laid out `leveys` ÷ `mittakaava` wide with the shared font measurer.
    const Sivuasettelu& asettelu() const;
    // How far below the page's top the notation (asettelu(), drawn at
    // `mittakaava`) begins: where an editor lays its marks over the bars.
    double nuottienY() const;
    // The title shown: the song's title, or "Nimetön kappale" when it is empty.
    QString otsikko() const;

    // The page's size: `leveys` wide and as high as its content.
    QSizeF koko() const;
    // Paints the page with its top leading corner at the painter's origin. The
    // title takes `tekstinVäri` (the surrounding default text colour). With a
    // visible rectangle (page coordinates) lines outside it are skipped. A
    // playing event, when given, is highlighted with its bar; the page's
    // layout is not made again for it.
    void piirrä(QPainter& piirtäjä, const QColor& tekstinVäri = Qt::black, const QRectF& näkyvä = QRectF(),
                const std::optional<Soivapaikka>& soiva = std::nullopt) const;

    // What a screen reader finds on the page, top to bottom, in page
    // coordinates: the title and the credit line where the page draws them,
    // each bar as the song names it (Nuotit::saavutettavat()), and each
    // extra verse.
    QList<Nuotit::Saavutettava> saavutettavat() const;

    // Where this page is drawn differently from `edellinen`, in page
    // coordinates, each area as wide as the page: the rows whose bars
    // changed (with the room between rows), and from where the notation's
    // height or the extra verses changed down to the taller page's end. The
    // whole of both pages when the title, the scale, the width, the view or
    // the track names differ. Empty when both are drawn alike.
    QList<QRectF> muuttuneetAlueet(const Nuottisivu& edellinen) const;

private:
    std::shared_ptr<const Sivunosat> m_osat;
};
