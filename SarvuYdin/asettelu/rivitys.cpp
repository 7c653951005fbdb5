/*
 * Decides which bars share a line and how far their quarter-note units shrink to make them fit.
 * Bar widths come from one formula over a bar's length, margins and syllables; the factor searches
 * gather its inputs once per song and then try one factor after another. Explicit breaks cut the
 * song into sections, and the even-line splits and the run search work inside them. No mutable
 * state is kept between calls. The unit, minimum and syllable lists run in the order of the bars,
 * and a list that ends early falls back to defaults.
 */
#include "SarvuYdin/asettelu/rivitys.h"

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/asettelu/sisennys.h"
#include "SarvuYdin/malli/hajautus.h"

#include <QSet>
#include <algorithm>
#include <cmath>

// Hashes the same three fields that the defaulted equality compares. A field dropped from the
// equality must be dropped here too, or equal values would hash apart.
size_t qHash(const Tahtimäärä& m, size_t siemen)
{
    return hajautaKaikki(siemen, m.tahtejaRivilla, m.pyydetty, m.esteenä);
}

namespace Rivitys {

namespace {

// The width of a bar at a unit, from its length, its margins and the
// (event length, syllable width) pairs of its events with a width: `pari(i)`
// for i below `määrä`.
template <class Pari>
double tahdinLeveysPareista(double pituus, double alku, double loppu, qsizetype määrä, Pari pari, double yksikkö)
{
    // Only the part of a syllable beyond its own note's time counts. At unit 34 a quarter note
    // with a syllable of 50 adds 16, while one of 20 adds nothing and its spare 14 is not lent to
    // a neighbour.
    double yli = 0;
    for (qsizetype i = 0; i < määrä; ++i) {
        const auto [kesto, tavu] = pari(i);
        yli += std::max(0.0, tavu - kesto * yksikkö);
    }
    // The floor of 30 applies before the margins, so even a bar of no length is 30 plus its
    // margins wide. Four quarters at 34 with 16 sticking out give 152 plus margins.
    return std::max(30.0, yksikkö * pituus + yli) + alku + loppu;
}

// What the widths of a song's bars depend on, gathered once so that the
// searches can try many units without walking the events again. The pairs of
// every bar lie in one list, so that a long song costs two allocations, not
// one per bar.
struct Tahtimitat {
    // One bar's inputs to the width formula; its pairs are the `määrä` entries of `tavut` from
    // `ensimmäinen` on.
    struct Mitta {
        double pituus = 0;
        double alku = Mitat::tahtiPadding;
        double loppu = Mitat::tahtiPadding;
        qsizetype ensimmäinen = 0; // of the bar's pairs in `tavut`
        qsizetype määrä = 0;
    };
    QList<Mitta> tahdit;
    QList<std::pair<double, double>> tavut; // (event length, syllable width), bar after bar

