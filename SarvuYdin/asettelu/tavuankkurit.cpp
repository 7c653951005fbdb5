/*
 * Translates between character positions in a bar's joined lyric text, anchors (an event and a
 * character within its syllable) and beats, and merges two chord lists of a bar. The start
 * positions from tavujenMerkkialut() feed both anchor functions, so they must count characters
 * exactly as sanat() joins them.
 */
#include "SarvuYdin/asettelu/tavuankkurit.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool onTavu(const Tapahtuma& t)
{
    return t.tavu() && !t.tavu()->isEmpty();
}

// Dereferences the syllable, so call it only after onTavu() holds.
int tavunMerkit(const Tapahtuma& t)
{
    return Unicode::merkkeja(Unicode::koottu(*t.tavu()));
}

double puoliIskuun(double isku)
{
    return std::round(2 * isku) / 2;
}

} // namespace

double viimeisenAlku(const Tahti& tahti)
{
    if (tahti.tapahtumat.isEmpty())
        return 0;
    return std::max(tahti.kesto() - tahti.tapahtumat.last().leveys(), 0.0);
}

QStringList sanojenMerkit(const Kappale& kappale, int tahti)
{
    return Unicode::merkit(Unicode::koottu(sanat(kappale, tahti)));
}

// The extra 1 is the separator after each syllable: "sar" and "vu" start at 0 and 4. An event
// without a syllable gets an entry too, equal to the next syllable's start, which keeps the list
// indexed by event.
QList<int> tavujenMerkkialut(const Kappale& kappale, int tahti)
{
    QList<int> alut;
    if (!kappale.onTahti(tahti))
        return alut;
    int c = 0;
    for (const Tapahtuma& t : kappale.tahdit[tahti].tapahtumat) {
        alut.append(c);
        if (onTavu(t))
            c += tavunMerkit(t) + 1;
    }
    return alut;
}

double tavuankkurinIsku(const Kappale& kappale, int tahti, const Tavuankkuri& ankkuri)
{
    const QList<int> alut = tavujenMerkkialut(kappale, tahti);
    if (ankkuri.tapahtuma < 0 || ankkuri.tapahtuma >= alut.size())
        return 0;
    // For "sar-vu" in a bar of 4 beats, character 1 of "vu" is position 5 of 6, so 3.33 beats,
    // rounded to 3.5.
    const double p = double(alut[ankkuri.tapahtuma]) + std::max(ankkuri.merkki, 0);
    const int n = Unicode::merkkeja(Unicode::koottu(sanat(kappale, tahti)));
    const double kesto = kappale.odotettuKesto(tahti);
    const double d = puoliIskuun(p / std::max(n, 1) * kesto);
    return std::min(std::max(d, 0.0), std::max(kesto - 0.5, 0.0));
}

std::optional<Tavuankkuri> tavuankkuriKohdassa(int kohta, const QList<int>& alut, const QList<Tapahtuma>& tapahtumat)
{
    if (kohta < 0)
        return std::nullopt;
    // Events without a syllable share a start with a later one and must not catch the anchor.
    QList<int> tavulliset;
    for (qsizetype e = 0; e < std::min(alut.size(), tapahtumat.size()); ++e)
        if (onTavu(tapahtumat[e]))
            tavulliset.append(int(e));

    qsizetype valittu = -1;
    for (qsizetype j = 0; j < tavulliset.size(); ++j)
        if (alut[tavulliset[j]] <= kohta)
            valittu = j;
    if (valittu < 0)
        return std::nullopt;
    const int e = tavulliset[valittu];
    const int k = tavunMerkit(tapahtumat[e]);
    if (kohta < alut[e] + k)
        return Tavuankkuri{e, kohta - alut[e]};
    // A position on the separator goes to the next syllable's first character; just past the last
    // syllable it goes to that one's last character, and further on there is no anchor.
    if (valittu + 1 < tavulliset.size())
        return Tavuankkuri{tavulliset[valittu + 1], 0};
    if (kohta == alut[e] + k)
        return Tavuankkuri{e, std::max(k - 1, 0)};
    return std::nullopt;
}

QList<Tahdinsointu> yhdistäTahdinSoinnut(const QList<Tahdinsointu>& vapaat, const QList<Tahdinsointu>& sidotut,
                                         double kesto)
{
    QList<Tahdinsointu> tulos;
    for (const Tahdinsointu& v : vapaat) {
        // Of free chords on the same beat, the later in the list wins.
        tulos.removeIf([&](const Tahdinsointu& s) { return std::fabs(s.isku - v.isku) <= kestoToleranssi; });
        tulos.append(v);
    }

    if (!sidotut.isEmpty()) {
        // Half-beat slots up to the last half beat of the bar; a bar length
        // beyond any real song's gives no more slots than the longest allowed.
        const double viimeinen = std::isfinite(kesto) ? std::clamp(kesto - 0.5, 0.0, Lukurajat::neljäsosia) : 0.0;
        const int h = int(std::round(2 * viimeinen));
        double edellinen = -std::numeric_limits<double>::infinity();
        for (Tahdinsointu k : sidotut) {
            QList<double> vapaatPaikat;
            for (int i = 0; i <= h; ++i) {
                const double paikka = i * 0.5;
                const bool varattu = std::any_of(tulos.cbegin(), tulos.cend(), [&](const Tahdinsointu& s) {
                    return std::fabs(s.isku - paikka) <= kestoToleranssi;
                });
                if (!varattu)
                    vapaatPaikat.append(paikka);
            }
            // Bound chords keep their order by taking slots after the previous one; only when none
            // is left there may one go back to an earlier free slot.
            QList<double> ehdokkaat;
            for (const double p : vapaatPaikat)
                if (p > edellinen + kestoToleranssi)
                    ehdokkaat.append(p);
            if (ehdokkaat.isEmpty())
                ehdokkaat = vapaatPaikat;
            if (ehdokkaat.isEmpty())
                continue; // no slot left: the chord is dropped

            // On a tie the earlier slot wins: with a free chord on 1, two bound chords wanting 1
            // land on 0.5 and 1.5.
            double paras = ehdokkaat.first();
            for (const double p : ehdokkaat)
                if (std::fabs(p - k.isku) < std::fabs(paras - k.isku))
                    paras = p;
            k.isku = paras;
            edellinen = paras;
            tulos.append(k);
        }
    }

    std::stable_sort(tulos.begin(), tulos.end(),
                     [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
    return tulos;
}
