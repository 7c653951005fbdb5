#pragma once
// The printout a share or print request makes: the menu's choices as stored
// settings, and the parameters derived from them for the drawing package's
// printout, the same for printing, a PDF copy and a PDF opened in a viewer.

#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <optional>

// The choices of the share and print menu: three are stored settings, the
// track choice lives with the menu.
struct Tulostevalinnat {
    Näkymä sisältö = Näkymä::melodia;
    bool sanat = true;
    bool opaste = false;
    Raitavalinta raitavalinta = Raitavalinta::kaikki();

    static inline const QString sisältöAvain = QStringLiteral("tuloste.sisältö");
    static inline const QString sanatAvain = QStringLiteral("tuloste.sanat");
    static inline const QString opasteAvain = QStringLiteral("tuloste.opaste");

    // The stored choices, with the track choice `kaikki`.
    static Tulostevalinnat luettu();
};

// One printout request.
struct KappalePDF {
    Kappale kappale; // already without lyrics when lyrics are off
    Näkymä näkymä = Näkymä::melodia;
    bool opaste = false;
    std::optional<int> tahtejaRivilla;
    bool tasaisetRivit = true;
    Raitavalinta raidat = Raitavalinta::kaikki();

    // The document; an error the caller can show when it cannot be made.
    Tulostepdf pdf() const;
    // "<slug of the title>.pdf", "kappale.pdf" for a title that leaves nothing.
    QString tiedostonimi() const;
};

// Whether the menu offers the track choice: a notation song with two or more
// tracks whose content is not chords only.
bool raitavalintaNäkyy(const Kappale& kappale, Näkymä sisältö);

// The parameters of the song and choices, with the page layout's stored bars
// per line and even lines.
KappalePDF tulosteparametrit(const Kappale& kappale, const Tulostevalinnat& valinnat);
