// Practice choices of the presentation.

#include "Tessivo/esitys/harjoitteluvalinnat.h"

#include "SarvuYdin/malli/kappale.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace Harjoitteluvalinnat {

namespace {

// Gives the lowest octave among the notes, or nothing when there are none; sävel() is null for an
// event that is not a note.
std::optional<Oktaavi> alinOktaavi(const Kappale& stemma)
{
    std::optional<Oktaavi> alin;
    for (const Tahti& tahti : stemma.tahdit)
        for (const Tapahtuma& tapahtuma : tahti.tapahtumat)
            if (const Sävel* sävel = tapahtuma.sävel(); sävel && (!alin || sävel->oktaavi < *alin))
                alin = sävel->oktaavi;
    return alin;
}

} // namespace

QList<Odotettava> odotettavat(const Kappale& kappale, const Kappale& stemma)
{
    // Chords are looked for in the whole song, notes below only in the followed part.
    const bool sointuja =
        std::any_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(), [](const Tahti& t) { return !t.soinnut.isEmpty(); });
    if (!sointuja)
        return {Odotettava::melodia};
    if (alinOktaavi(stemma))
        return {Odotettava::melodia, Odotettava::soinnut, Odotettava::molemmat};
    return {Odotettava::soinnut};
}

QList<Oktaavi> koskettimistonOktaavit(Odotettava odotettava, int raita, const Kappale& stemma)
{
    if (odotettava != Odotettava::melodia)
        return {Oktaavi::pieni, Oktaavi::yksiviivainen};
    if (raita <= 0)
        return {Oktaavi::yksiviivainen, Oktaavi::kaksiviivainen};
    // A part without notes starts from `pieni`.
    const Oktaavi alin = alinOktaavi(stemma).value_or(Oktaavi::pieni);
    // Here the lowest octave becomes the upper of the two, so the keyboard does not go above
    // `kolmiviivainen`.
    if (alin == Oktaavi::kolmiviivainen)
        return {Oktaavi::kaksiviivainen, Oktaavi::kolmiviivainen};
    // Relies on the octave values rising one by one.
    return {alin, Oktaavi(int(alin) + 1)};
}

} // namespace Harjoitteluvalinnat

// With 60 and 64 held before and 64 and 67 now, 67 is pressed and 60 released. On the first call
// every held key counts as pressed.
Midimuisti::Muutos Midimuisti::muuta(const Soivat& soivat)
{
    std::set<int> nyt;
    for (const auto& [midi, voimakkuus] : soivat.sävelet)
        nyt.insert(midi);
    Muutos muutos;
    std::set_difference(nyt.begin(), nyt.end(), edelliset.begin(), edelliset.end(),
                        std::inserter(muutos.painetut, muutos.painetut.end()));
    std::set_difference(edelliset.begin(), edelliset.end(), nyt.begin(), nyt.end(),
                        std::inserter(muutos.päästetyt, muutos.päästetyt.end()));
    // Only after both differences, which need the old keys.
    edelliset = std::move(nyt);
    return muutos;
}
