#pragma once
// The editor commands that belong to an advanced feature, and the keyboard
// help rows at a feature level.

#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"

// `Editorikomento.lisäominaisuus`: switching tracks belongs to `raidat`,
// splitting a bar to `tahdinKatkaisu`, every other command to none.
std::optional<Lisäominaisuus> lisäominaisuus(const Editorikomento& komento);

namespace Näppäinkartta {

// `ohje(kirjaimet, taso, kappale)`: the help rows of ohje(kirjaimet),
// keeping a row only when each of its commands needs no feature or one that
// is shown at the level for the song (nullptr: no song).
QList<Näppäinohje> ohje(Sävelkirjaimet kirjaimet, Ominaisuustaso taso, const Kappale* kappale);

} // namespace Näppäinkartta
