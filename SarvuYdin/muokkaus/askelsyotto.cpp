#include "SarvuYdin/muokkaus/askelsyotto.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/syotevirhe.h"

namespace Askelsyöttö {

Korkeus korkeus(long long midi, const Sävellaji& sävellaji)
{
    // The range first: the spelling's arithmetic needs a sane number.
    if (Sävelala::sisältää(midi))
        if (const std::optional<Korkeus> k = Korkeus::midistä(midi, kirjoitusasuMidille(sävellaji, midi)))
            return *k;
    throw Syötevirhe(ydinteksti("Soitettu sävel on sarvujen alan ulkopuolella (MIDI %1).", midi),
                     ydinteksti("Tuettu ala on C–h3, eli viisi oktaavia isosta C:stä ylöspäin."));
}

} // namespace Askelsyöttö
