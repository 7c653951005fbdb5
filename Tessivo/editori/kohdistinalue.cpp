/*
 * Works out the rectangle of the one mark that the editor state calls for. The state picks the
 * kind of mark, the bar is looked up in the layout by its index, and the position inside the bar
 * is added to the bar's own corner to give page coordinates. Selection and cursor share the
 * helpers for the track's lane and its event places, so both follow the edited track alike.
 */
#include "Tessivo/editori/kohdistinalue.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"

namespace {

constexpr double kohdistimenLeveys = 3;
// Around a chord box (drawn 3 below the chord lane's top, 18 high, at least 30 wide).
constexpr double paikanLeveys = 34;
constexpr double paikanKorkeus = 22;

// The pointer leads into the layout passed in and is valid only as long as that layout is. It is
// null for a bar that is not laid out.
const Tahtiasettelu* tahti(const Sivuasettelu& asettelu, int indeksi)
{
    for (const Riviasettelu& r : asettelu.rivit)
        for (const Tahtiasettelu& t : r.tahdit)
            if (t.indeksi == indeksi)
                return &t;
    return nullptr;
}

// The lane of the edited track within the bar: its top and height.
std::pair<double, double> kaista(const Tahtiasettelu& t, int raita)
{
    // With a note lane the height runs from its top to the syllable lane, but is at least 12: tops
    // at 30 and 38 give 12, not 8. Without one, the mark covers the bar's full height. A track
    // above 0 moves to its own top and keeps this height.
    const double melodianY = t.sävelraitaY.value_or(0);
    const double korkeus = t.sävelraitaY ? std::max(t.tavuraitaY - melodianY, 12.0) : t.korkeus;
    if (const std::optional<Tahtiasettelu::Raitakaista> k = t.kaista(raita); k && raita > 0)
        return {k->y, korkeus};
    return {melodianY, korkeus};
}

QList<Tahtiasettelu::Paikka> paikat(const Tahtiasettelu& t, int raita)
{
    if (const std::optional<Tahtiasettelu::Raitakaista> k = t.kaista(raita))
        return k->paikat;
    return t.paikat;
}

} // namespace

std::optional<Kohdistinalue> kohdistinalue(const Sivuasettelu& asettelu, const Muokkaustila& tila)
{
    using L = Kohdistinalue::Laji;
    // A selection that cannot be found gives no mark at all; it does not fall back to the cursor.
    if (tila.valittu) {
        const Tahtiasettelu* t = tahti(asettelu, tila.valittu->tahti);
        if (!t)
            return std::nullopt;
        for (const Tahtiasettelu::Paikka& p : paikat(*t, tila.raita))
            if (p.indeksi == tila.valittu->indeksi) {
                const auto [y, korkeus] = kaista(*t, tila.raita);
                return Kohdistinalue{L::valittu, QRectF(t->x + p.x, t->y + y, p.leveys, korkeus)};
            }
        return std::nullopt;
    }
    if (tila.paneeli == Paneeli::sävelet && tila.kohdistin) {
        const Tahtiasettelu* t = tahti(asettelu, tila.kohdistin->tahti);
        if (!t)
            return std::nullopt;
        const QList<Tahtiasettelu::Paikka> p = paikat(*t, tila.raita);
        // The cursor stands at the left edge of the event it precedes, or after the last one. With
        // events at 20 and 50, each 12 wide, place 1 gives 50 and place 2 gives 62; an empty bar
        // uses its indent.
        const int kohta = tila.kohdistin->kohta;
        double x = t->sisennys;
        if (kohta >= 0 && kohta < p.size())
            x = p.at(kohta).x;
        else if (!p.isEmpty())
            x = p.last().x + p.last().leveys;
        const auto [y, korkeus] = kaista(*t, tila.raita);
        return Kohdistinalue{L::kohdistin,
                             QRectF(t->x + x - kohdistimenLeveys / 2, t->y + y, kohdistimenLeveys, korkeus)};
    }
    if (tila.paneeli == Paneeli::soinnut && tila.valinta) {
        const Tahtiasettelu* t = tahti(asettelu, tila.valinta->tahti);
        if (!t)
            return std::nullopt;
        // The mark starts 1 below the lane's top and is 22 high, so it spans 1 to 23 around a box
        // at 3 to 21, a margin of 2 on each side.
        const double x = t->xSijoituksella(tila.valinta->sijoitus, leveysFontilla());
        return Kohdistinalue{L::sointupaikka, QRectF(t->x + x - 2, t->y + t->sointuraitaY + 1, paikanLeveys, paikanKorkeus)};
    }
    return std::nullopt;
}
