#pragma once
// What the song settings inspector shows, without its widgets: the names of
// the pick-up lengths, when the song kind may not change, and the footer
// under the new-song defaults button.

#include "SarvuYdin/malli/kappaleoletukset.h"

#include <QString>
#include <optional>

// A pick-up length in the time signature's unit (the quarter, or the eighth
// in /8): 1/4, 3/8, 11/8. Not translated.
QString kohotahdinNimi(double pituus, const Tahtilaji& tahtilaji);

// The song kind is locked while a sarvu song has notes or extra tracks.
bool lajiLukittu(const Kappale& kappale);

// The key as the key picker names it, in the interface language's letters.
QString sävellajinNäyttönimi(const Sävellaji& sävellaji);

// The footer under "Käytä oletuksena uusille kappaleille": what the button
// does, or the values it saved.
QString oletusalaviite(const std::optional<Kappaleoletukset>& tallennetut);