    qsizetype size() const { return tahdit.size(); }
    // Costs one step per pair, with no look at the song itself. `i` must be a valid bar index.
    double leveys(qsizetype i, double yksikkö) const
    {
        const Mitta& m = tahdit[i];
        return tahdinLeveysPareista(m.pituus, m.alku, m.loppu, m.määrä,
                                    [&](qsizetype e) { return tavut[m.ensimmäinen + e]; }, yksikkö);
    }
};

// Counts the pairs first so that the second pass appends without growing the list. Within a bar
// the shorter of events and syllable widths decides: an event without a width makes no pair, and a
// surplus width is ignored.
Tahtimitat mitat(const QList<Tahti>& tahdit, const QList<QList<double>>& tavuleveydet)
{
    Tahtimitat tulos;
    tulos.tahdit.reserve(tahdit.size());
    qsizetype pareja = 0;
    for (qsizetype i = 0; i < tahdit.size() && i < tavuleveydet.size(); ++i)
        pareja += std::min(tahdit.at(i).tapahtumat.size(), tavuleveydet.at(i).size());
    tulos.tavut.reserve(pareja);
    for (qsizetype i = 0; i < tahdit.size(); ++i) {
        const Tahti& tahti = tahdit.at(i);
        // The size of `tavut` is read before this bar's pairs are appended, which makes it the
        // index of the first of them.
        Tahtimitat::Mitta m{tahti.pituus(), alkusisennys(tahti), loppusisennys(tahti), tulos.tavut.size(), 0};
        // A bar beyond the end of the syllable list keeps zero pairs, so its width is its length
        // and margins alone.
        if (i < tavuleveydet.size()) {
            m.määrä = std::min(tahti.tapahtumat.size(), tavuleveydet.at(i).size());
            for (qsizetype e = 0; e < m.määrä; ++e)
                tulos.tavut.append({tahti.tapahtumat.at(e).leveys(), tavuleveydet.at(i).at(e)});
        }
        tulos.tahdit.append(m);
    }
    return tulos;
}

double yksikköLuettelosta(const QList<double>& yksiköt, qsizetype i)
{
    return i < yksiköt.size() ? yksiköt.at(i) : Mitat::yksikkö;
}

// Zero stands for no lower bound, since the callers take the larger of this and the scaled unit.
double vähimmäinen(const QList<double>& vähimmäiset, qsizetype i)
{
    return i < vähimmäiset.size() ? vähimmäiset.at(i) : 0.0;
}

// Every bar's width with its unit scaled by k (without rounding), never below
// its minimum.
QList<double> leveydetKertoimella(const Tahtimitat& mitat, const QList<double>& yksiköt,
                                  const QList<double>& vähimmäiset, double k)
{
    // The fit is tested on unrounded units, while kerro() floors them afterwards: 34 at 0.98 is
    // tested as 33.32 and becomes 33.
    QList<double> leveydet;
    leveydet.reserve(mitat.size());
    for (qsizetype i = 0; i < mitat.size(); ++i)
        leveydet.append(mitat.leveys(i, std::max(vähimmäinen(vähimmäiset, i), yksikköLuettelosta(yksiköt, i) * k)));
    return leveydet;
}

// Whether every run of m consecutive bars of the section (m = min(n, its
// size)) fits the width. Short runs are summed bar by bar, as a line would be;
// long ones through running totals, so that a large request stays linear.
bool ikkunatMahtuvat(const QList<int>& jakso, const QList<double>& leveydet, qint64 n, double maxLeveys)
{
    // A section shorter than n is tested as one run: three bars at n = 4 give m = 3.
    const qsizetype m = qsizetype(std::min<qint64>(std::max<qint64>(n, 1), jakso.size()));
    // The direct sum adds in the same order as rivinLeveys(), so it rounds alike, but it costs m
    // additions per run; hence the limit.
    if (m <= 32) {
        for (qsizetype alku = 0; alku + m <= jakso.size(); ++alku) {
            double summa = 0;
            for (qsizetype j = alku; j < alku + m; ++j)
                summa += leveydet[jakso[j]];
            // Written as a negated "fits" so that a width that is not a number counts as not
            // fitting.
            if (!(summa <= maxLeveys))
                return false;
        }
        return true;
    }
    // Entry j holds the width of the section's first j bars, so a run is the difference of two
    // entries. Widths 100, 120, 90 give 0, 100, 220, 310, and the last two bars take 310 − 100 =
    // 210.
    QList<double> kertymä(jakso.size() + 1, 0.0);
    for (qsizetype j = 0; j < jakso.size(); ++j)
        kertymä[j + 1] = kertymä[j] + leveydet[jakso[j]];
    for (qsizetype alku = 0; alku + m <= jakso.size(); ++alku)
        if (!(kertymä[alku + m] - kertymä[alku] <= maxLeveys))
            return false;
    return true;
}

double rivinLeveys(const QList<int>& rivi, const QList<double>& leveydet)
{
    double summa = 0;
    for (const int i : rivi)
        summa += leveydet[i];
    return summa;
}

// A list that is too short, such as the default empty one, leaves the bar unmarked.
bool merkitty(const QList<bool>& merkit, qsizetype i)
{
    return i < merkit.size() && merkit.at(i);
}

// The sections with the marked bars taken out: each section is cut where a
// marked bar stands.
QList<QList<int>> ilmanMerkittyjä(const QList<QList<int>>& jaksot, const QList<bool>& merkit)
{
    if (!merkit.contains(true))
        return jaksot;
    QList<QList<int>> tulos;
    for (const QList<int>& jakso : jaksot) {
        QList<int> osa;
        for (const int i : jakso) {
            if (!merkitty(merkit, i)) {
                osa.append(i);
                continue;
            }
            // Neighbouring marks, or one at the start of a section, leave nothing collected, and
            // no empty run may come out. Bars 0 to 5 with 2 and 3 marked give 0, 1 and 4, 5.
            if (!osa.isEmpty())
                tulos.append(osa);
            osa.clear();
        }
        if (!osa.isEmpty())
            tulos.append(osa);
    }
    return tulos;
}

// The shortest event of a bar over every track; none without events.
std::optional<double> lyhin(const Tahti& tahti)
{
    std::optional<double> tulos;
    const auto katso = [&](const QList<Tapahtuma>& tapahtumat) {
        for (const Tapahtuma& t : tapahtumat)
            tulos = tulos ? std::min(*tulos, t.leveys()) : t.leveys();
    };
    katso(tahti.tapahtumat);
    if (tahti.lisäraidat)
        for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
            katso(raita);
    return tulos;
}

// What the even-line count asks of one bar: whether its shortest note gets a
// slot of at least 12 points with n bars to a line.
struct Nuottitarkistus {
    // The bar's index in the song, reported back when this bar blocks the asked count.
    int tahti = 0;
    std::optional<double> lyhin;
    // The length that the cell is shared over, in the same measure as `lyhin`.
    double kesto = 0;
    double reunat = 0;

