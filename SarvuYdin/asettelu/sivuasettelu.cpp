#include "SarvuYdin/asettelu/sivuasettelu.h"

#include "SarvuYdin/asettelu/mittausmuisti.h"
#include "SarvuYdin/asettelu/sisennys.h"
#include "SarvuYdin/asettelu/tavumuisti.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/malli/tahdinpituus.h"
#include "SarvuYdin/malli/kertausjaksot.h"
#include "SarvuYdin/asettelu/toistomerkki.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whether no track of the bar holds a note or a rest.
bool nuotiton(const Tahti& tahti)
{
    if (!tahti.tapahtumat.isEmpty())
        return false;
    return !tahti.lisäraidat || std::all_of(tahti.lisäraidat->cbegin(), tahti.lisäraidat->cend(),
                                            [](const QList<Tapahtuma>& raita) { return raita.isEmpty(); });
}

// The numbers (index + 1) of the bars that carry a remark: a wrong length
// (not for an empty bar or the unfinished last one, nor without
// `merkitseNuotittomat` for a bar without notes), an inconsistent repeat, or a
// remark stored in the song. Lengths are checked in the first `tahtejä` bars,
// the only ones laid out; each bar's length is its own affair.
QSet<int> merkitytTahdit(const Kappale& kappale, qsizetype tahtejä, bool merkitseNuotittomat)
{
    QSet<int> merkityt;
    Kappale alku;
    if (tahtejä < kappale.tahdit.size()) {
        alku = kappale;
        alku.tahdit.resize(std::max<qsizetype>(tahtejä, 1));
    }
    for (const Epävarmuus& h : validoiTahdit(tahtejä < kappale.tahdit.size() ? alku : kappale))
        if (h.tahti && !onKeskeneräinen(kappale, *h.tahti - 1)
            && (merkitseNuotittomat || !kappale.onTahti(*h.tahti - 1) || !nuotiton(kappale.tahdit.at(*h.tahti - 1))))
            merkityt.insert(*h.tahti);
    const auto lisää = [&](const QList<Epävarmuus>& huomautukset) {
        for (const Epävarmuus& h : huomautukset)
            if (h.tahti)
                merkityt.insert(*h.tahti);
    };
    lisää(validoiKertaukset(kappale));
    lisää(kappale.epävarmuudet);
    return merkityt;
}

QStringList nimet(const Kappale& kappale)
{
    if (!kappale.raidat)
        return {Kappale::oletusMelodianNimi()};
    QStringList tulos;
    for (int raita = 0; raita < kappale.raidat->size(); ++raita)
        tulos.append(kappale.raidanNimi(raita));
    return tulos;
}

// The length a bar is given in even lines: what it holds, but never less than
// a full bar (or the pick-up), so a short bar is spread as if it were full.
double laskettuKesto(const Kappale& kappale, int tahti)
{
    return std::max(kappale.tahdit.at(tahti).pituus(), kappale.odotettuKesto(tahti));
}

// What every bar of the page shares.
struct Sivunrakenne {
    bool tasaiset = false;              // even lines
    bool soinnut = false;               // the chord view
    bool sointukaista = false;          // chords are shown
    int lisäraitoja = 0;
    Leveys mitoitus;
    QList<double> ruudut;               // even lines: per bar, its width
    QList<bool> mahtuvat;               // even lines: per bar, its syllables known to fit as they are set
    QList<double> yksiköt;              // per bar
    QList<QList<double>> tavuleveydet;  // fitted lines: per bar
    QList<QList<Tavuasettelu>> tavut;   // even lines with notes: per bar, per melody event
    double korkeus = 0;                 // of every bar
    double tavuraitaY = 0;
    double tavuraitaKorkeus = 0;
    double sointuraitaY = 0;
    QSet<int> merkityt;
    QList<std::optional<Sointu>> toistot; // the chord view: per bar laid out
    int tekstirivejäEnintään = std::numeric_limits<int>::max(); // flowed lyric rows laid out
    // A song repeats its syllables: each is set once, and its slots share the
    // lines, so a long song's layout does not allocate them again and again.
    mutable QHash<QString, QStringList> rivinTavut; // fitted lines
    // Even lines: the syllables set, kept by the measurer for the next layout
    // when it can (Tekstimittari::tavumuisti()), else for this one.
    const Tavumuisti* tavumuisti = nullptr;
};

