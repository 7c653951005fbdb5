// The chord palette's builder and its placing of chords.
#include "Tessivo/tahtitaso/sointupaletti.h"

#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/muokkaus/sijoituksenjatko.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "Tessivo/alusta/tessivoteksti.h"

namespace {

// A selected place can name a bar that the song does not have, so the index is checked at both
// ends before a bar is used.
bool tahtiKappaleessa(const Kappale& kappale, const std::optional<Paikkavalinta>& valinta)
{
    return valinta && valinta->tahti >= 0 && valinta->tahti < kappale.tahdit.size();
}

} // namespace

std::optional<Etumerkki> etumerkki(Etumerkkivalinta valinta)
{
    switch (valinta) {
    case Etumerkkivalinta::ei: return std::nullopt;
    case Etumerkkivalinta::ylennys: return Etumerkki::ylennys;
    case Etumerkkivalinta::alennus: return Etumerkki::alennus;
    }
    // Reached only by a value outside the three cases, which then counts as no accidental.
    return std::nullopt;
}

const QList<Sointulaji>& laadut()
{
    // Named once, when first needed.
    static const QList<Sointulaji> kaikki{
        {QString(), tessivoteksti("duuri")},
        {QStringLiteral("m"), tessivoteksti("molli")},
        {QStringLiteral("7"), tessivoteksti("seiska")},
        {QStringLiteral("m7"), tessivoteksti("molliseiska")},
        {QStringLiteral("maj7"), QStringLiteral("maj7")},
        {QStringLiteral("sus4"), QStringLiteral("sus4")},
        {QStringLiteral("dim"), QStringLiteral("dim")},
    };
    return kaikki;
}

QList<Sointulaji> näytettävätLaadut(Ominaisuustaso taso, const Kappale& kappale, const QString& tallennettuLiite)
{
    if (näkyvissä(Lisäominaisuus::sointujenPoikkeukset, taso, &kappale))
        return laadut();
    QList<Sointulaji> näytettävät;
    // The suffix is tried on a plain C root without accidental or bass. The stored suffix passes
    // even with exceptions, so that the menu can still show the choice in force.
    for (const Sointulaji& laji : laadut())
        if (laji.liite == tallennettuLiite || !onPoikkeuksia(sointuOsista(Sävelnimi::c, std::nullopt, laji.liite, std::nullopt)))
            näytettävät.append(laji);
    return näytettävät;
}

Sijoittelutapa voimassaOlevaTapa(Sijoittelutapa tapa, Ominaisuustaso taso, const Kappale& kappale)
{
    // The stored mode is left alone and merely passed over while placement is hidden, so it
    // applies again once placement is shown.
    return näkyvissä(Lisäominaisuus::sointujenSijoittelu, taso, &kappale) ? tapa : Sijoittelutapa::iskulle;
}

Sointu rakennettuSointu(Sävelnimi pohjasävel, Etumerkkivalinta valinta, const QString& liite)
{
    return sointuOsista(pohjasävel, etumerkki(valinta), liite, std::nullopt);
}

bool sijoitaSointuValintaan(Kappale& kappale, std::optional<Paikkavalinta>& valinta, const Sointu& sointu,
                            const Soinnunsijoitus& sijoitus, const Leveys& mitoitus)
{
    // With no place selected, one is looked up after the last chord and written to valinta. If
    // none is found, valinta stays empty and the check below returns false.
    if (!valinta)
        if (const std::optional<Sijoituspaikka> jälkeen = paikkaViimeisenSoinnunJälkeen(
                kappale, sijoitus.tapa, sijoitus.ruudukko, sijoitus.asettelut, mitoitus))
            valinta = Paikkavalinta{jälkeen->tahti, jälkeen->sijoitus};
    if (!tahtiKappaleessa(kappale, valinta))
        return false;
    const Paikkavalinta paikka = *valinta;
    sijoitaSointu(kappale, sointu, paikka.tahti, paikka.sijoitus);
    // The next place is sought after the chord is in the song. The layouts of this bar and the
    // following one go along: a chord in bar 3 hands over those of bars 3 and 4.
    const std::optional<Sijoituspaikka> seuraava = jatkaSijoitusta(
        kappale, paikka.tahti, paikka.sijoitus, sijoitus.tapa, sijoitus.ruudukko,
        tahdinAsettelu(paikka.tahti, sijoitus.asettelut), tahdinAsettelu(paikka.tahti + 1, sijoitus.asettelut), mitoitus);
    // An empty result clears the selection, and the next call then starts from the search after
    // the last chord.
    valinta = seuraava ? std::optional(Paikkavalinta{seuraava->tahti, seuraava->sijoitus}) : std::nullopt;
    return true;
}

std::optional<Sointu> valittuSointu(const Kappale& kappale, const std::optional<Paikkavalinta>& valinta)
{
    // Checked first, so a place left over from a longer song gives no chord instead of a lookup
    // outside the bars.
    if (!tahtiKappaleessa(kappale, valinta))
        return std::nullopt;
    return sointu(kappale, valinta->tahti, valinta->sijoitus.isku);
}
