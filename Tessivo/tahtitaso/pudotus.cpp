/*
 * Turns text dropped on a bar into a change of the song and the selection that goes with it. The
 * text is tried as a dragged note, then as a dragged chord, then as a written chord symbol, and
 * the first reading that fits decides. Both the song and the state are the caller's to write back
 * when the result is true.
 */
#include "Tessivo/tahtitaso/pudotus.h"

#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "Tessivo/tahtitaso/raahausteksti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"

#include <limits>

namespace {

// No chord symbol comes near this; a longer text dropped from elsewhere is no chord.
constexpr qsizetype enintäänSointumerkkiä = 64;

// A bar or event index from outside as an int, when the song could have it.
std::optional<int> indeksinä(std::int64_t arvo)
{
    // The range is tested before the cast, since a 64-bit value such as 5000000000 would not
    // survive it.
    if (arvo < 0 || arvo > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(arvo);
}

} // namespace

bool pudota(const Tahtikerros& kerros, const QStringList& tekstit, QPointF sijainti, Kappale& kappale,
            Muokkaustila& tila, const Kerrosasetukset& asetukset)
{
    const int tahti = kerros.indeksi();
    // The layer's bar must exist in the song being edited, as the code below relies on it.
    if (tekstit.isEmpty() || tahti < 0 || tahti >= kappale.tahdit.size())
        return false;
    const QString& teksti = tekstit.first();
    if (const std::optional<Raahattusävel> sävel = sävelRaahaustekstistä(teksti)) {
        const std::optional<int> lähde = indeksinä(sävel->tahti);
        const std::optional<int> indeksi = indeksinä(sävel->indeksi);
        // The dragged index counts events on the edited track, so it is checked against the song
        // as seen from that track.
        const Kappale näkymä = kappale.vaihdettu(tila.raita);
        // A note that is not there any more moves nothing and selects nothing.
        if (!lähde || !indeksi || *lähde >= näkymä.tahdit.size()
            || *indeksi >= näkymä.tahdit.at(*lähde).tapahtumat.size())
            return false;
        // The drop point is scaled, so it is divided back: x 90 at scale 1.5 is looked up at 60.
        const Kohdistin kohde{tahti, kerros.kohdistinkohta(sijainti.x() / kerros.mittakaava(), tila.raita)};
        const Kohdistin c = kappale.muokkaaRaitaa(
            tila.raita, [&](Kappale& k) { return siirräTapahtuma(k, *lähde, *indeksi, kohde); });
        // The returned cursor stands just after the moved event: place 3 selects event 2.
        tila.valittu = Sävelvalinta{c.tahti, c.kohta - 1};
        return true;
    }
    // Both chord readings below use this same place, which is also the one selected at the end.
    const Sointusijoitus s = kerros.sijoitusKohdassa(sijainti, kappale, asetukset);
    if (const std::optional<Raahattusointu> sointu = sointuRaahaustekstistä(teksti)) {
        const std::optional<int> lähde = indeksinä(sointu->tahti);
        if (!lähde)
            return false;
        siirräSointu(kappale, *lähde, sointu->isku, tahti, s);
    } else if (const std::optional<Sointu> merkki =
                   teksti.size() <= enintäänSointumerkkiä ? sointuMerkistä(teksti) : std::nullopt) {
        sijoitaSointu(kappale, *merkki, tahti, s);
    } else {
        return false;
    }
    tila.valitseSointupaikka(Paikkavalinta{.tahti = tahti, .sijoitus = s});
    return true;
}
