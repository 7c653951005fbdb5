#include "Tessivo/editori/editorikomennot.h"

#include "SarvuYdin/malli/kertausjaksot.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/transponointi.h"
#include "SarvuYdin/muokkaus/kertaukset.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

std::optional<int> valittuTahti(const Kappale& kappale, const Muokkaustila& tila)
{
    const std::optional<int> tahti = tila.kohdetahti() ? tila.kohdetahti() : tila.sanatMuokattavana;
    if (!tahti || *tahti < 0 || *tahti >= kappale.tahdit.size())
        return std::nullopt;
    return tahti;
}

bool valittuTahtiKertauksessa(const Kappale& kappale, const Muokkaustila& tila)
{
    const std::optional<int> tahti = valittuTahti(kappale, tila);
    if (!tahti)
        return false;
    return kertausjakso(kappale, *tahti).has_value() || kappale.tahdit.at(*tahti).kertausAlkaa.value_or(false);
}

Työkalunäkyvyys työkalunäkyvyys(const Kappale& kappale, const Muokkaustila& tila, Ominaisuustaso taso)
{
    const bool sarvu = kappale.laji == Kappalelaji::sarvu;
    const bool kertaus = näkyvissä(Lisäominaisuus::kertaukset, taso, &kappale);
    return {.näkymävalitsin = sarvu,
            .raidat = sarvu && näkyvissä(Lisäominaisuus::raidat, taso, &kappale),
            // Line-break mode can always be left.
            .rivijako = näkyvissä(Lisäominaisuus::rivijako, taso, &kappale) || tila.rivijakotila,
            .kertaus = kertaus,
            .kertausKäytössä = kertaus && valittuTahti(kappale, tila).has_value(),
            .poistaKertaus = valittuTahtiKertauksessa(kappale, tila)};
}

void suljeSiirtyväSanakenttä(Muokkaustila& tila, int ensimmäinenSiirtyvä)
{
    if (tila.sanatMuokattavana && *tila.sanatMuokattavana >= ensimmäinenSiirtyvä)
        tila.sanatMuokattavana.reset();
}

void Editorikomennot::lisääTahti() const
{
    if (!m_dokumentti.viimeistele())
        return;
    // Taken before the write: the song's clamp would move a cursor whose bar
    // the new bar pushed on to the end of the song.
    Muokkaustila tila = m_ohjain.tila();
    std::optional<int> jälkeen = tila.sointupaikanTahti();
    if (!jälkeen && tila.kohdistin)
        jälkeen = tila.kohdistin->tahti;
    Kappale k = m_dokumentti.kappale();
    const std::optional<int> uusi = ::lisääTahti(k, jälkeen);
    if (!uusi || !m_dokumentti.asetaKappale(k))
        return;
    suljeSiirtyväSanakenttä(tila, *uusi);
    tila.tahtiLisätty(*uusi);
    if (k.laji == Kappalelaji::sointulehti)
        tila.sanatMuokattavana = *uusi;
    tila.sovitaKappaleeseen(m_dokumentti.kappale());
    m_ohjain.asetaTila(tila);
}

void Editorikomennot::vaihdaRivinKertaus() const
{
    if (!m_dokumentti.viimeistele())
        return;
    const std::optional<int> tahti = valittuTahti(m_dokumentti.kappale(), m_ohjain.tila());
    if (!tahti)
        return;
    Kappale k = m_dokumentti.kappale();
    ::vaihdaRivinKertaus(k, *tahti, m_ohjain.tila().rivijako);
    m_dokumentti.asetaKappale(k);
}

void Editorikomennot::asetaRivijakotila(bool päällä) const
{
    Muokkaustila tila = m_ohjain.tila();
    tila.rivijakotila = päällä;
    tila.valinta.reset();
    tila.valittu.reset();
    tila.sanatMuokattavana.reset();
    m_ohjain.asetaTila(tila);
}

void Editorikomennot::näkymäVaihtui(Näkymä näkymä) const
{
    if (näkymä != Näkymä::soinnut || m_ohjain.tila().paneeli == Paneeli::soinnut)
        return;
    Muokkaustila tila = m_ohjain.tila();
    tila.paneeli = Paneeli::soinnut;
    m_ohjain.asetaTila(tila);
}

bool Editorikomennot::transponoiKappale(long long puolisävelaskelta) const
{
    if (!m_dokumentti.viimeistele())
        return true;
    const Kappale& k = m_dokumentti.kappale();
    try {
        m_dokumentti.asetaKappale(transponoitu(k, puolisävelaskelta, ::transponoitu(k.sävellaji, puolisävelaskelta)));
        return true;
    } catch (const Transponointivirhe&) {
        return false;
    }
}
