/*
 * Steps the chord place onward and lets the song grow when that step gets stuck at its end.
 * jatkaSijoitusta asks seuraavaSijoitus for the next place and appends a bar only when the answer
 * is the current place in the last bar. paikkaViimeisenSoinnunJälkeen looks up the song's latest
 * chord and takes the same step from it, so either function may change the song.
 */
#include "SarvuYdin/muokkaus/sijoituksenjatko.h"

#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>

std::optional<Sijoituspaikka> jatkaSijoitusta(Kappale& kappale, int tahti, const Sointusijoitus& nykyinen,
                                              Sijoittelutapa tapa, Iskuruudukko ruudukko,
                                              const std::optional<Tahtiasettelu>& asettelu,
                                              const std::optional<Tahtiasettelu>& seuraavaAsettelu,
                                              const Leveys& mitoitus)
{
    const std::optional<Sijoituspaikka> seuraava =
        seuraavaSijoitus(kappale, tahti, nykyinen, tapa, ruudukko, asettelu, seuraavaAsettelu, mitoitus);
    if (!seuraava)
        return std::nullopt;
    const bool viimeinen = tahti == kappale.tahdit.size() - 1;
    // Stuck means that bar and placement both come back unchanged while the bar is the last one. A
    // different place within the last bar is returned as it is, and nothing is appended.
    if (!viimeinen || seuraava->tahti != tahti || seuraava->sijoitus != nykyinen)
        return seuraava;
    lisääTyhjäTahti(kappale);
    // The size is read after the append, so the index names the new bar: a song of 4 bars grows to
    // 5 and the place is in bar 4.
    return Sijoituspaikka{int(kappale.tahdit.size()) - 1, {}};
}

namespace {

std::optional<Tahtiasettelu> asetteluIndeksillä(const QList<Tahtiasettelu>& asettelut, int tahti)
{
    // The list holds the bars of a page, so a bar is found by its indeksi and not by its position
    // in the list.
    const auto osuma = std::find_if(asettelut.cbegin(), asettelut.cend(),
                                    [tahti](const Tahtiasettelu& a) { return a.indeksi == tahti; });
    return osuma == asettelut.cend() ? std::nullopt : std::optional(*osuma);
}

} // namespace

std::optional<Sijoituspaikka> paikkaViimeisenSoinnunJälkeen(Kappale& kappale, Sijoittelutapa tapa,
                                                           Iskuruudukko ruudukko,
                                                           const QList<Tahtiasettelu>& asettelut,
                                                           const Leveys& mitoitus)
{
    if (kappale.tahdit.isEmpty())
        return std::nullopt;
    for (int t = int(kappale.tahdit.size()) - 1; t >= 0; --t) {
        const QList<Tahdinsointu>& soinnut = kappale.tahdit.at(t).soinnut;
        if (soinnut.isEmpty())
            continue;
        const Tahdinsointu& viimeinen = *std::max_element(
            soinnut.cbegin(), soinnut.cend(), [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
        // The values are copied because jatkaSijoitusta may append to kappale.tahdit, and the
        // references into the bar's chords may not survive that.
        const Sointusijoitus paikka{.isku = viimeinen.isku, .tavuankkuri = viimeinen.tavuankkuri, .osuus = viimeinen.osuus};
        const auto jatko = [&](Sijoittelutapa jatkotapa) {
            return jatkaSijoitusta(kappale, t, paikka, jatkotapa, ruudukko, asetteluIndeksillä(asettelut, t),
                                   asetteluIndeksillä(asettelut, t + 1), mitoitus);
        };
        // jatkaSijoitusta returns nullopt only before it appends, so a failed first attempt has
        // added no bar when the beat grid is tried.
        if (tapa != Sijoittelutapa::vapaasti)
            if (std::optional<Sijoituspaikka> seuraava = jatko(tapa))
                return seuraava;
        return jatko(Sijoittelutapa::iskulle);
    }
    return Sijoituspaikka{0, {}};
}
