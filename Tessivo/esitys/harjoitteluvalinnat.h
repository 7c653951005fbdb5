#pragma once
// What practice in a presentation offers: the parts it may wait for, the
// octaves of the on-screen keyboard, and which MIDI keys went down or up
// between two reports of the MIDI input (so their sounds start and stop).

#include "SarvuSoitin/soitin/portit.h"
#include "SarvuSoitin/soitin/syotelahde.h"
#include "SarvuYdin/malli/enumeraatiot.h"

#include <QList>
#include <set>

struct Kappale;

namespace Harjoitteluvalinnat {

// `odotettavat()`: melody alone without chords; all three when the followed
// track has notes; chords alone otherwise.
QList<Odotettava> odotettavat(const Kappale& kappale, const Kappale& stemma);
// `koskettimistonOktaavit()`: two octaves, lowest first.
QList<Oktaavi> koskettimistonOktaavit(Odotettava odotettava, int raita, const Kappale& stemma);

} // namespace Harjoitteluvalinnat

// The MIDI input's memory of the keys it last held.
class Midimuisti {
public:
    struct Muutos {
        std::set<int> painetut;
        std::set<int> päästetyt;
    };
    // The keys new in `soivat` and those gone from it; the memory becomes `soivat`.
    Muutos muuta(const Soivat& soivat);

private:
    std::set<int> edelliset;
};