    bool läpäisee(qint64 n, double maxLeveys) const
    {
        // A bar without events has no note to squeeze, so it passes at every count.
        if (!lyhin)
            return true;
        // The cell less its margins, divided by the bar's length, is the unit; times the shortest
        // event it is that note's slot. Width 760, margins 20, length 4 and shortest 0.5 give
        // 21.25 at n = 4, which passes, and 9.375 at n = 8, which fails. The tiny lower bound
        // prevents division by a zero length.
        return (maxLeveys / double(n) - reunat) / std::max(kesto, 0.000001) * *lyhin >= Mitat::pieninPaikka;
    }
};

// A length given in `kestot` takes precedence over the bar's own; the bar's own is used past the
// end of that list.
Nuottitarkistus nuottitarkistus(const QList<Tahti>& tahdit, const QList<double>& kestot, qsizetype i)
{
    const Tahti& t = tahdit.at(i);
    return {int(i), lyhin(t), i < kestot.size() ? kestot.at(i) : t.pituus(), alkusisennys(t) + loppusisennys(t)};
}

} // namespace

// Shares its formula with Tahtimitat::leveys(), so the searches and the line breaking agree on a
// bar's width at the same unit.
double tahdinLeveys(const Tahti& tahti, double yksikkö, const QList<double>& tavuleveydet)
{
    // The pairs are made on the fly: nothing is allocated per bar.
    const qsizetype määrä = std::min(tahti.tapahtumat.size(), tavuleveydet.size());
    return tahdinLeveysPareista(
        tahti.pituus(), alkusisennys(tahti), loppusisennys(tahti), määrä,
        [&](qsizetype i) { return std::pair{tahti.tapahtumat.at(i).leveys(), tavuleveydet.at(i)}; }, yksikkö);
}

QList<double> paikkojenLeveydet(const Tahti& tahti, double yksikkö, const QList<double>& tavuleveydet)
{
    QList<double> leveydet;
    leveydet.reserve(tahti.tapahtumat.size());
    for (qsizetype i = 0; i < tahti.tapahtumat.size(); ++i)
        leveydet.append(paikanLeveys(tahti.tapahtumat.at(i), yksikkö, i < tavuleveydet.size() ? tavuleveydet.at(i) : 0.0));
    return leveydet;
}

double paikanLeveys(const Tapahtuma& tapahtuma, double yksikkö, double tavuleveys)
{
    return std::max(tavuleveys, tapahtuma.leveys() * yksikkö);
}

// Solves unit × length + margins = cell for the unit, leaving syllables out. A cell of 190 with
// margins of 20 and a length of 4 gives 42.5. The result is negative when the margins exceed the
// cell.
double ruudunYksikkö(const Tahti& tahti, double kesto, double ruutu)
{
    return (ruutu - alkusisennys(tahti) - loppusisennys(tahti)) / std::max(kesto, 0.000001);
}

// A break belongs to the bar it follows, and an unset one counts as none. Six bars with breaks on
// 1 and 3 give 0, 1 and 2, 3; bars 4 and 5 are left out.
QList<QList<int>> merkitytRivit(const QList<Tahti>& tahdit)
{
    QList<QList<int>> rivit;
    QList<int> nykyinen;
    for (int i = 0; i < tahdit.size(); ++i) {
        nykyinen.append(i);
        if (tahdit.at(i).rivinvaihto.value_or(false)) {
            rivit.append(nykyinen);
            nykyinen.clear();
        }
    }
    return rivit;
}

QList<QList<int>> rivijaksot(const QList<Tahti>& tahdit)
{
    QList<QList<int>> jaksot = merkitytRivit(tahdit);
    // The closed lines cover the bars from 0 on without gaps, so the last index plus one is the
    // first bar left over. Without breaks the whole song is one section; without bars there is
    // none. No section is ever empty.
    const int käytetty = jaksot.isEmpty() ? 0 : jaksot.last().last() + 1;
    if (käytetty < tahdit.size()) {
        QList<int> loput;
        loput.reserve(tahdit.size() - käytetty);
        for (int i = käytetty; i < tahdit.size(); ++i)
            loput.append(i);
        jaksot.append(loput);
    }
    return jaksot;
}

// Built on the first call and constant after that, so the returned reference stays valid. The
// searches rely on the descending order: the first factor that fits is the largest.
const QList<double>& kertoimet()
{
    static const QList<double> lista = [] {
        QList<double> k{1.0};
        // Counting in whole hundredths avoids the drift of repeated subtraction. With 1 before and
        // 0.30 after it, the list has 36 factors.
        for (int sadasosat = 98; sadasosat >= 32; sadasosat -= 2)
            k.append(sadasosat / 100.0);
        k.append(0.30);
        return k;
    }();
    return lista;
}

std::optional<double> tavoitteenKerroin(const QList<Tahti>& tahdit, int tahtejaRivilla, const QList<double>& yksiköt,
                                        const QList<double>& vähimmäiset, double maxLeveys,
                                        const QList<QList<double>>& tavuleveydet, const QList<bool>& poikkeukset)
{
    const Tahtimitat m = mitat(tahdit, tavuleveydet);
    // When every bar is marked no run remains, the test below holds trivially and the factor is 1.
    const QList<QList<int>> jaksot = ilmanMerkittyjä(rivijaksot(tahdit), poikkeukset);
    for (const double k : kertoimet()) {
        const QList<double> leveydet = leveydetKertoimella(m, yksiköt, vähimmäiset, k);
        const bool mahtuu = std::all_of(jaksot.cbegin(), jaksot.cend(), [&](const QList<int>& jakso) {
            return ikkunatMahtuvat(jakso, leveydet, tahtejaRivilla, maxLeveys);
        });
        if (mahtuu)
            return k;
    }
    return std::nullopt;
}

QList<double> kerro(const QList<double>& yksiköt, const QList<double>& vähimmäiset, double kerroin)
{
    // At full size the units go back untouched, neither floored nor raised to their minimums.
    if (kerroin >= 1)
        return yksiköt;
    // The minimum is applied after the flooring and is not rounded itself: 34 at 0.30 gives 10,
    // but a minimum of 18.5 keeps it at 18.5.
    QList<double> tulos;
    tulos.reserve(yksiköt.size());
    for (qsizetype i = 0; i < yksiköt.size(); ++i)
        // Whole points; the tiny allowance keeps 0.98 × 50 at 49 whatever the
        // binary rounding of the product.
        tulos.append(std::max(vähimmäinen(vähimmäiset, i), std::floor(yksiköt.at(i) * kerroin + 1e-9)));
    return tulos;
}

int kapeanSivunMäärä(int määrä, double leveys, double vertailu)
{
    // The negated comparisons also catch values that are not numbers, and the last one keeps the
    // reference from being a zero divisor below.
    if (määrä <= 1 || !(leveys < vertailu) || !(vertailu > 0))
        return std::max(määrä, 1);
    // A bar keeps the share of its reference width; the small allowance keeps
    // a page just a share narrower (leveys = 0.8 × vertailu) at the full count.
    const double mahtuu = std::floor(double(määrä) * std::max(leveys, 0.0) / (kapeimmanOsuus * vertailu) + 1e-9);
    // Four bars at 600 of 1000 give 4 × 600 / 800 = 3. Ten at 900 would give 11, so the result is
    // capped at the count decided on the reference page.
    return int(std::clamp(mahtuu, 1.0, double(määrä)));
}

Tahtimäärä tasamittainenMäärä(const QList<Tahti>& tahdit, const QList<double>& kestot, int pyydetty,
                              double maxLeveys, bool tarkistaNuotit, const QList<bool>& poikkeukset)
{
    // Each bar's shortest note is looked up once, because the halving below asks all the bars
    // again at every step.
    QList<Nuottitarkistus> tarkistukset;
    if (tarkistaNuotit) {
        tarkistukset.reserve(tahdit.size());
        for (qsizetype i = 0; i < tahdit.size(); ++i)
            if (!merkitty(poikkeukset, i))
                tarkistukset.append(nuottitarkistus(tahdit, kestot, i));
    }
    const auto kaikkiLäpäisevät = [&](qint64 n) {
        return std::all_of(tarkistukset.cbegin(), tarkistukset.cend(),
                           [&](const Nuottitarkistus& t) { return t.läpäisee(n, maxLeveys); });
    };

    const int n0 = std::max(pyydetty, 1);
    Tahtimäärä tulos{n0, pyydetty, std::nullopt};
    if (!tarkistaNuotit)
        return tulos;
    // Judged at the asked count and in song order, so `esteenä` names the first blocking bar even
    // when a smaller count is granted.
    for (const Nuottitarkistus& t : tarkistukset)
        if (!t.läpäisee(n0, maxLeveys)) {
            tulos.esteenä = t.tahti;
            break;
        }
    // There is nothing below a count of 1 to fall back to, so it is granted even with a blocking
    // bar noted.
    if (n0 < 2 || tahdit.isEmpty())
        return tulos;
    // A slot only narrows as more bars share the line, so the largest count
    // that passes is found by halving instead of trying every count.
    if (!kaikkiLäpäisevät(2)) {
        tulos.tahtejaRivilla = 1;
        return tulos;
    }
    qint64 ala = 2, ylä = n0;
    // `ala` always passes and every count above `ylä` fails. The middle is rounded up, since
    // otherwise a passing `ala` next to `ylä` would repeat for ever. With 8 asked and 5 the
    // largest that passes, it tries 5, 7 and 6 and ends at 5.
    while (ala < ylä) {
        const qint64 keski = ala + (ylä - ala + 1) / 2;
        if (kaikkiLäpäisevät(keski))
            ala = keski;
        else
            ylä = keski - 1;
    }
    tulos.tahtejaRivilla = int(ala);
    return tulos;
}

// Tests just the marked bars, which tasamittainenMäärä() skips when it is given the same marks.
// The indices come out ascending.
QList<int> omatRivit(const QList<Tahti>& tahdit, const QList<double>& kestot, int tahtejaRivilla,
                     double maxLeveys, const QList<bool>& poikkeukset)
{
    QList<int> tulos;
    for (qsizetype i = 0; i < tahdit.size(); ++i)
        if (merkitty(poikkeukset, i) && !nuottitarkistus(tahdit, kestot, i).läpäisee(std::max(tahtejaRivilla, 1), maxLeveys))
            tulos.append(int(i));
    return tulos;
}

QList<Tasarivi> jaaTilanMukaan(const QList<Tahti>& tahdit, int tahtejaRivilla,
                               const std::function<bool(int, int)>& mahtuu)
{
    QList<Tasarivi> rivit;
    if (tahtejaRivilla <= 0)
        return rivit;
    for (const QList<int>& jakso : rivijaksot(tahdit)) {
        qsizetype alku = 0;
        while (alku < jakso.size()) {
            // Every line starts again from the full count, so a demanding bar narrows only the
            // lines it is tried on.
            int k = tahtejaRivilla;
            qsizetype määrä = std::min<qsizetype>(k, jakso.size() - alku);
            // Bars are asked from the left: the first that does not fit ends the try.
            while (k > 1 && !std::all_of(jakso.cbegin() + alku, jakso.cbegin() + alku + määrä,
                                         [&](int tahti) { return mahtuu(tahti, k); })) {
                // A smaller k widens the cells and may also drop the last bar from the try. With n
                // = 4, six bars and bar 2 needing half the width, the lines are 0, 1 and 2, 3 in
                // two cells each, then 4, 5 in four cells. `mahtuu` is never asked about k = 1,
                // which ends the search.
                --k;
                määrä = std::min<qsizetype>(k, jakso.size() - alku);
            }
            rivit.append(Tasarivi{jakso.mid(alku, määrä), k});
            alku += määrä;
        }
    }
    return rivit;
}

QList<QList<int>> erotaOmilleRiveille(const QList<QList<int>>& rivit, const QList<int>& omat)
{
    if (omat.isEmpty())
        return rivit;
    const QSet<int> erotettavat(omat.cbegin(), omat.cend());
    QList<QList<int>> tulos;
    // An upper bound: each bar taken out adds at most two lines to the one it stood in.
    tulos.reserve(rivit.size() + 2 * omat.size());
    for (const QList<int>& rivi : rivit) {
        QList<int> osa;
        for (const int i : rivi) {
            if (!erotettavat.contains(i)) {
                osa.append(i);
                continue;
            }
            if (!osa.isEmpty())
                tulos.append(osa);
            // What was collected before this bar is already out, so the order of the bars holds: 0
            // to 3 with 1 set apart becomes 0, then 1, then 2, 3.
            tulos.append(QList<int>{i});
            osa.clear();
        }
        if (!osa.isEmpty())
            tulos.append(osa);
    }
    return tulos;
}

QList<QList<int>> jaaJaksoihin(const QList<Tahti>& tahdit, int tahtejaRivilla)
{
    QList<QList<int>> rivit;
    if (tahtejaRivilla <= 0)
        return rivit;
    // Sections are never empty, so the step is at least 1 and the loop ends; mid() cuts the last
    // run short. Ten bars at 4 per line give 4, 4 and 2.
    for (const QList<int>& jakso : rivijaksot(tahdit))
        for (qsizetype alku = 0; alku < jakso.size(); alku += std::min<qsizetype>(tahtejaRivilla, jakso.size()))
            rivit.append(jakso.mid(alku, tahtejaRivilla));
    return rivit;
}

QList<QList<int>> jaaRiveihin(const QList<Tahti>& tahdit, double maxLeveys, const QList<double>& yksiköt,
                              const QList<QList<double>>& tavuleveydet)
{
    // A lasting empty list lets the choice below bind by reference, without copying a bar's
    // syllable widths.
    static const QList<double> eiTavuja;
    QList<QList<int>> rivit;
    QList<int> rivi;
    double summa = 0;
    for (int i = 0; i < tahdit.size(); ++i) {
        const Tahti& tahti = tahdit.at(i);
        const double w = tahdinLeveys(tahti, yksikköLuettelosta(yksiköt, i),
                                      i < tavuleveydet.size() ? tavuleveydet.at(i) : eiTavuja);
        // A bar wider than the page is still placed on the empty line, where the next bar then
        // starts a new one. Three bars of 300 in 700 give 0, 1 and 2.
        if (!rivi.isEmpty() && summa + w > maxLeveys) {
            rivit.append(rivi);
            rivi.clear();
            summa = 0;
        }
        rivi.append(i);
        // A break on the last bar needs no handling here, since the append after the loop closes
        // that line.
        if (i + 1 < tahdit.size() && tahti.rivinvaihto.value_or(false)) {
            rivit.append(rivi);
            rivi.clear();
            summa = 0;
        } else {
            summa += w;
        }
    }
    if (!rivi.isEmpty())
        rivit.append(rivi);
    return rivit;
}

QList<QList<int>> jaaRiveihin(const QList<Tahti>& tahdit, double maxLeveys, double yksikkö)
{
    return jaaRiveihin(tahdit, maxLeveys, QList<double>(tahdit.size(), yksikkö), {});
}

QList<double> sovitaYksiköt(const QList<Tahti>& tahdit, const QList<double>& yksiköt, const QList<double>& vähimmäiset,
                            double maxLeveys, const QList<QList<double>>& tavuleveydet)
{
    // Just the hand-closed lines are tested, but the factor found scales the units of all the
    // bars, including those after the last break.
    const QList<QList<int>> rivit = merkitytRivit(tahdit);
    if (rivit.isEmpty())
        return yksiköt;
    const Tahtimitat m = mitat(tahdit, tavuleveydet);
    for (const double k : kertoimet()) {
        const QList<double> leveydet = leveydetKertoimella(m, yksiköt, vähimmäiset, k);
        const bool mahtuu = std::all_of(rivit.cbegin(), rivit.cend(), [&](const QList<int>& rivi) {
            return rivinLeveys(rivi, leveydet) <= maxLeveys;
        });
        if (mahtuu)
            return kerro(yksiköt, vähimmäiset, k);
    }
    // Even the smallest factor may leave a line too wide; ylileveätRivit() can list such lines for
    // the units returned.
    return kerro(yksiköt, vähimmäiset, kertoimet().last());
}

QList<QList<int>> ylileveätRivit(const QList<Tahti>& tahdit, double maxLeveys,
                                 const std::optional<QList<double>>& yksiköt,
                                 const QList<QList<double>>& tavuleveydet)
{
    const Tahtimitat m = mitat(tahdit, tavuleveydet);
    QList<double> leveydet;
    leveydet.reserve(m.size());
    // The units are taken as given, with no factor or minimum applied. A line exactly as wide as
    // the page is not listed, in step with the test in sovitaYksiköt().
    for (qsizetype i = 0; i < m.size(); ++i)
        leveydet.append(m.leveys(i, yksiköt ? yksikköLuettelosta(*yksiköt, i) : Mitat::yksikkö));
    QList<QList<int>> tulos;
    for (const QList<int>& rivi : merkitytRivit(tahdit))
        if (rivinLeveys(rivi, leveydet) > maxLeveys)
            tulos.append(rivi);
    return tulos;
}

} // namespace Rivitys
