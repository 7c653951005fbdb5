/*
 * Links one bar's layout with the screen: it turns layout measures into scaled rectangles for
 * drawing, and pointer positions back into layout units to find what was hit. Points and areas are
 * measured from the bar's own corner, apart from alue, which gives the bar's place on the page.
 * The layout and the scale are set once in the constructor; what a tap changes goes to the
 * Muokkaustila passed in. A tap is tried against the note lanes first and goes on to words or
 * chord places when it misses them.
 */
#include "Tessivo/tahtitaso/tahtikerros.h"

#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/sointupaikat.h"
#include "SarvuYdin/asettelu/sointusijoittelu.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double soinnunKorkeus = 18;     // a chord slot's tap area, below the chord lane's top + 3
constexpr double paikanKorkeus = 22;      // the chord-place highlight, below the chord lane's top + 1
constexpr double pieninPaikka = 30;       // the narrowest chord-place highlight, and a box of free placement
constexpr double kohdistimenLeveys = 3;   // screen points, not scaled
constexpr double kohdistimenKorkeus = 34;

} // namespace

// Pointer positions are divided by the scale, so zero, a negative number, infinity or NaN is
// replaced by 1.
Tahtikerros::Tahtikerros(Tahtiasettelu tahti, double mittakaava)
    : m_tahti(std::move(tahti)), m_mittakaava(std::isfinite(mittakaava) && mittakaava > 0 ? mittakaava : 1)
{
}

QRectF Tahtikerros::alue() const
{
    return QRectF(m_tahti.x * m_mittakaava, m_tahti.y * m_mittakaava, m_tahti.leveys * m_mittakaava,
                  m_tahti.korkeus * m_mittakaava);
}

QList<Tahtiasettelu::Raitakaista> Tahtikerros::kaistat() const
{
    QList<Tahtiasettelu::Raitakaista> tulos;
    // Lane 0 is included only when the bar has a note lane; the extra lanes follow it in their own
    // order.
    if (const std::optional<Tahtiasettelu::Raitakaista> melodia = m_tahti.sävelraitaY ? m_tahti.kaista(0) : std::nullopt)
        tulos.append(*melodia);
    tulos.append(m_tahti.lisäkaistat);
    return tulos;
}

std::optional<Tahtiasettelu::Raitakaista> Tahtikerros::kaistaKohdassa(double y) const
{
    // The top edge belongs to the lane and the bottom edge does not, so lanes that touch never
    // both claim a point.
    for (const Tahtiasettelu::Raitakaista& k : kaistat())
        if (y >= k.y && y < k.y + kaistanKorkeus)
            return k;
    return std::nullopt;
}

int Tahtikerros::kohdistinkohta(double x, int raita) const
{
    const std::optional<Tahtiasettelu::Raitakaista> kaista = m_tahti.kaista(raita);
    if (!kaista)
        return 0;
    const QList<Tahtiasettelu::Paikka>& paikat = kaista->paikat;
    // The point goes before the first event whose middle lies to its right. For an event at 20
    // with width 10 the middle is 25: a tap at 24 lands before it, one at 25 moves on to the next.
    // Past the last middle the result is the number of events, the place after them.
    for (int i = 0; i < paikat.size(); ++i)
        if (paikat.at(i).x + paikat.at(i).leveys * 0.5 > x)
            return i;
    return int(paikat.size());
}

Sointusijoitus Tahtikerros::sijoitusKohdassa(QPointF sijainti, const Kappale& kappale,
                                            const Kerrosasetukset& asetukset) const
{
    // The tap is scaled back to layout units here, so callers pass it in as it came from the
    // screen.
    return sijoitus(kappale, m_tahti.indeksi, m_tahti, sijainti.x() / m_mittakaava, sijainti.y() / m_mittakaava,
                    asetukset.voimassaOlevaTapa(kappale), asetukset.ruudukko, pieninPaikka, leveysFontilla());
}

bool Tahtikerros::onValitullaAlueella(const Muokkaustila& tila) const
{
    if (!tila.tahtialue)
        return false;
    const Tahtiväli v = tila.tahtialue->alue();
    // Both ends belong to the range: from 2 to 4 covers bars 2, 3 and 4.
    return m_tahti.indeksi >= v.alku && m_tahti.indeksi <= v.loppu;
}

void Tahtikerros::valitseTapahtuma(const Tahtiasettelu::Paikka& paikka, Muokkaustila& tila) const
{
    tila.valittu = Sävelvalinta{m_tahti.indeksi, paikka.indeksi};
    // The entry settings take over the event's duration and dot. The octave is taken from a note
    // only, so an event without one leaves the earlier octave standing.
    tila.asetukset.kesto = paikka.tapahtuma.kesto();
    tila.asetukset.pisteellinen = paikka.tapahtuma.pisteellinen();
    if (const Sävel* s = paikka.tapahtuma.sävel())
        tila.asetukset.oktaavi = s->oktaavi;
}