// Whether the syllable's setting is remembered: an empty one costs nothing
// to set, and a slot without a finite width would never be found again.
bool muistettava(const std::optional<QString>& teksti, double leveys)
{
    return teksti && !teksti->isEmpty() && std::isfinite(leveys);
}

Tavumuisti::Avain tavuavain(const Sivunrakenne& s, const Tapahtuma& tapahtuma, double leveys)
{
    return {leveys, s.mitoitus.tavuKoko, tapahtuma.kesto() == Kesto::kahdeksasosa};
}

// tasarivienTavu(), once per syllable, width and length.
Tavuasettelu asetettuTavu(const Sivunrakenne& s, const Tapahtuma& tapahtuma, double leveys)
{
    const std::optional<QString>& teksti = tapahtuma.tavu();
    if (!muistettava(teksti, leveys))
        return tasarivienTavu(tapahtuma, leveys, s.mitoitus);
    const Tavumuisti::Avain avain = tavuavain(s, tapahtuma, leveys);
    if (std::optional<Tavumuisti::Tieto> tieto = s.tavumuisti->tieto(*teksti, avain); tieto && tieto->asettelu)
        return std::move(*tieto->asettelu);
    Tavuasettelu asettelu = tasarivienTavu(tapahtuma, leveys, s.mitoitus);
    s.tavumuisti->muista(*teksti, avain, {asettelu});
    return asettelu;
}

// The same for a syllable that shows whole; none, and nothing cut, for one
// that does not.
std::optional<Tavuasettelu> kokonaanAsetettuTavu(const Sivunrakenne& s, const Tapahtuma& tapahtuma, double leveys)
{
    const std::optional<QString>& teksti = tapahtuma.tavu();
    if (!muistettava(teksti, leveys))
        return kokonainenTavu(tapahtuma, leveys, s.mitoitus);
    const Tavumuisti::Avain avain = tavuavain(s, tapahtuma, leveys);
    if (std::optional<Tavumuisti::Tieto> tieto = s.tavumuisti->tieto(*teksti, avain)) {
        if (tieto->asettelu && tieto->asettelu->kokonaan)
            return std::move(tieto->asettelu);
        return std::nullopt;
    }
    std::optional<Tavuasettelu> kokonainen = kokonainenTavu(tapahtuma, leveys, s.mitoitus);
    s.tavumuisti->muista(*teksti, avain, {kokonainen});
    return kokonainen;
}

// How the syllable of an event is set in a slot `leveys` wide.
Tavuasettelu tavunRivit(const Sivunrakenne& s, const Tapahtuma& tapahtuma, double leveys)
{
    const std::optional<QString>& teksti = tapahtuma.tavu();
    if (!teksti || teksti->isEmpty() || (s.soinnut && s.tasaiset))
        return {{}, s.mitoitus.tavuKoko};
    if (!s.tasaiset) {
        auto kohta = s.rivinTavut.find(*teksti);
        if (kohta == s.rivinTavut.end())
            kohta = s.rivinTavut.insert(*teksti, QStringList{*teksti});
        return {*kohta, s.mitoitus.tavuKoko};
    }
    return asetettuTavu(s, tapahtuma, leveys);
}

Tahtiasettelu::Paikka paikka(const Sivunrakenne& s, int indeksi, const Tapahtuma& tapahtuma, double isku, double x,
                             double leveys)
{
    Tavuasettelu t = tavunRivit(s, tapahtuma, leveys);
    return {indeksi, tapahtuma, isku, x, leveys, std::move(t.rivit), t.koko};
}

