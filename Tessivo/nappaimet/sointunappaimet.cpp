/*
 * Finds what a key does in the chord palette by walking one ordered table. A row fits when its
 * key, its Ctrl demand and its typing state all agree, and the first that fits wins. The same key
 * may therefore stand in several rows.
 */
#include "Tessivo/nappaimet/sointunappaimet.h"

namespace Sointunäppäimet {

const QList<Sidos>& taulukko()
{
    using L = Näppäin::Laji;
    using T = Toiminto;
    using M = Milloin;
    // Ctrl+Return must stay above the other Return rows. They ignore Ctrl, so placed first they
    // would take it as confirm or as opening the lyrics.
    static const QList<Sidos> sidokset{
        {T::rivinvaihto, L::enter, true},
        {T::edellinenPaikka, L::vasen},
        {T::seuraavaPaikka, L::oikea},
        {T::vahvista, L::välilyönti, false, M::kirjoitettaessa},
        {T::vahvista, L::enter, false, M::kirjoitettaessa},
        {T::poistaMerkki, L::poisto, false, M::kirjoitettaessa},
        {T::poistaSointu, L::eteenpäinPoisto, false, M::kirjoitettaessa},
        {T::kirjoitaSanat, L::enter, false, M::eiKirjoitettaessa},
        {T::poistaSointu, L::poisto, false, M::eiKirjoitettaessa},
        {T::poistaSointu, L::eteenpäinPoisto, false, M::eiKirjoitettaessa},
        {T::vaihdaSäveliin, Näppäin::merkki(QStringLiteral("m")), false, M::eiKirjoitettaessa},
    };
    return sidokset;
}

std::optional<Toiminto> toiminto(const Näppäin& näppäin, bool ohjaus, bool kirjoitetaan)
{
    for (const Sidos& s : taulukko()) {
        if (s.näppäin.laji != näppäin.laji || (s.ohjaus && !ohjaus))
            continue;
        // Only the pressed letter is lowered, so letters in the table must be lower case: "M"
        // becomes "m" and matches.
        if (näppäin.laji == Näppäin::Laji::merkki && näppäin.teksti.toLower() != s.näppäin.teksti)
            continue;
        if ((s.milloin == Milloin::kirjoitettaessa && !kirjoitetaan)
            || (s.milloin == Milloin::eiKirjoitettaessa && kirjoitetaan))
            continue;
        return s.toiminto;
    }
    // While a symbol is being typed, "m" ends here and is left to the caller.
    return std::nullopt;
}

} // namespace Sointunäppäimet
