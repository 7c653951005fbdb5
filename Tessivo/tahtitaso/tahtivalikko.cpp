/*
 * Builds the menu of one bar and holds the song edits behind it. täytäTahdinValikko reads song and
 * state once to choose the items, their texts and whether they are enabled; the handlers run
 * later, when an item is triggered. They therefore keep bar number, index and beat by value and
 * reach the song anew through the Tahtitoiminnot object, mostly with muokkaa(), which hands them
 * song and state together. The named functions take a plain bar number, so they work without a
 * menu.
 */
#include "Tessivo/tahtitaso/tahtivalikko.h"

#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/muokkaus/rivinvaihdot.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editorikomennot.h"
#include "Tessivo/editori/kertausvalikko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"
#include "Tessivo/tahtitaso/tahtikomennot.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"

#include <QIcon>
#include <QMenu>

namespace {

// fromTheme gives an empty icon when the theme lacks the name, and the item then shows its text
// alone. The menu owns the action; the caller connects it.
QAction* lisää(QMenu& valikko, const char* kuvake, const QString& nimi)
{
    return valikko.addAction(QIcon::fromTheme(QString::fromLatin1(kuvake)), nimi);
}

// With four bars 0 to 3 pass, while -1 and 4 fail; an empty song has no valid bar.
bool onTahti(const Kappale& kappale, int tahti)
{
    return tahti >= 0 && tahti < kappale.tahdit.size();
}

} // namespace

void lisääTahtiPerään(Tahtitoiminnot& toiminnot, int tahti)
{
    toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila& tila) {
        const std::optional<int> uusi = ::lisääTahti(k, tahti);
        // An empty result means that there is no new bar to name, and the state then stays as it
        // was.
        if (uusi)
            suljeSiirtyväSanakenttä(tila, *uusi);
        if (uusi && k.laji == Kappalelaji::sointulehti)
            tila.sanatMuokattavana = *uusi;
    });
}

void poistaTahti(Tahtitoiminnot& toiminnot, int tahti)
{
    toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila& tila) {
        suljeSiirtyväSanakenttä(tila, tahti);
        // The state is tidied while `tahti` still means the bar to be removed. The bar range goes
        // wherever it lies, since removing a bar shifts the numbers after it.
        if (tila.valinta && tila.valinta->tahti == tahti)
            tila.valinta.reset();
        tila.tahtialue.reset();
        ::poistaTahti(k, tahti);
    });
}

void avaaSanat(Tahtitoiminnot& toiminnot, int tahti)
{
    // The song stays untouched here, so a changed copy of the state is written back instead of an
    // edit through muokkaa().
    Muokkaustila tila = toiminnot.sidos().tila();
    tila.sanatMuokattavana = tahti;
    toiminnot.sidos().kirjoitaTila(std::move(tila));
}

void vaihdaRivinvaihto(Tahtitoiminnot& toiminnot, int tahti)
{
    toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila&) {
        // Checked against the song at the moment of the edit, because the bar number may come from
        // a menu built earlier.
        if (onTahti(k, tahti))
            ::vaihdaRivinvaihto(k, tahti);
    });
}

