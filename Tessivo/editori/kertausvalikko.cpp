/*
 * Offers and carries out the repeat edits of one bar. The song's repeat marks are first turned
 * into a plain list of items, which the menu then draws each time it opens. A chosen item takes
 * the way back: its action and value go through one shared function that reads the song, edits
 * that copy and hands it over for storing. The menu keeps only the bar's index, the line division
 * and the callbacks, never the song itself.
 */
#include "Tessivo/editori/kertausvalikko.h"

#include "SarvuYdin/muokkaus/kertaukset.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QActionGroup>
#include <QMenu>

namespace {

using K = Kertauskohta;

K painike(K::Toiminto toiminto, QString teksti, bool tuhoava = false)
{
    return {.laji = K::Laji::painike, .toiminto = toiminto, .teksti = std::move(teksti), .tuhoava = tuhoava};
}

K erotin()
{
    return {};
}

// "Maali": no ending, or one of 1 … the span's passes (at least 2).
K maalivalinta(const Kertausjakso& jakso, const Tahti* tahti)
{
    // The value 0 stands for no ending here, and suoritaKertauskohta turns it back into an empty
    // optional when it is chosen.
    K maali{.laji = K::Laji::valikko, .toiminto = K::Toiminto::maali, .teksti = tessivoteksti("Maali")};
    maali.vaihtoehdot.append({0, tessivoteksti("Ei maalia")});
    // A span played 3 times offers endings 1 to 3; a count below 2 still offers 1 and 2.
    const int maaleja = std::max(2, jakso.kerrat);
    for (int n = 1; n <= maaleja; ++n)
        maali.vaihtoehdot.append({n, tessivoteksti("%1. maali", n)});
    // A missing bar counts as having no ending, so 0 is chosen. An ending outside the list, such
    // as 5 in a span of 2 passes, leaves the choice empty and nothing is ticked.
    const int nykyinen = tahti ? tahti->maali.value_or(0) : 0;
    if (nykyinen >= 0 && nykyinen <= maaleja)
        maali.valittu = nykyinen;
    return maali;
}

} // namespace

QList<Kertauskohta> kertausvalikonKohdat(const Kappale& kappale, int tahti)
{
    // The index may lie outside the song. The bar pointer is then null, both toggles show as off,
    // and the checks below must test it before use.
    const bool onTahti = tahti >= 0 && tahti < kappale.tahdit.size();
    const Tahti* t = onTahti ? &kappale.tahdit.at(tahti) : nullptr;
    const bool alkaa = t && t->kertausAlkaa.value_or(false);
    // The end mark counts as set as soon as it holds a value, whichever value that is.
    const bool loppuu = t && t->kertausLoppuu.has_value();
    const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti);
    QList<K> kohdat;
    if (!jakso) {
        kohdat << painike(K::Toiminto::kertaaRivi, tessivoteksti("Kertaa tämä rivi"))
               << painike(K::Toiminto::kertaaTahti, tessivoteksti("Kertaa tämä tahti")) << erotin();
    }
    kohdat << K{.laji = K::Laji::valinta, .toiminto = K::Toiminto::alku,
                .teksti = tessivoteksti("Kertaus alkaa tästä"), .päällä = alkaa};
    kohdat << K{.laji = K::Laji::valinta, .toiminto = K::Toiminto::loppu,
                .teksti = tessivoteksti("Kertaus päättyy tähän"), .päällä = loppuu};
    if (!jakso) {
        // A start mark or an ending can stand in a bar that belongs to no repeated span; removal
        // is offered so that such a mark can still be cleared.
        if (alkaa || (t && t->maali))
            kohdat << painike(K::Toiminto::poista, tessivoteksti("Poista kertaus"), true);
        // The bar right after a repeat is where its second ending goes: the
        // ending is offered there too, one step away.
        if (const std::optional<Kertausjakso> edellinen = kertausjakso(kappale, tahti - 1);
            onTahti && edellinen && edellinen->viimeinen == tahti - 1)
            kohdat << erotin() << maalivalinta(*edellinen, t);
        return kohdat;
    }
    // Only 2 to 4 passes can be picked. A span with 5 passes still gets the picker, but with no
    // value ticked.
    K kerrat{.laji = K::Laji::valikko, .toiminto = K::Toiminto::kerrat, .teksti = tessivoteksti("Soitetaan")};
    for (int n = 2; n <= 4; ++n)
        kerrat.vaihtoehdot.append({n, tessivoteksti("%1 kertaa", n)});
    if (jakso->kerrat >= 2 && jakso->kerrat <= 4)
        kerrat.valittu = jakso->kerrat;
    kohdat << erotin() << kerrat << maalivalinta(*jakso, t) << erotin();
    kohdat << painike(K::Toiminto::pura, tessivoteksti("Pura kertaus"));
    // With a single span this would do the same as the item above it, so it needs at least two.
    if (kertausjaksot(kappale).size() >= 2)
        kohdat << painike(K::Toiminto::puraKaikki, tessivoteksti("Pura kaikki kertaukset"));
    kohdat << painike(K::Toiminto::poista, tessivoteksti("Poista kertaus"), true);
    return kohdat;
}