// For every chord of a bar, how many earlier chords stand within the tolerance
// of its beat. A bar read from a file may hold tens of thousands of chords, so
// instead of comparing every pair the beats are sorted once, and each chord
// counts the chords before it in the list that lie in its window of the sorted
// order (a Fenwick tree over the sorted places): n log n. The window is found
// with the pairwise test itself, which holds on one run of sorted beats, so the
// counts are exactly those of comparing every pair.
QList<int> samanIskunToistot(const QList<Tahdinsointu>& soinnut)
{
    const qsizetype n = soinnut.size();
    QList<int> toistot(n, 0);
    if (n < 2)
        return toistot;
    // Beats in ascending order; one that is not a number (never in a song that
    // was read) last, where it matches nothing.
    QList<qsizetype> järjestys(n);
    for (qsizetype i = 0; i < n; ++i)
        järjestys[i] = i;
    const auto ennenIskua = [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); };
    std::stable_sort(järjestys.begin(), järjestys.end(),
                     [&](qsizetype a, qsizetype b) { return ennenIskua(soinnut[a].isku, soinnut[b].isku); });
    QList<double> iskut(n);
    QList<qsizetype> paikka(n);
    for (qsizetype p = 0; p < n; ++p) {
        iskut[p] = soinnut[järjestys[p]].isku;
        paikka[järjestys[p]] = p;
    }
    QList<int> puu(n + 1, 0);
    const auto lisää = [&](qsizetype p) {
        for (++p; p <= n; p += p & -p)
            ++puu[p];
    };
    // How many chords already counted stand at sorted places before p.
    const auto ennen = [&](qsizetype p) {
        int määrä = 0;
        for (; p > 0; p -= p & -p)
            määrä += puu[p];
        return määrä;
    };
    for (qsizetype j = 0; j < n; ++j) {
        const double x = soinnut[j].isku;
        const auto samalla = [x](double b) { return std::fabs(b - x) < kestoToleranssi; };
        const auto alku = std::partition_point(iskut.cbegin(), iskut.cend(),
                                               [&](double b) { return b < x && !samalla(b); });
        const auto loppu =
            std::partition_point(alku, iskut.cend(), [&](double b) { return b < x || samalla(b); });
        toistot[j] = ennen(loppu - iskut.cbegin()) - ennen(alku - iskut.cbegin());
        lisää(paikka[j]);
    }
    return toistot;
}

// Whether bar i belongs to another ending than `maali`, or starts a repeat.
bool eriMaali(const Kappale& kappale, int i, const std::optional<int>& maali)
{
    const Tahti& t = kappale.tahdit.at(i);
    return t.maali != maali || t.kertausAlkaa.value_or(false);
}

// Even lines: whether the syllables under a bar's notes show whole at the
// page's size when the bar is `ruutu` wide, each as it is set under its own
// note (none set smaller, broken or cut) and clear of its neighbours, the bar
// line and the hyphens between them. The first syllable that does not
// answers.
bool tavutMahtuvat(const Sivunrakenne& s, const Tahti& tahti, double kesto, double ruutu)
{
    Tahtiasettelu a;
    a.leveys = ruutu;
    const double yksikkö = Rivitys::ruudunYksikkö(tahti, kesto, ruutu);
    a.paikat.reserve(tahti.tapahtumat.size());
    double isku = 0, px = alkusisennys(tahti);
    for (int i = 0; i < tahti.tapahtumat.size(); ++i) {
        const Tapahtuma& t = tahti.tapahtumat.at(i);
        const double leveys = t.leveys() * yksikkö;
        std::optional<Tavuasettelu> tavu = kokonaanAsetettuTavu(s, t, leveys);
        if (!tavu)
            return false;
        a.paikat.append({i, t, isku, px, leveys, std::move(tavu->rivit), tavu->koko});
        isku += t.leveys();
        px += leveys;
    }
    return Tavuviiva::mahtuvat(a, s.mitoitus);
}

