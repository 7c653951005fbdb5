#pragma once
// The feature level: at the basic level the application hides its advanced
// features, except those the open song already uses, so that its marks can
// always be seen and edited; at the full level everything is shown.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/raakaarvo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

enum class Ominaisuustaso { perus, kaikki };

template <> struct Raakaarvot<Ominaisuustaso> {
    static constexpr std::array<std::pair<Ominaisuustaso, const char*>, 2> arvot{{
        {Ominaisuustaso::perus, "perus"}, {Ominaisuustaso::kaikki, "kaikki"}}};
};

// The advanced features, in the order the settings list them.
enum class Lisäominaisuus {
    kertaukset,            // repeat signs and endings
    raidat,                // extra tracks
    kohotahti,             // the pick-up bar
    harvinaisetTahtilajit, // time signatures other than 2/4, 3/4, 4/4 and 6/8
    sointujenPoikkeukset,  // chords with added notes, other qualities or a bass
    rivijako,              // line division
    tahdinKatkaisu,        // splitting a bar from the keyboard
    harjoittelu,           // the presentation's practice mode
    midinJakotila,         // the MIDI keyboard's split mode
    soinnutÄänestä,        // chords recognised from audio
    tiedostotuonti,        // importing files
    sointujenSijoittelu,   // chords placed on syllables or freely
};

template <> struct Raakaarvot<Lisäominaisuus> {
    static constexpr std::array<std::pair<Lisäominaisuus, const char*>, 12> arvot{{
        {Lisäominaisuus::kertaukset, "kertaukset"},
        {Lisäominaisuus::raidat, "raidat"},
        {Lisäominaisuus::kohotahti, "kohotahti"},
        {Lisäominaisuus::harvinaisetTahtilajit, "harvinaisetTahtilajit"},
        {Lisäominaisuus::sointujenPoikkeukset, "sointujenPoikkeukset"},
        {Lisäominaisuus::rivijako, "rivijako"},
        {Lisäominaisuus::tahdinKatkaisu, "tahdinKatkaisu"},
        {Lisäominaisuus::harjoittelu, "harjoittelu"},
        {Lisäominaisuus::midinJakotila, "midinJakotila"},
        {Lisäominaisuus::soinnutÄänestä, "soinnutÄänestä"},
        {Lisäominaisuus::tiedostotuonti, "tiedostotuonti"},
        {Lisäominaisuus::sointujenSijoittelu, "sointujenSijoittelu"}}};
};

size_t qHash(Ominaisuustaso taso, size_t siemen = 0);
size_t qHash(Lisäominaisuus ominaisuus, size_t siemen = 0);

// `Ominaisuustaso.avain`: the setting that holds the level's stored text.
inline const QString ominaisuustasonAvain = QStringLiteral("ominaisuudet.taso");

// `Ominaisuustaso.aiemmanKäytönAvaimet`: settings whose presence shows that
// the application has been used before.
const QStringList& aiemmanKäytönAvaimet();

// `alkutaso(tallennettu, tallennetutAvaimet)`: the level the
// application settles at start. A stored "perus" or "kaikki" stays (exact
// match); otherwise `kaikki` for someone who has used the application before
// (one of aiemmanKäytönAvaimet() among the stored keys), else `perus`.
// The caller stores the result under ominaisuustasonAvain.
Ominaisuustaso alkutaso(const std::optional<QString>& tallennettu, const QSet<QString>& tallennetutAvaimet);

// The stored level as the views read it: `perus` when absent or unreadable.
Ominaisuustaso tallennettuOminaisuustaso();

// `Kappale.käytetytLisäominaisuudet`: the advanced features the song uses.
QSet<Lisäominaisuus> käytetytLisäominaisuudet(const Kappale& kappale);

// `näkyvissä(ominaisuus, taso, kappale)`: everything at `kaikki`; at `perus` only what
// the open song uses, and nothing when no song is at hand (nullptr).
bool näkyvissä(Lisäominaisuus ominaisuus, Ominaisuustaso taso, const Kappale* kappale);

// `Sointu.onPoikkeuksia`: spelled extra notes, the quality `muu` or a bass note.
bool onPoikkeuksia(const Sointu& sointu);

// `Tahtilaji.perustahtilajit`: 2/4, 3/4, 4/4 and 6/8.
const QList<Tahtilaji>& perustahtilajit();
// `valittavatTahtilajit(taso, nykyinen)`: the time signatures a picker
// offers, in the order of Tahtilaji::valittavat(): all of them at `kaikki`;
// at `perus` the basic ones and the song's current one when it is offered at all.
QList<Tahtilaji> valittavatTahtilajit(Ominaisuustaso taso, const std::optional<Tahtilaji>& nykyinen);
