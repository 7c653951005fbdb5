#pragma once
// `Tuloste`, the A4 printout: a song as a PDF document. Each page shows part
// of the notation at the print scale; the first page of a part carries the
// title block, the verses follow the last lines, every page has a footer with
// the notation's credit line and, when a part has two or more pages, the page
// number; an optional last page is the keyboard guide. A song with extra
// tracks prints as one score, as one track's part, or as one part per track.

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

// One page of a printout: paints it in points of its A4 page.
using Tulostesivunpiirto = std::function<void(QPainter&)>;

// Which tracks the printout holds.
struct Raitavalinta {
    enum class Laji {
        yksi,     // the part of one track
        kaikki,   // the whole song as one score
        jokainen, // one part per track, in track order
    };
    Laji laji = Laji::kaikki;
    int raita = 0; // the track of `yksi`

    static Raitavalinta yksi(int raita) { return {Laji::yksi, raita}; }
    static Raitavalinta kaikki() { return {Laji::kaikki, 0}; }
    static Raitavalinta jokainen() { return {Laji::jokainen, 0}; }

    friend bool operator==(const Raitavalinta& a, const Raitavalinta& b)
    {
        return a.laji == b.laji && (a.laji != Laji::yksi || a.raita == b.raita);
    }
};

size_t qHash(const Raitavalinta& valinta, size_t siemen = 0);

// A finished document, or the error that kept it from being made.
struct Tulostepdf {
    QByteArray tavut;
    std::optional<Syötevirhe> virhe;

    bool onnistui() const { return !virhe.has_value(); }
};

namespace Tuloste {

// `pdf(kappale, näkymä, koskettimistoOpaste, tahtejaRivilla, tasaisetRivit, raidat)`:
// the document's bytes, or an error the caller can show when the PDF cannot
// be made. Main thread only.
Tulostepdf pdf(const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste, std::optional<int> tahtejaRivilla,
               bool tasaisetRivit, const Raitavalinta& raidat);
// The same document written to a device (opened for writing if it is not
// open); none on success.
std::optional<Syötevirhe> kirjoita(QIODevice& laite, const Kappale& kappale, Näkymä näkymä,
                                   bool koskettimistoOpaste, std::optional<int> tahtejaRivilla, bool tasaisetRivit,
                                   const Raitavalinta& raidat);

// The same pages painted on a paged device that is already set up (a PDF
// writer, a printer with its whole paper as the page): the A4 page is
// centred on the device's page without scaling. None on success.
std::optional<Syötevirhe> piirrä(QPagedPaintDevice& laite, const Kappale& kappale, Näkymä näkymä,
                                bool koskettimistoOpaste, std::optional<int> tahtejaRivilla, bool tasaisetRivit,
                                const Raitavalinta& raidat);

// The document's pages one by one, each painting itself in points of its A4
// page, for a printout of some of them or of several copies.
QList<Tulostesivunpiirto> sivut(const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste,
                                std::optional<int> tahtejaRivilla, bool tasaisetRivit, const Raitavalinta& raidat);
// Paints `sivut` in the order `järjestys` gives (indices, repeats allowed)
// as the other piirrä() does. None on success.
std::optional<Syötevirhe> piirrä(QPagedPaintDevice& laite, const QList<Tulostesivunpiirto>& sivut,
                                const QList<int>& järjestys);

} // namespace Tuloste

// `sarvujenTekijätiedot`: the notation's credit line, in every footer and in
// the settings' about section.
QString sarvujenTekijätiedot();