// Even lines under notes: a line takes fewer, wider bars where its syllables
// need room, rather than set them smaller or cut them, so that only a
// syllable too long for a bar alone on its line is; an over-full bar (one of
// `omat`) stands alone anyway. Sets each bar's width in s.ruudut, and in
// s.mahtuvat whether its syllables were found to fit there, so that the
// bar's layout need not make room for them again.
QList<QList<int>> tilaaTavuille(Sivunrakenne& s, const QList<Tahti>& tahdit, const QList<double>& kestot, int n,
                                double alue, const QList<int>& omat)
{
    const QSet<int> omillaan(omat.cbegin(), omat.cend());
    s.mahtuvat = QList<bool>(tahdit.size(), false);
    QList<int> kysytty(tahdit.size(), 0); // the cells of the line each bar was last tried on
    const auto mahtuu = [&](int b, int ruutuja) {
        if (omillaan.contains(b))
            return true;
        s.mahtuvat[b] = tavutMahtuvat(s, tahdit.at(b), kestot.at(b), alue / ruutuja);
        kysytty[b] = ruutuja;
        return s.mahtuvat.at(b);
    };
    QList<QList<int>> jako;
    for (const Rivitys::Tasarivi& rivi : Rivitys::jaaTilanMukaan(tahdit, n, mahtuu)) {
        for (const int b : rivi.tahdit) {
            s.ruudut[b] = alue / rivi.ruutuja;
            s.mahtuvat[b] = s.mahtuvat.at(b) && kysytty.at(b) == rivi.ruutuja;
        }
        jako.append(rivi.tahdit);
    }
    return jako;
}