void Tahtikerros::valitseSointupaikka(QPointF sijainti, const Kappale& kappale, Muokkaustila& tila,
                                      const Kerrosasetukset& asetukset) const
{
    tila.sanatMuokattavana.reset();
    tila.paneeli = Paneeli::soinnut;
    const Sointusijoitus s = sijoitusKohdassa(sijainti, kappale, asetukset);
    // A second tap on the selected place clears it. The whole placement is compared, so another
    // place in the same bar moves the selection instead.
    if (tila.valinta && tila.valinta->tahti == m_tahti.indeksi && tila.valinta->sijoitus == s)
        tila.valinta.reset();
    else
        tila.valinta = Paikkavalinta{.tahti = m_tahti.indeksi, .sijoitus = s};
}

void Tahtikerros::napautus(QPointF sijainti, const Kappale& kappale, Muokkaustila& tila,
                           const Kerrosasetukset& asetukset) const
{
    // Done before anything else, so a plain tap ends the bar range wherever it lands.
    tila.tahtialue.reset();
    const double y = sijainti.y() / m_mittakaava;
    if (const std::optional<Tahtiasettelu::Raitakaista> kaista = kaistaKohdassa(y)) {
        // The selected index belongs to the old track and would point to a different event in the
        // new one, so it is dropped. The cursor is kept but limited to what the new track holds.
        if (kaista->raita != tila.raita) {
            tila.raita = kaista->raita;
            tila.valittu.reset();
            if (tila.kohdistin)
                tila.kohdistin = rajattu(kappale.vaihdettu(kaista->raita), *tila.kohdistin);
        }
        const double x = sijainti.x() / m_mittakaava;
        const auto osuma = std::find_if(kaista->paikat.cbegin(), kaista->paikat.cend(), [&](const Tahtiasettelu::Paikka& p) {
            return napautusalue(p.tapahtuma, p.x, p.leveys).sisältää(x);
        });
        if (osuma != kaista->paikat.cend()) {
            // Tapping the selected event again lets go of it and puts the cursor after it: event 2
            // gives cursor place 3.
            if (tila.valittu && *tila.valittu == Sävelvalinta{m_tahti.indeksi, osuma->indeksi}) {
                tila.valittu.reset();
                tila.kohdistin = Kohdistin{m_tahti.indeksi, osuma->indeksi + 1};
            } else {
                valitseTapahtuma(*osuma, tila);
            }
        } else {
            tila.valittu.reset();
            tila.kohdistin = Kohdistin{m_tahti.indeksi, kohdistinkohta(x, tila.raita)};
        }
        // Whatever was hit in a note lane, note entry takes over, and the chord place and the
        // words being edited are let go.
        tila.paneeli = Paneeli::sävelet;
        tila.valinta.reset();
        tila.sanatMuokattavana.reset();
        return;
    }

    const bool sanoja = !sanat(kappale, m_tahti.indeksi).isEmpty();
    bool avaaSanat = false;
    // In the word lane a tap opens the words, unless chords are placed on syllables and the bar
    // has words; then it picks a chord place there.
    if (y >= m_tahti.tavuraitaY && y < m_tahti.sointuraitaY)
        avaaSanat = asetukset.voimassaOlevaTapa(kappale) != Sijoittelutapa::tavulle || !sanoja;
    else
        avaaSanat = kappale.laji == Kappalelaji::sointulehti && !sanoja && y < m_tahti.sointuraitaY;
    if (avaaSanat) {
        tila.valinta.reset();
        tila.sanatMuokattavana = m_tahti.indeksi;
    } else {
        valitseSointupaikka(sijainti, kappale, tila, asetukset);
    }
}

QRectF Tahtikerros::sointupaikanAlue(int i) const
{
    const Tahtiasettelu::Sointupaikka& s = m_tahti.soinnut.at(i);
    return QRectF(s.x * m_mittakaava, (m_tahti.sointuraitaY + 3) * m_mittakaava, s.leveys * m_mittakaava,
                  soinnunKorkeus * m_mittakaava);
}

std::optional<int> Tahtikerros::sointupaikkaKohdassa(QPointF sijainti) const
{
    // The later slot lies on top where two overlap.
    for (int i = int(m_tahti.soinnut.size()) - 1; i >= 0; --i)
        if (sointupaikanAlue(i).contains(sijainti))
            return i;
    return std::nullopt;
}

void Tahtikerros::valitseSoinnunPaikka(double isku, const Kappale& kappale, Muokkaustila& tila) const
{
    // Starts as a bare beat. If a chord stands within 1e-6 of it, that chord's syllable anchor and
    // share are copied, so the selection matches how the chord was really placed.
    Sointusijoitus sijoitus{.isku = isku, .tavuankkuri = {}, .osuus = {}};
    if (m_tahti.indeksi >= 0 && m_tahti.indeksi < kappale.tahdit.size())
        for (const Tahdinsointu& s : kappale.tahdit.at(m_tahti.indeksi).soinnut)
            if (std::abs(s.isku - isku) <= 1e-6) {
                sijoitus = {.isku = s.isku, .tavuankkuri = s.tavuankkuri, .osuus = s.osuus};
                break;
            }
    tila.valitseSointupaikka(Paikkavalinta{.tahti = m_tahti.indeksi, .sijoitus = sijoitus});
    // Like any plain tap it ends the bar range: the bar commands act at the chosen place.
    tila.tahtialue.reset();
}

