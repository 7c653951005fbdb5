#pragma once
// What the chord palette does, without its widgets: the chord builder's
// accidental and qualities, the placement mode in force, and putting a chord
// at the selected chord place, which then moves on so that chords can be
// entered one after another.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "Tessivo/editori/paikkavalinta.h"

#include <QList>
#include <QString>
#include <optional>

// The accidental of the chord builder's roots, stored by case name.
enum class Etumerkkivalinta { ei, ylennys, alennus };

template <> struct Raakaarvot<Etumerkkivalinta> {
    static constexpr std::array<std::pair<Etumerkkivalinta, const char*>, 3> arvot{{
        {Etumerkkivalinta::ei, "ei"}, {Etumerkkivalinta::ylennys, "ylennys"}, {Etumerkkivalinta::alennus, "alennus"}}};
};

std::optional<Etumerkki> etumerkki(Etumerkkivalinta valinta);

// One quality of the builder: the suffix and its label.
struct Sointulaji {
    QString liite;
    QString nimi;
    friend bool operator==(const Sointulaji&, const Sointulaji&) = default;
};

// The seven qualities of the builder, in order: duuri, molli, seiska,
// molliseiska (named in the user's language), maj7, sus4, dim.
const QList<Sointulaji>& laadut();

// The qualities offered: all of them where chord exceptions are shown,
// otherwise those without exceptions and the one stored.
QList<Sointulaji> näytettävätLaadut(Ominaisuustaso taso, const Kappale& kappale, const QString& tallennettuLiite);

// The stored placement mode where placement is shown, else on the beat.
Sijoittelutapa voimassaOlevaTapa(Sijoittelutapa tapa, Ominaisuustaso taso, const Kappale& kappale);

// The builder's chord on a root.
Sointu rakennettuSointu(Sävelnimi pohjasävel, Etumerkkivalinta etumerkki, const QString& liite);

struct Soinnunsijoitus {
    Sijoittelutapa tapa = Sijoittelutapa::iskulle;
    Iskuruudukko ruudukko = Iskuruudukko::neljäsosa;
    QList<Tahtiasettelu> asettelut; // the page's bars as last laid out
};

// Puts the chord at the selected place and moves the place on (an empty bar
// is appended after the song's last place on the grid). With no place
// selected the chord goes after the song's last chord (the first beat when
// it has none). False, with nothing changed, when the place's bar is not in
// the song; `valinta` then stays. After a chord placed freely no place is
// selected.
bool sijoitaSointuValintaan(Kappale& kappale, std::optional<Paikkavalinta>& valinta, const Sointu& sointu,
                            const Soinnunsijoitus& sijoitus, const Leveys& mitoitus);

// The chord standing at the selected place, if any.
std::optional<Sointu> valittuSointu(const Kappale& kappale, const std::optional<Paikkavalinta>& valinta);
