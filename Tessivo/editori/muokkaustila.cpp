/*
 * Keeps the editor state's references to tracks, bars and events valid while the song and the
 * palette change. References the song no longer has are dropped, clamped or reset, and those at or
 * after an inserted bar move along with it. The queries then pick the bar or input place from what
 * remains.
 */
#include "Tessivo/editori/muokkaustila.h"

namespace {

bool onTahti(int tahti, int tahteja)
{
    return tahti >= 0 && tahti < tahteja;
}

} // namespace

void Muokkaustila::sovitaKappaleeseen(const Kappale& kappale)
{
    const int tahteja = int(kappale.tahdit.size());
    // The track is settled first, because the view and the event counts below are taken from it.
    if (raita >= kappale.raitoja())
        raita = 0;
    if (raitapyyntö && raitapyyntö->raita >= kappale.raitoja())
        raitapyyntö.reset();
    const Kappale näkymä = kappale.vaihdettu(raita);
    const auto tapahtumia = [&](int tahti) { return int(näkymä.tahdit.at(tahti).tapahtumat.size()); };

    // The bar is checked before its events are counted, since at() throws for a bar that is gone.
    if (valittu && (!onTahti(valittu->tahti, tahteja) || valittu->indeksi < 0
                    || valittu->indeksi >= tapahtumia(valittu->tahti)))
        valittu.reset();
    if (valinta && !onTahti(valinta->tahti, tahteja))
        valinta.reset();
    if (jäänytSointupaikka && !onTahti(jäänytSointupaikka->tahti, tahteja))
        jäänytSointupaikka.reset();
    if (sanatMuokattavana && !onTahti(*sanatMuokattavana, tahteja))
        sanatMuokattavana.reset();
    if (tahtialue) {
        if (tahtialue->ankkuri >= tahteja)
            tahtialue.reset();
        else
            tahtialue->pää = std::min(tahtialue->pää, tahteja - 1);
    }
    // Unlike a selected event, the cursor may stand after the last one: with 4 events, 4 is valid
    // for it but not for valittu.
    if (kohdistin && !(onTahti(kohdistin->tahti, tahteja) && kohdistin->kohta <= tapahtumia(kohdistin->tahti)))
        kohdistin = loppu(näkymä);
}

void Muokkaustila::asetaPaneeli(Paneeli uusi, const Kappale& kappale)
{
    if (uusi == paneeli)
        return;
    paneeli = uusi;
    sointukirjoitus.tyhjennä();
    // The chord place chosen before the note palette opened is remembered, and sointupaikanTahti
    // passes over it there. valitseSointupaikka forgets it, so choosing the same place again
    // counts.
    jäänytSointupaikka = paneeli == Paneeli::sävelet ? valinta : std::nullopt;
    if (paneeli == Paneeli::sävelet && !kohdistin)
        kohdistin = melodianJatko(kappale.vaihdettu(raita));
}

void Muokkaustila::valitseSointupaikka(const Paikkavalinta& paikka)
{
    valinta = paikka;
    jäänytSointupaikka.reset();
}

Kohdistin Muokkaustila::syöttöpaikka(const Kappale& kappale) const
{
    return kohdistin ? *kohdistin : melodianJatko(kappale.vaihdettu(raita));
}

std::optional<int> Muokkaustila::sointupaikanTahti() const
{
    if (!valinta || (paneeli == Paneeli::sävelet && valinta == jäänytSointupaikka))
        return std::nullopt;
    return valinta->tahti;
}

std::optional<int> Muokkaustila::kohdetahti() const
{
    // The chord place goes before the selected event, and that before the cursor.
    if (const std::optional<int> tahti = sointupaikanTahti())
        return tahti;
    if (valittu)
        return valittu->tahti;
    if (kohdistin)
        return kohdistin->tahti;
    return std::nullopt;
}

void Muokkaustila::tahtiLisätty(int tahti)
{
    const auto siirrä = [tahti](int& i) {
        // With a bar inserted at 2, bar 1 stays and 2 becomes 3. A range of 1 to 3 grows to 1 to
        // 4, taking in the new bar.
        if (i >= tahti)
            ++i;
    };
    if (valinta)
        siirrä(valinta->tahti);
    if (jäänytSointupaikka)
        siirrä(jäänytSointupaikka->tahti);
    if (sanatMuokattavana)
        siirrä(*sanatMuokattavana);
    if (kohdistin)
        siirrä(kohdistin->tahti);
    if (valittu)
        siirrä(valittu->tahti);
    if (tahtialue) {
        siirrä(tahtialue->ankkuri);
        siirrä(tahtialue->pää);
    }
}
