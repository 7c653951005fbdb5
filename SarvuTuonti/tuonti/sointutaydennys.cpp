/*
 * Takes the song apart into a flat list of its syllables with their bar, event and beat, aligns
 * that list with the photo's syllables, and uses the matched pairs twice: first for hyphens, then
 * to find a beat for each chord. The pairs hold indices into the two lists given to kohdista(), so
 * neither list may be reordered before the pairs are used. The song is changed in place, and the
 * returned result records what was changed.
 */
#include "SarvuTuonti/tuonti/sointutaydennys.h"

#include "SarvuYdin/alusta/unicode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Sointutäydennys {

namespace {

// Holds indices, not pointers. They stay valid in täydennä() because it changes marks and chords
// but adds or removes no bars or events.
struct Kappaleentavu {
    int tahti = 0;
    int tapahtuma = 0;
    double kohta = 0; // quarter notes from the start of the bar
    QString teksti;
};

QList<Kappaleentavu> kappaleenTavut(const Kappale& kappale)
{
    QList<Kappaleentavu> tulos;
    for (int t = 0; t < kappale.tahdit.size(); ++t) {
        double kohta = 0;
        const QList<Tapahtuma>& tapahtumat = kappale.tahdit[t].tapahtumat;
        for (int e = 0; e < tapahtumat.size(); ++e) {
            const Tapahtuma& tapahtuma = tapahtumat[e];
            if (tapahtuma.sävel() && tapahtuma.tavu())
                tulos.append({t, e, kohta, *tapahtuma.tavu()});
            // Events without a note or a syllable move the beat on too: after events 1 and 0.5
            // wide, the next one stands at 1.5.
            kohta += tapahtuma.leveys();
        }
    }
    return tulos;
}

// The text lower-cased, letters only.
QString avain(const QString& teksti)
{
    // Hyphens, commas and digits fall away, so "Rak-" and "rak," give the same key.
    QList<char32_t> kirjaimet;
    for (const char32_t c : Unicode::skalaarit(teksti.toLower()))
        if (Unicode::onKirjain(c))
            kirjaimet.append(c);
    return Unicode::skalaareista(kirjaimet);
}

// Tells near misses from equal texts, which are left to the callers. Below three characters one
// edit is allowed, otherwise a third of the shorter length, rounded down: "taivas" and "taiuos"
// differ by 2, and 6 / 3 = 2 lets them pass.
bool samankaltaiset(const QString& a, const QString& b)
{
    if (a == b)
        return false;
    const int d = muokkausetäisyys(a, b);
    const int m = std::min(Unicode::merkkeja(a), Unicode::merkkeja(b));
    return m < 3 ? d <= 1 : d <= m / 3;
}

bool sopivat(const QString& a, const QString& b)
{
    return a == b || samankaltaiset(a, b);
}

// A mismatch costs 2, as much as leaving out one syllable on each side at 1 apiece.
int pisteet(const QString& a, const QString& b)
{
    return a == b ? 3 : samankaltaiset(a, b) ? 1 : -2;
}

} // namespace

int muokkausetäisyys(const QString& a, const QString& b)
{
    const QStringList x = Unicode::merkit(a);
    const QStringList y = Unicode::merkit(b);
    std::vector<int> edellinen(y.size() + 1), nykyinen(y.size() + 1);
    // Turning an empty text into the first j characters takes j insertions.
    for (qsizetype j = 0; j <= y.size(); ++j)
        edellinen[j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        nykyinen[0] = int(i);
        for (qsizetype j = 1; j <= y.size(); ++j)
            nykyinen[j] = std::min({edellinen[j] + 1, nykyinen[j - 1] + 1,
                                    edellinen[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1)});
        // After the swap the finished row is in edellinen, which is why the result is read from
        // there, also when the first text is empty and the loop never runs.
        std::swap(edellinen, nykyinen);
    }
    return edellinen[y.size()];
}