Tahtiasettelu tahdinAsettelu(const Kappale& kappale, const Sivunrakenne& s, int b, double x, double y)
{
    static const QList<double> eiTavuja;
    const Tahti& tahti = kappale.tahdit.at(b);
    const QList<double>& tavuleveydet = s.tasaiset ? eiTavuja : s.tavuleveydet.at(b);
    const double loppu = loppusisennys(tahti);

    Tahtiasettelu a;
    a.indeksi = b;
    a.x = x;
    a.y = y;
    a.yksikkö = s.yksiköt.at(b);
    a.leveys = s.tasaiset ? s.ruudut.at(b) : Rivitys::tahdinLeveys(tahti, a.yksikkö, tavuleveydet);
    a.korkeus = s.korkeus;
    a.epävarma = s.merkityt.contains(b + 1);
    a.sisennys = alkusisennys(tahti);
    a.kertausAlkaa = tahti.kertausAlkaa.value_or(false);
    a.kertausLoppuu = tahti.kertausLoppuu;
    a.maali = tahti.maali;
    if (tahti.maali) {
        a.maaliAlkaa = b == 0 || kappale.tahdit.at(b - 1).maali != tahti.maali || a.kertausAlkaa;
        a.maaliLoppuu = b + 1 == kappale.tahdit.size() || eriMaali(kappale, b + 1, tahti.maali);
    }
    if (!s.soinnut)
        a.sävelraitaY = 0;
    a.tavuraitaY = s.tavuraitaY;
    a.tavuraitaKorkeus = s.tavuraitaKorkeus;
    a.sointuraitaY = s.sointuraitaY;

    if (s.soinnut && s.tasaiset) {
        a.tekstipalat = Tekstirivitys::asettele(tahti.tapahtumat, a.leveys - a.sisennys - loppu, s.mitoitus,
                                                s.tekstirivejäEnintään);
        for (Tekstipala& p : a.tekstipalat)
            p.x += a.sisennys;
    }

    // Melody slots follow widened syllables; extra tracks stay on the bar's
    // linear grid.
    a.paikat.reserve(tahti.tapahtumat.size());
    Tavuviiva::Rivimitat rivimitat; // of the syllables set already, as they were cut
    double isku = 0, px = a.sisennys;
    for (int i = 0; i < tahti.tapahtumat.size(); ++i) {
        const Tapahtuma& t = tahti.tapahtumat.at(i);
        const double leveys = Rivitys::paikanLeveys(t, a.yksikkö, i < tavuleveydet.size() ? tavuleveydet.at(i) : 0.0);
        // The syllables were set once already, for the lyric rows of the page.
        if (!s.tavut.isEmpty() && leveys == t.leveys() * a.yksikkö) {
            const Tavuasettelu& valmis = s.tavut.at(b).at(i);
            a.paikat.append({i, t, isku, px, leveys, valmis.rivit, valmis.koko});
            if (!valmis.mitat.isEmpty()) {
                rivimitat.resize(tahti.tapahtumat.size());
                rivimitat[i] = valmis.mitat;
            }
        } else {
            a.paikat.append(paikka(s, i, t, isku, px, leveys));
        }
        isku += t.leveys();
        px += leveys;
    }
    // A word split between two notes shows its hyphen, however narrow the notes.
    if (!(b < s.mahtuvat.size() && s.mahtuvat.at(b)))
        Tavuviiva::teeTilaa(a, s.mitoitus, rivimitat);
    a.lisäkaistat.reserve(s.lisäraitoja);
    for (int k = 1; k <= s.lisäraitoja; ++k) {
        Tahtiasettelu::Raitakaista kaista{k, s.tavuraitaY + s.tavuraitaKorkeus + (k - 1) * Mitat::sävelraita, {}};
        const QList<Tapahtuma> tapahtumat = tahti.tapahtumatRaidalla(k);
        kaista.paikat.reserve(tapahtumat.size());
        double alku = 0;
        for (int i = 0; i < tapahtumat.size(); ++i) {
            const Tapahtuma& t = tapahtumat.at(i);
            kaista.paikat.append(paikka(s, i, t, alku, a.sisennys + alku * a.yksikkö, t.leveys() * a.yksikkö));
            alku += t.leveys();
        }
        a.lisäkaistat.append(std::move(kaista));
    }

    if (s.sointukaista) {
        // A bar of a few chords compares them pairwise, allocating nothing.
        constexpr qsizetype pariVertailuun = 16;
        const QList<int> toistot =
            tahti.soinnut.size() > pariVertailuun ? samanIskunToistot(tahti.soinnut) : QList<int>();
        // A chord on a syllable looks among its own event's pieces only.
        QHash<int, QList<Tekstipala>> palatTapahtumittain;
        const bool ankkuroituja = std::any_of(tahti.soinnut.cbegin(), tahti.soinnut.cend(),
                                              [](const Tahdinsointu& ts) { return ts.tavuankkuri.has_value(); });
        if (ankkuroituja)
            for (const Tekstipala& pala : a.tekstipalat)
                palatTapahtumittain[pala.tapahtuma].append(pala);
        a.soinnut.reserve(tahti.soinnut.size());
        for (int j = 0; j < tahti.soinnut.size(); ++j) {
            const Tahdinsointu& ts = tahti.soinnut.at(j);
            Tahtiasettelu::Sointupaikka p;
            p.sointu = ts.sointu;
            p.isku = ts.isku;
            p.leveys = s.mitoitus.sointulaatikonLeveys(ts.sointu);
            p.nimenLeveys = s.mitoitus.sointunimenLeveys(ts.sointu);
            p.tapa = ts.tapa();
            // Without lyric pieces (all but even lines in the chord view) an
            // anchor is not consulted: the share or the beat places the chord.
            std::optional<Tekstirivitys::Kohta> tavulla;
            if (ts.tavuankkuri && !a.tekstipalat.isEmpty())
                tavulla = Tekstirivitys::x(palatTapahtumittain.value(ts.tavuankkuri->tapahtuma), *ts.tavuankkuri,
                                           s.mitoitus);
            const double paikallaan = tavulla
                ? tavulla->x
                : a.xSijoituksella(Sointusijoitus{ts.isku, std::nullopt, ts.osuus}, s.mitoitus);
            // Fitted lines keep a box out of the end margin, but a chord before
            // the bar start stays there.
            p.x = s.tasaiset ? paikallaan : std::min(std::max(0.0, a.leveys - p.leveys - loppu), paikallaan);
            if (toistot.isEmpty()) {
                for (int e = 0; e < j; ++e)
                    if (std::fabs(tahti.soinnut.at(e).isku - ts.isku) < kestoToleranssi)
                        ++p.toisto;
            } else {
                p.toisto = toistot.at(j);
            }
            a.soinnut.append(p);
        }
        if (s.tasaiset)
            a.soinnut = Tahtiasettelu::levitä(a.soinnut, a.leveys, loppu);
    }
    if (s.soinnut)
        a.toistomerkki = s.toistot.at(b);
    if (a.epävarma)
        a.kestoselitys = kestoselitys(kappale, b);
    return a;
}

// The top of the page of a song whose syllables hold more characters than
// this (a long real song holds a few thousand) is fitted on the bars it can
// show rather than on the whole song: measuring millions of letters takes
// seconds, for a view (the thumbnail) that shows a few lines.
constexpr qsizetype sovitettaviaMerkkejä = 1'000'000;