std::optional<double> Tahtikerros::kohdistimenX(const Muokkaustila& tila) const
{
    // No cursor is shown during chord entry, or while an event is selected, as the event then
    // marks the place.
    if (!tila.kohdistin || tila.kohdistin->tahti != m_tahti.indeksi || tila.paneeli == Paneeli::soinnut || tila.valittu)
        return std::nullopt;
    const std::optional<Tahtiasettelu::Raitakaista> kaista = m_tahti.kaista(tila.raita);
    if (!kaista)
        return std::nullopt;
    const QList<Tahtiasettelu::Paikka>& paikat = kaista->paikat;
    const int k = tila.kohdistin->kohta;
    // An empty bar has no event to stand beside, so the cursor goes to the bar's indent.
    if (paikat.isEmpty())
        return m_tahti.sisennys;
    if (k >= 0 && k < paikat.size())
        return paikat.at(k).x;
    // After the last event the cursor stays at least 3 units inside the bar: in a bar 100 wide, an
    // event from 80 to 105 puts it at 97.
    return std::min(m_tahti.leveys - 3, paikat.last().x + paikat.last().leveys);
}

QRectF Tahtikerros::kohdistimenAlue(const Muokkaustila& tila) const
{
    const std::optional<double> x = kohdistimenX(tila);
    if (!x)
        return {};
    // The lane can be read without a test, because kohdistimenX gives a value only when this lane
    // exists.
    const double y = m_tahti.kaista(tila.raita)->y;
    // The width is in screen points and is centred after scaling: x 40 at scale 2 gives a left
    // edge of 80 - 1.5 = 78.5.
    return QRectF(*x * m_mittakaava - kohdistimenLeveys / 2, (y + 4) * m_mittakaava, kohdistimenLeveys,
                  kohdistimenKorkeus * m_mittakaava);
}

QRectF Tahtikerros::valitunPaikanAlue(const Kappale& kappale, const Muokkaustila& tila,
                                      const Kerrosasetukset& asetukset) const
{
    // Only a place the commands act on is shown: in note entry the one left
    // over from chord entry is passed by.
    if (tila.sointupaikanTahti() != m_tahti.indeksi)
        return {};
    const Sointusijoitus& s = tila.valinta->sijoitus;
    double x = 0;
    double leveys = pieninPaikka;
    // A place tied to a syllable or set freely has no grid beat to end at, so it keeps the
    // narrowest width.
    if (s.tavuankkuri || s.osuus) {
        x = m_tahti.xSijoituksella(s, leveysFontilla());
    } else {
        x = m_tahti.xIskulla(s.isku);
        // Used when no later beat follows. A bar 200 wide ends its last place at 194, or at 186
        // with a repeat end.
        double oikea = m_tahti.leveys - 6 - (m_tahti.kertausLoppuu ? 8 : 0);
        if (m_tahti.indeksi >= 0 && m_tahti.indeksi < kappale.tahdit.size())
            for (double isku : sointupaikat(kappale, m_tahti.indeksi, asetukset.ruudukko))
                if (isku > s.isku + 1e-6) {
                    oikea = m_tahti.xIskulla(isku);
                    break;
                }
        // Beats that lie close together still get a visible mark: 16 units between them become 30,
        // which may reach over the next place.
        leveys = std::max(pieninPaikka, oikea - x);
    }
    return QRectF(x * m_mittakaava, (m_tahti.sointuraitaY + 1) * m_mittakaava, leveys * m_mittakaava,
                  paikanKorkeus * m_mittakaava);
}

std::optional<std::pair<Tahtiasettelu::Paikka, double>> Tahtikerros::valittuPaikka(const Muokkaustila& tila) const
{
    if (!tila.valittu || tila.valittu->tahti != m_tahti.indeksi)
        return std::nullopt;
    const std::optional<Tahtiasettelu::Raitakaista> kaista = m_tahti.kaista(tila.raita);
    if (!kaista)
        return std::nullopt;
    const int i = tila.valittu->indeksi;
    // The selection can outlive the event it named, so the index is checked against the lane
    // before use.
    if (i < 0 || i >= kaista->paikat.size())
        return std::nullopt;
    return std::pair{kaista->paikat.at(i), kaista->y};
}

int Tahtikerros::sanakentänRivit() const
{
    const double rivit = std::round(m_tahti.tavuraitaKorkeus / 22);
    // At least one row and at most 100: a height of 44 gives 2, 60 gives 3 and 5 gives 1. A value
    // that is not finite gives 1 and is never converted to int, which would be undefined.
    return std::isfinite(rivit) ? int(std::clamp(rivit, 1.0, 100.0)) : 1;
}

QRectF Tahtikerros::sanakentänAlue() const
{
    // Starts at the bar's own left edge and takes its full width, without the indent.
    return QRectF(0, m_tahti.tavuraitaY * m_mittakaava, m_tahti.leveys * m_mittakaava,
                  m_tahti.tavuraitaKorkeus * m_mittakaava);
}