void täytäTahdinValikko(QMenu& valikko, const Tahtikerros& kerros, Tahtitoiminnot& toiminnot)
{
    Muokkaussidos& sidos = toiminnot.sidos();
    const Kappale& kappale = sidos.kappale();
    const Muokkaustila& tila = sidos.tila();
    const int tahti = kerros.indeksi();
    const Ominaisuustaso taso = Kerrosasetukset::tallennetut().taso;

    if (tila.valittu && tila.valittu->tahti == tahti) {
        // Copied out because `tila` is a reference to the live state, while the handlers below run
        // after this function has returned.
        const int indeksi = tila.valittu->indeksi;
        QObject::connect(lisää(valikko, "insert-object", tessivoteksti("Muuta tauoksi")), &QAction::triggered,
                         &toiminnot, [&toiminnot, tahti, indeksi] {
                             toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila& t) {
                                 k.muokkaaRaitaa(t.raita, [&](Kappale& n) { muutaTauoksi(n, tahti, indeksi); });
                             });
                         });
        QObject::connect(lisää(valikko, "edit-delete", tessivoteksti("Poista sävel")), &QAction::triggered,
                         &toiminnot, [&toiminnot, tahti, indeksi] {
                             toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila& t) {
                                 // The cursor moves to the place poistaKohdalta returns. The
                                 // selection must be cleared with it, since its index named the
                                 // event just deleted.
                                 t.kohdistin = k.muokkaaRaitaa(
                                     t.raita, [&](Kappale& n) { return poistaKohdalta(n, Kohdistin{tahti, indeksi}); });
                                 t.valittu.reset();
                             });
                         });
        valikko.addSeparator();
    }
    QObject::connect(lisää(valikko, "insert-text", tessivoteksti("Kirjoita sanat")), &QAction::triggered,
                     &toiminnot, [&toiminnot, tahti] { avaaSanat(toiminnot, tahti); });
    // Offered when the chord place is on this bar and a chord is found at exactly that beat.
    if (tila.valinta && tila.valinta->tahti == tahti && sointu(kappale, tahti, tila.valinta->sijoitus.isku)) {
        const double isku = tila.valinta->sijoitus.isku;
        QObject::connect(lisää(valikko, "edit-delete", tessivoteksti("Poista sointu")), &QAction::triggered,
                         &toiminnot, [&toiminnot, tahti, isku] {
                             toiminnot.sidos().muokkaa([&](Kappale& k, Muokkaustila&) { poistaSointu(k, tahti, isku); });
                         });
    }
    valikko.addSeparator();
    // Both texts run the same command; an existing range makes the item read as extending it to
    // this bar.
    QObject::connect(lisää(valikko, "edit-select-all",
                           tila.tahtialue ? tessivoteksti("Valitse tahdit tähän asti") : tessivoteksti("Valitse tahti")),
                     &QAction::triggered, &toiminnot, [&toiminnot, tahti] {
                         toiminnot.suorita([tahti](Tahtikomennot& t) { t.valitseTahdetTähän(tahti); });
                     });
    // On a bar outside the selected range the bar commands act on this bar alone.
    toiminnot.täytäValikko(valikko, kerros.onValitullaAlueella(tila) ? std::nullopt
                                                                     : std::optional(Tahtialue(tahti, tahti)));
    valikko.addSeparator();
    QObject::connect(lisää(valikko, "list-add", tessivoteksti("Lisää tahti perään")), &QAction::triggered,
                     &toiminnot, [&toiminnot, tahti] { lisääTahtiPerään(toiminnot, tahti); });
    QObject::connect(lisää(valikko, "edit-delete", tessivoteksti("Poista tahti")), &QAction::triggered, &toiminnot,
                     [&toiminnot, tahti] { poistaTahti(toiminnot, tahti); });
    if (näkyvissä(Lisäominaisuus::kertaukset, taso, &kappale)) {
        valikko.addSeparator();
        // The repeat menu works on the document through these callbacks, not through muokkaa().
        // They hold the document by reference, so it must outlive the menu.
        Dokumentti& dokumentti = sidos.dokumentti();
        valikko.addMenu(kertausvalikko(
            &valikko, tahti, tila.rivijako, [&dokumentti] { return dokumentti.kappale(); },
            [&dokumentti](const Kappale& k) { dokumentti.asetaKappale(k); },
            [&dokumentti] { return dokumentti.viimeistele(); }));
    }
    valikko.addSeparator();
    QAction* rivinvaihto = lisää(valikko, "format-justify-left", tessivoteksti("Rivi päättyy tähän"));
    rivinvaihto->setCheckable(true);
    // The range check comes first because at() needs a valid index; a bar without a stored break
    // value counts as unchecked.
    rivinvaihto->setChecked(onTahti(kappale, tahti) && kappale.tahdit.at(tahti).rivinvaihto.value_or(false));
    // The last bar ends its line anyway: with four bars the item is disabled for bar 3.
    rivinvaihto->setEnabled(tahti != kappale.tahdit.size() - 1);
    QObject::connect(rivinvaihto, &QAction::triggered, &toiminnot,
                     [&toiminnot, tahti] { vaihdaRivinvaihto(toiminnot, tahti); });
    if (näkyvissä(Lisäominaisuus::rivijako, taso, &kappale)) {
        // A copy, so that a move uses the same division into lines that decided which items are
        // enabled.
        const QList<QList<int>> rivijako = tila.rivijako;
        QAction* ylös = lisää(valikko, "go-up", tessivoteksti("Siirrä edelliselle riville"));
        // With lines {0, 1, 2} and {3, 4}, bar 1 cannot move up but bar 3 can. Without any lines
        // the item is disabled too.
        ylös->setEnabled(!rivijako.isEmpty() && !rivijako.first().contains(tahti));
        QAction* alas = lisää(valikko, "go-down", tessivoteksti("Siirrä seuraavalle riville"));
        alas->setEnabled(tahti != 0);
        // The init capture `suunta = suunta` copies the structured binding, which a plain capture
        // cannot do before C++20.
        for (const auto& [toiminto, suunta] : {std::pair{ylös, -1}, std::pair{alas, 1}})
            QObject::connect(toiminto, &QAction::triggered, &toiminnot, [&toiminnot, tahti, suunta = suunta, rivijako] {
                toiminnot.sidos().muokkaa(
                    [&](Kappale& k, Muokkaustila&) { siirräRiville(k, tahti, suunta, rivijako); });
            });
    }
}