// Fitted lines: the first bars of such a song, as many as `rivejä` rows
// (not whole) of a page `leveys` wide can hold and one row more; none for a
// song fitted whole.
std::optional<Kappale> näkyvätTahdit(const Kappale& kappale, double rivejä, double leveys)
{
    if (!std::isfinite(rivejä))
        return std::nullopt;
    qsizetype merkkejä = 0;
    for (const Tahti& tahti : kappale.tahdit)
        for (const Tapahtuma& t : tahti.tapahtumat)
            merkkejä += t.tavu() ? t.tavu()->size() : 0;
    if (merkkejä <= sovitettaviaMerkkejä)
        return std::nullopt;
    // A bar is at least a chord box and its two margins wide.
    const double kapein = Mitat::sointuLaatikkoLeveys + 2 * Mitat::tahtiPadding;
    const double riville = std::max(1.0, std::floor(leveys / kapein));
    const double tahteja = (std::clamp(std::ceil(rivejä), 1.0, 1e6) + 1) * riville;
    if (tahteja >= double(kappale.tahdit.size()))
        return std::nullopt;
    Kappale alku = kappale;
    alku.tahdit = kappale.tahdit.mid(0, qsizetype(tahteja));
    return alku;
}

// Lays the song out on `sivu`, whose width is set: the whole page, or with a
// finite `raja` only the rows that start above that height.
void rakenna(Sivuasettelu& sivu, const Kappale& kappale, Näkymä pyydetty, const Leveys& annettu,
             const Asetteluvalinnat& valinnat, double raja)
{
    const auto [melodiaSointulehteen, tahtejaRivilla, tasaisetRivit, merkitseNuotittomat] = valinnat;
    const double leveys = sivu.leveys;
    double& korkeus = sivu.korkeus;
    Näkymä& näkymä = sivu.näkymä;
    QList<Riviasettelu>& rivit = sivu.rivit;
    double& nimilaita = sivu.nimilaita;
    QStringList& raitojenNimet = sivu.raitojenNimet;
    QList<QList<int>>& ylileveätRivit = sivu.ylileveätRivit;
    double& tavuKoko = sivu.tavuKoko;
    std::optional<Tahtimäärä>& tahtimäärä = sivu.tahtimäärä;
    int& tekstirivejä = sivu.tekstirivejä;
    // Each text is measured once per layout, however often the fitting asks.
    const Leveys mitoitus = annettu.mittari->muistaa()
        ? annettu
        : Leveys(std::make_shared<Mittausmuisti>(annettu.mittari), annettu.tavuKoko);
    const QList<Tahti>& kaikki = kappale.tahdit;
    näkymä = kappale.laji == Kappalelaji::sointulehti && !melodiaSointulehteen ? Näkymä::soinnut : pyydetty;

    Sivunrakenne s{.mitoitus = mitoitus};
    std::optional<Tavumuisti> omaTavumuisti;
    s.tavumuisti = mitoitus.mittari->tavumuisti();
    if (!s.tavumuisti)
        s.tavumuisti = &omaTavumuisti.emplace();
    s.soinnut = näkymä == Näkymä::soinnut;
    s.sointukaista = näytäSoinnut(näkymä);
    if (!s.soinnut && kappale.raidat) {
        s.lisäraitoja = int(std::max<qsizetype>(kappale.raidat->size() - 1, 0));
        nimilaita = kappale.raidat->size() >= 2 ? Mitat::nimilappu : 0;
    }
    const double alue = leveys - nimilaita;
    // The count is decided on the reference page; a narrower page may hold fewer.
    const double vertailu = Mitat::sivuLeveys - nimilaita;
    s.tasaiset = tahtejaRivilla && *tahtejaRivilla >= 2 && tasaisetRivit;

    QList<QList<int>> jako;
    if (s.tasaiset) {
        QList<double> kestot;
        kestot.reserve(kaikki.size());
        for (int i = 0; i < kaikki.size(); ++i)
            kestot.append(laskettuKesto(kappale, i));
        // An over-full bar is a fault being mended: it does not narrow the
        // rest of the song, and stands alone when it does not fit its cell.
        const QList<bool> poikkeukset = s.soinnut ? QList<bool>{} : ylitäydetTahdit(kappale);
        tahtimäärä = Rivitys::tasamittainenMäärä(kaikki, kestot, *tahtejaRivilla, vertailu, !s.soinnut, poikkeukset);
        // A page narrower than the reference (zoomed in) holds fewer bars, each
        // about as wide as there: in this notation a note's width is its
        // length, and a squeezed quarter reads as an eighth. The count is
        // checked again on the narrower page; an obstacle is still only what
        // stood in the way on the reference page.
        double määränLeveys = vertailu;
        if (!s.soinnut && alue < vertailu) {
            määränLeveys = alue;
            const int kapea = Rivitys::kapeanSivunMäärä(tahtimäärä->tahtejaRivilla, alue, vertailu);
            tahtimäärä->tahtejaRivilla =
                Rivitys::tasamittainenMäärä(kaikki, kestot, kapea, alue, true, poikkeukset).tahtejaRivilla;
        }
        const int n = tahtimäärä->tahtejaRivilla;
        const QList<int> omat = Rivitys::omatRivit(kaikki, kestot, n, määränLeveys, poikkeukset);
        s.ruudut = QList<double>(kaikki.size(), alue / n);
        jako = s.soinnut ? Rivitys::jaaJaksoihin(kaikki, n) : tilaaTavuille(s, kaikki, kestot, n, alue, omat);
        for (const int b : omat) {
            s.ruudut[b] = alue;
            if (!s.mahtuvat.isEmpty())
                s.mahtuvat[b] = false;
        }
        s.yksiköt.reserve(kaikki.size());
        for (int i = 0; i < kaikki.size(); ++i)
            s.yksiköt.append(Rivitys::ruudunYksikkö(kaikki.at(i), kestot.at(i), s.ruudut.at(i)));
        jako = Rivitys::erotaOmilleRiveille(jako, omat);
        tekstirivejä = 1;
        if (s.soinnut) {
            // Rows past the height shown are not laid out: a bar that needs
            // more than fit there is as tall as the view, whatever it holds.
            if (std::isfinite(raja))
                s.tekstirivejäEnintään =
                    int(std::clamp(std::ceil(raja / Mitat::tavuraita) + 1, 1.0, double(std::numeric_limits<int>::max())));
            for (int i = 0; i < kaikki.size(); ++i)
                tekstirivejä = std::max(tekstirivejä,
                                        Tahtiasettelu::tekstirivejä(kaikki.at(i), s.ruudut.at(i), s.yksiköt.at(i), true,
                                                                    s.mitoitus, s.tekstirivejäEnintään));
        } else {
            // Each note's syllable set under its own time; the most wrapped one
            // decides the rows of every bar.
            s.tavut.reserve(kaikki.size());
            for (int i = 0; i < kaikki.size(); ++i) {
                QList<Tavuasettelu> tavut;
                tavut.reserve(kaikki.at(i).tapahtumat.size());
                for (const Tapahtuma& t : kaikki.at(i).tapahtumat) {
                    tavut.append(asetettuTavu(s, t, t.leveys() * s.yksiköt.at(i)));
                    tekstirivejä = int(std::clamp<qsizetype>(tavut.last().rivit.size(), tekstirivejä,
                                                             std::numeric_limits<int>::max()));
                }
                s.tavut.append(std::move(tavut));
            }
        }
    } else {
        // Every row of fitted lines holds one lyric row.
        const double rivinKorkeus = Mitat::tahtiKorkeus(näkymä, s.lisäraitoja, 1) + Mitat::riviväli;
        const std::optional<Kappale> alku = näkyvätTahdit(kappale, raja / rivinKorkeus, alue);
        const Kappale& sovitettava = alku ? *alku : kappale;
        const QList<Tahti>& tahdit = sovitettava.tahdit;
        const Rivitavoite::Sovitus sovitus = Rivitavoite::sovita(sovitettava, tahtejaRivilla, mitoitus, vertailu);
        s.mitoitus = sovitus.mitoitus;
        s.tavuleveydet = s.mitoitus.tavuleveydet(sovitettava);
        const QList<double> vähimmäiset = s.mitoitus.vähimmäisYksiköt(sovitettava);
        s.yksiköt = Rivitys::sovitaYksiköt(tahdit, sovitus.yksiköt, vähimmäiset, alue, s.tavuleveydet);
        jako = Rivitys::jaaRiveihin(tahdit, alue, s.yksiköt, s.tavuleveydet);
        ylileveätRivit = Rivitys::ylileveätRivit(tahdit, alue, s.yksiköt, s.tavuleveydet);
        tekstirivejä = 1;
    }
    tavuKoko = s.mitoitus.tavuKoko;

    s.korkeus = Mitat::tahtiKorkeus(näkymä, s.lisäraitoja, tekstirivejä);
    s.tavuraitaY = s.soinnut ? 0 : Mitat::sävelraita;
    s.tavuraitaKorkeus = std::max(tekstirivejä, 1) * Mitat::tavuraita;
    s.sointuraitaY = s.tavuraitaY + s.tavuraitaKorkeus + s.lisäraitoja * Mitat::sävelraita;
    const double riviväli = s.korkeus + Mitat::riviväli;
    // The rows laid out: every row, or those that start above the limit (at least one).
    qsizetype rivejä = jako.size();
    if (std::isfinite(raja))
        rivejä = std::min<qsizetype>(jako.size(), qsizetype(std::clamp(std::ceil(raja / riviväli), 1.0, 1e9)));
    qsizetype tahtejä = 0;
    for (qsizetype r = 0; r < rivejä; ++r)
        if (!jako.at(r).isEmpty())
            tahtejä = std::max<qsizetype>(tahtejä, jako.at(r).last() + 1);

    s.merkityt = merkitytTahdit(kappale, tahtejä, merkitseNuotittomat);
    if (s.soinnut)
        s.toistot = Toistomerkki::soinnut(kaikki.mid(0, tahtejä));
    raitojenNimet = nimet(kappale);

    rivit.reserve(rivejä);
    for (int r = 0; r < rivejä; ++r) {
        Riviasettelu rivi{r * riviväli, {}};
        rivi.tahdit.reserve(jako.at(r).size());
        double x = nimilaita;
        for (const int b : jako.at(r)) {
            rivi.tahdit.append(tahdinAsettelu(kappale, s, b, x, rivi.y));
            x += rivi.tahdit.last().leveys;
        }
        rivit.append(std::move(rivi));
    }
    korkeus = std::max<qsizetype>(rivit.size(), 1) * riviväli - Mitat::riviväli;
}

} // namespace