QList<std::pair<int, int>> kohdista(const QStringList& kuvassa, const QStringList& kappaleessa)
{
    QStringList k, s;
    for (const QString& t : kuvassa)
        k.append(avain(t));
    for (const QString& t : kappaleessa)
        s.append(avain(t));
    const qsizetype P = k.size(), N = s.size();
    // S[i][j] is the best score for the first i photo syllables against the first j song
    // syllables; every syllable left out costs 1. Photo "ta", "lo" against song "ta", "on", "lo"
    // scores 3 - 1 + 3 = 5.
    std::vector<std::vector<int>> S(P + 1, std::vector<int>(N + 1));
    for (qsizetype i = 0; i <= P; ++i)
        S[i][0] = -int(i);
    for (qsizetype j = 0; j <= N; ++j)
        S[0][j] = -int(j);
    for (qsizetype i = 1; i <= P; ++i)
        for (qsizetype j = 1; j <= N; ++j)
            S[i][j] = std::max({S[i - 1][j - 1] + pisteet(k[i - 1], s[j - 1]), S[i - 1][j] - 1, S[i][j - 1] - 1});

    QList<std::pair<int, int>> ankkurit;
    qsizetype i = P, j = N;
    while (i > 0 && j > 0) {
        // Walks back from the end, repeating the sums that filled the table. The diagonal is tried
        // first, so on a tie two syllables are paired rather than skipped.
        if (S[i - 1][j - 1] + pisteet(k[i - 1], s[j - 1]) == S[i][j]) {
            // A pair that is passed over together without being alike gives no anchor.
            if (sopivat(k[i - 1], s[j - 1]))
                ankkurit.append({int(i - 1), int(j - 1)});
            --i;
            --j;
        } else if (S[i - 1][j] - 1 == S[i][j]) {
            --i;
        } else {
            --j;
        }
    }
    std::reverse(ankkurit.begin(), ankkurit.end());
    return ankkurit;
}

Tulos täydennä(Kappale& kappale, const QList<Kuvasointu>& soinnut, const QList<Kuvatavu>& tavut)
{
    Tulos tulos;
    const QList<Kappaleentavu> kappaleen = kappaleenTavut(kappale);
    if (kappaleen.isEmpty() || tavut.isEmpty())
        return tulos;

    QStringList kuvanTekstit, kappaleenTekstit;
    for (const Kuvatavu& t : tavut)
        kuvanTekstit.append(t.teksti);
    for (const Kappaleentavu& t : kappaleen)
        kappaleenTekstit.append(t.teksti);
    const QList<std::pair<int, int>> ankkurit = kohdista(kuvanTekstit, kappaleenTekstit);

    for (const auto& [kuva, laulu] : ankkurit) {
        const Kappaleentavu& t = kappaleen[laulu];
        Tapahtuma& tapahtuma = kappale.tahdit[t.tahti].tapahtumat[t.tapahtuma];
        // A mark is only set, never cleared, and a note that already has it is not counted. The
        // note exists, since kappaleenTavut() took only events that have one.
        if (tavut[kuva].jatkuu && !tapahtuma.tavuJatkuu()) {
            tapahtuma.sävel()->tavuJatkuu = true;
            ++tulos.tavuviivat;
        }
    }

    for (const Kuvasointu& sointu : soinnut) {
        const std::pair<int, int>* lähin = nullptr;
        for (const auto& ankkuri : ankkurit) {
            const Kuvatavu& t = tavut[ankkuri.first];
            if (t.rivi != sointu.rivi)
                continue;
            // On equal distance the earlier anchor stays.
            if (!lähin || std::fabs(t.x - sointu.x) < std::fabs(tavut[lähin->first].x - sointu.x))
                lähin = &ankkuri;
        }
        // A chord whose row has no matched syllable has no beat to go to and is left out.
        if (!lähin)
            continue;
        const Kappaleentavu& kohde = kappaleen[lähin->second];
        QList<Tahdinsointu>& tahdinSoinnut = kappale.tahdit[kohde.tahti].soinnut;
        // Beats are sums of fractions, so they are compared with a tolerance and not for equality.
        const auto olemassa = std::find_if(tahdinSoinnut.begin(), tahdinSoinnut.end(), [&](const Tahdinsointu& s) {
            return std::fabs(s.isku - kohde.kohta) < 0.01;
        });
        if (olemassa != tahdinSoinnut.end()) {
            if (olemassa->sointu.nimi == sointu.sointu.nimi)
                continue;
            // Only the chord changes; the entry keeps its beat and its place in the list.
            olemassa->sointu = sointu.sointu;
            tulos.korjatutSoinnut.append(kohde.tahti + 1);
            continue;
        }
        tahdinSoinnut.append(Tahdinsointu{kohde.kohta, sointu.sointu, std::nullopt, std::nullopt});
        // The new chord was appended last, so sorting puts the bar's chords back in order of beat.
        std::stable_sort(tahdinSoinnut.begin(), tahdinSoinnut.end(),
                         [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
        tulos.lisätytSoinnut.append(kohde.tahti + 1);
    }
    return tulos;
}

} // namespace Sointutäydennys