// Only the pass count and the ending read the value, and only the line repeat reads the line
// division; the other actions ignore both.
void suoritaKertauskohta(Kappale& kappale, Kertauskohta::Toiminto toiminto, int tahti,
                         const QList<QList<int>>& rivijako, int arvo)
{
    switch (toiminto) {
    case K::Toiminto::kertaaRivi: kertaaRivi(kappale, tahti, rivijako); break;
    case K::Toiminto::kertaaTahti: kertaa(kappale, tahti, tahti, 2); break;
    case K::Toiminto::alku: vaihdaKertauksenAlku(kappale, tahti); break;
    case K::Toiminto::loppu: vaihdaKertauksenLoppu(kappale, tahti); break;
    case K::Toiminto::poista: poistaKertaus(kappale, tahti); break;
    case K::Toiminto::kerrat: asetaKerrat(kappale, arvo, tahti); break;
    case K::Toiminto::maali: asetaMaali(kappale, arvo > 0 ? std::optional<int>(arvo) : std::nullopt, tahti); break;
    case K::Toiminto::pura: puraKertaus(kappale, tahti); break;
    case K::Toiminto::puraKaikki: puraKaikkiKertaukset(kappale); break;
    case K::Toiminto::ei: break;
    }
}

// The menu belongs to the given parent. Both the reading and the writing callback must be
// callable, since only the optional first one is tested before it is called.
QMenu* kertausvalikko(QWidget* vanhempi, int tahti, const QList<QList<int>>& rivijako, std::function<Kappale()> lue,
                      std::function<void(const Kappale&)> kirjoita, std::function<bool()> ensin)
{
    auto* valikko = new QMenu(tessivoteksti("Kertaus"), vanhempi);
    valikko->setObjectName(QStringLiteral("editori.kertaus"));
    valikko->setIcon(QIcon::fromTheme(QStringLiteral("media-playlist-repeat")));
    // Everything is captured by value because the menu outlives this call. The first callback has
    // to run before the song is read: it may change the song, and a copy read earlier would
    // overwrite that change when written back.
    const auto suorita = [tahti, rivijako, lue, kirjoita, ensin](K::Toiminto toiminto, int arvo) {
        if (ensin && !ensin())
            return;
        Kappale k = lue();
        suoritaKertauskohta(k, toiminto, tahti, rivijako, arvo);
        kirjoita(k);
    };
    // Built when it opens, so that it shows the marks as they are then.
    QObject::connect(valikko, &QMenu::aboutToShow, valikko, [valikko, tahti, lue, suorita] {
        // Without clearing, each opening would add another full set of items below the old ones.
        valikko->clear();
        for (const K& kohta : kertausvalikonKohdat(lue(), tahti)) {
            const K::Toiminto toiminto = kohta.toiminto;
            switch (kohta.laji) {
            case K::Laji::erotin: valikko->addSeparator(); break;
            case K::Laji::painike:
            case K::Laji::valinta: {
                // Buttons and toggles have no value to pass on, so they send 0. The action is tied
                // to the triggered signal, so setting the tick below does not run the edit.
                QAction* a = valikko->addAction(kohta.teksti, valikko, [suorita, toiminto] { suorita(toiminto, 0); });
                a->setCheckable(kohta.laji == K::Laji::valinta);
                a->setChecked(kohta.päällä);
                if (kohta.tuhoava)
                    a->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
                break;
            }
            case K::Laji::valikko: {
                QMenu* ali = valikko->addMenu(kohta.teksti);
                // The group is exclusive by default, which keeps at most one choice ticked.
                auto* ryhmä = new QActionGroup(ali);
                for (const K::Vaihtoehto& v : kohta.vaihtoehdot) {
                    QAction* a = ali->addAction(v.teksti, ali, [suorita, toiminto, arvo = v.arvo] { suorita(toiminto, arvo); });
                    a->setCheckable(true);
                    // An empty choice equals no value, so then every entry stays unticked.
                    a->setChecked(kohta.valittu == v.arvo);
                    ryhmä->addAction(a);
                }
                break;
            }
            }
        }
    });
    return valikko;
}
