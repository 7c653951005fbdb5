/*
 * Carries out copy, cut, paste, duplicate and range selection on the song and editor state the
 * caller passed in by reference. The bars meant are read from the state, the song functions do the
 * change, and the selection is then set to fit the changed song. Copied bars travel as JSON bytes
 * through the clipboard interface, so cut and paste need no direct link to each other.
 */
#include "Tessivo/tahtitaso/tahtikomennot.h"

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "Tessivo/editori/tahtivalinta.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"

#include <algorithm>

namespace {

int tahtejaKappaleessa(const Kappale& kappale)
{
    return int(kappale.tahdit.size());
}

} // namespace

std::optional<Tahtiväli> Tahtikomennot::valitutTahdet() const
{
    return ::valitutTahdet(tila, tahtejaKappaleessa(kappale));
}

bool Tahtikomennot::kopioiLeikepöydälle(const Tahtileike& leike)
{
    QByteArray tavut;
    try {
        tavut = leike.json();
    } catch (const JsonKirjoitusvirhe&) {
        return false;
    }
    // The bytes are complete before the clipboard is touched, so a throw from json() leaves its
    // old contents in place.
    leikepöytä.kirjoita(tavut);
    return true;
}

Kopiointitulos Tahtikomennot::kopioiTahdit()
{
    const std::optional<Tahtiväli> väli = valitutTahdet();
    if (!väli)
        return Kopiointitulos::eiTahtia;
    return kopioiLeikepöydälle(kopioi(kappale, *väli)) ? Kopiointitulos::kopioitu : Kopiointitulos::epäonnistui;
}

Kopiointitulos Tahtikomennot::leikkaaTahdit()
{
    const std::optional<Tahtiväli> väli = valitutTahdet();
    if (!väli)
        return Kopiointitulos::eiTahtia;
    // Bars that cannot go to the clipboard stay in the song: a cut never loses them.
    if (!kopioiLeikepöydälle(kopioi(kappale, *väli)))
        return Kopiointitulos::epäonnistui;
    // The marks go before the bars do, because they name bars by number and would point at other
    // bars afterwards.
    tila.tahtialue.reset();
    tyhjennäMuutValinnat(tila);
    poistaTahdit(kappale, *väli);
    const int jäljellä = tahtejaKappaleessa(kappale);
    // Cutting bars 2 and 3 (from 0) of four leaves two, and min(2, 1) puts the cursor in bar 1,
    // the new last one; with no bars left the inner max gives 0.
    tila.kohdistin = Kohdistin{std::min(väli->alku, std::max(jäljellä - 1, 0)), 0};
    return Kopiointitulos::kopioitu;
}

int Tahtikomennot::liittämiskohta() const
{
    const int n = tahtejaKappaleessa(kappale);
    // A range whose anchor lies past the last bar is passed over. Its far end is clamped: anchor 1
    // and end 9 in a four-bar song insert at max(1, 3) + 1 = 4.
    if (tila.tahtialue && tila.tahtialue->ankkuri < n)
        return std::max(tila.tahtialue->ankkuri, std::min(tila.tahtialue->pää, n - 1)) + 1;
    if (const std::optional<int> sointupaikka = tila.sointupaikanTahti())
        return *sointupaikka + 1;
    if (tila.valittu)
        return tila.valittu->tahti + 1;
    if (tila.kohdistin)
        return tila.kohdistin->kohta == 0 ? tila.kohdistin->tahti : tila.kohdistin->tahti + 1;
    return n;
}

void Tahtikomennot::liitäTahdit(bool korvaten)
{
    const std::optional<QByteArray> tavut = leikepöytä.lue();
    if (!tavut)
        return;
    const std::optional<Tahtileike> leike = Tahtileike::lue(*tavut);
    if (!leike)
        return;
    std::optional<Tahtiväli> liitetyt;
    if (korvaten) {
        const std::optional<Tahtiväli> väli = valitutTahdet();
        // With nothing selected, overwriting starts behind the last bar.
        liitetyt = liitäKorvaten(kappale, *leike, väli ? väli->alku : tahtejaKappaleessa(kappale));
    } else {
        liitetyt = liitä(kappale, *leike, liittämiskohta());
    }
    if (!liitetyt)
        return;
    tyhjennäMuutValinnat(tila);
    tila.tahtialue = Tahtialue(*liitetyt);
}

void Tahtikomennot::monistaTahdit()
{
    const std::optional<Tahtiväli> väli = valitutTahdet();
    if (!väli)
        return;
    const std::optional<Tahtiväli> kopio = monista(kappale, *väli);
    if (!kopio)
        return;
    tyhjennäMuutValinnat(tila);
    tila.tahtialue = Tahtialue(*kopio);
}

void Tahtikomennot::laajennaTahtivalintaa(int askel)
{
    ::laajennaTahtivalintaa(tila, askel, tahtejaKappaleessa(kappale));
}

void Tahtikomennot::valitseTahdetTähän(int tahti)
{
    // Settled before the marks are cleared, since valitutTahdet() reads them.
    int ankkuri = tahti;
    if (tila.tahtialue)
        ankkuri = tila.tahtialue->ankkuri;
    else if (const std::optional<Tahtiväli> väli = valitutTahdet())
        ankkuri = väli->alku;
    tyhjennäMuutValinnat(tila);
    tila.tahtialue = Tahtialue(ankkuri, tahti);
}
