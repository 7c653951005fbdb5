/*
 * Builds the defaults for a new song from stored settings or from an existing song. Both factories
 * return through the constructor with values, which clamps the tempo, so neither has to check its
 * range.
 */
#include "SarvuYdin/malli/kappaleoletukset.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/pituus.h"
#include "SarvuYdin/malli/savellajiteksti.h"

#include <algorithm>
#include <cmath>

Kappaleoletukset::Kappaleoletukset(const Tahtilaji& tahtilaji, const Sävellaji& sävellaji, double tempo)
    : tahtilaji(tahtilaji), sävellaji(sävellaji), tempo(rajattuTempo(tempo))
{
}

double Kappaleoletukset::rajattuTempo(double tempo)
{
    // The test must come first, since std::clamp would pass NaN through and turn infinity into a
    // bound. Finite values are held: 250 gives 200 and 30 gives 40.
    if (!std::isfinite(tempo))
        return varatempo;
    return std::clamp(tempo, alinTempo, ylinTempo);
}

Kappaleoletukset Kappaleoletukset::tallennetuista(const std::optional<QString>& tahtilaji,
                                                  const std::optional<QString>& sävellaji,
                                                  std::optional<double> tempo)
{
    // Absent and unreadable texts both end as nullopt here, so one value_or covers the two cases.
    const std::optional<Tahtilaji> t = tahtilaji ? Tahtilaji::nimestä(*tahtilaji) : std::nullopt;
    const std::optional<Sävellaji> s = sävellaji ? sävellajiTekstistä(*sävellaji) : std::nullopt;
    return {t.value_or(Tahtilaji::neljäNeljäsosaa()), s.value_or(Sävellaji{}), tempo.value_or(varatempo)};
}

Kappaleoletukset Kappaleoletukset::kappaleesta(const Kappale& kappale, double oletustempo)
{
    return {kappale.tahtilaji, kappale.sävellaji, kappale.tempo.value_or(oletustempo)};
}

size_t qHash(const Kappaleoletukset& o, size_t siemen)
{
    return hajautaKaikki(siemen, o.tahtilaji, o.sävellaji, o.tempo);
}