Sivuasettelu::Sivuasettelu(const Kappale& kappale, double leveys_, Näkymä pyydetty, const Leveys& annettu,
                           const Asetteluvalinnat& valinnat)
    : leveys(leveys_)
{
    rakenna(*this, kappale, pyydetty, annettu, valinnat, std::numeric_limits<double>::infinity());
}

Sivuasettelu Sivuasettelu::yläosa(const Kappale& kappale, double leveys, Näkymä näkymä, const Leveys& mitoitus,
                                  const Asetteluvalinnat& valinnat, double korkeus)
{
    Sivuasettelu sivu;
    sivu.leveys = leveys;
    rakenna(sivu, kappale, näkymä, mitoitus, valinnat, std::isnan(korkeus) ? 0.0 : korkeus);
    return sivu;
}

QList<Tahtiasettelu> Sivuasettelu::tahdit() const
{
    QList<Tahtiasettelu> kaikki;
    for (const Riviasettelu& r : rivit)
        kaikki.append(r.tahdit);
    return kaikki;
}

double Sivuasettelu::ulottuma() const
{
    double oikea = leveys;
    for (const Riviasettelu& rivi : rivit) {
        for (const Tahtiasettelu& t : rivi.tahdit) {
            oikea = std::max(oikea, t.x + t.leveys);
            for (const Tahtiasettelu::Sointupaikka& s : t.soinnut)
                oikea = std::max(oikea, t.x + s.x + s.leveys);
        }
    }
    return oikea;
}

QList<QList<int>> Sivuasettelu::rivijako() const
{
    QList<QList<int>> jako;
    jako.reserve(rivit.size());
    for (const Riviasettelu& r : rivit) {
        QList<int> indeksit;
        indeksit.reserve(r.tahdit.size());
        for (const Tahtiasettelu& t : r.tahdit)
            indeksit.append(t.indeksi);
        jako.append(indeksit);
    }
    return jako;
}
