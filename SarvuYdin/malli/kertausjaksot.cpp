/*
 * Reads the repeat marks of the bars in two independent ways. tahtienSoittojärjestys walks the
 * bars like a player and lists the indices as they sound, while kertausjaksot scans once and lists
 * the spans. The lookup by bar and the check for stray endings rest on the spans, and
 * soittojärjestys cuts its answer from the playing order. Nothing is cached, so each call scans
 * the bars again.
 */
#include "SarvuYdin/malli/kertausjaksot.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <algorithm>

namespace {

// A stored false counts the same as no mark.
bool alkaa(const Tahti& t) { return t.kertausAlkaa.value_or(false); }

} // namespace

// For example, 0 gives 2 and 12 gives 9.
int kertojaRajattu(int kerrat) { return std::clamp(kerrat, 2, kertojaEnintään); }

// hyppy is the bar to jump back to and kierros the current pass. Take bar 0 with a start mark, bar
// 1 with ending 1 and pass count 2, and bar 2 with ending 2. Pass one appends 0 and 1 and jumps
// back; pass two appends 0, skips bar 1 and appends 2, giving 0, 1, 0, 2.
QList<int> tahtienSoittojärjestys(const QList<Tahti>& tahdit)
{
    const qsizetype n = tahdit.size();
    const qsizetype enintään = 10 * n;
    QList<int> järjestys;
    int i = 0;
    int kierros = 1;
    int hyppy = 0;
    bool valmis = false;     // the pass count ahead is used up and no longer jumps back
    bool uusiJakso = false;  // the next bar without an ending starts a new passage
    // Every turn appends a bar or moves i forward, and i only moves back after
    // an append, so the bound on the entries ends the loop.
    while (i < n && järjestys.size() < enintään) {
        const Tahti& t = tahdit.at(i);
        // Ending bars that follow a finished repeat still need its pass number, so the reset waits
        // for the first bar without an ending.
        if (!t.maali && uusiJakso) {
            hyppy = i;
            kierros = 1;
            valmis = false;
            uusiJakso = false;
        }
        if (alkaa(t)) {
            // Arriving at hyppy itself means a jump back within the same repeat; resetting the
            // pass there would repeat the passage until the entry bound.
            if (i != hyppy) {
                kierros = 1;
                valmis = false;
                uusiJakso = false;
            }
            hyppy = i;
        }
        if (t.maali && *t.maali != kierros) {
            // A skipped ending can carry the pass count. Its jump is not taken, and the passage is
            // marked finished so that a count on a later ending does not jump back either.
            if (t.kertausLoppuu) {
                valmis = true;
                uusiJakso = true;
            }
            ++i;
            continue;
        }
        järjestys.append(i);
        if (!t.kertausLoppuu || valmis) {
            ++i;
            continue;
        }
        const int raja = *t.kertausLoppuu >= 10 ? kertojaEnintään : *t.kertausLoppuu;
        if (kierros < raja) {
            ++kierros;
            valmis = false;
            i = hyppy;
        } else {
            // Endings after the repeating bar are chosen by the last pass, so it stays.
            ++i;
            valmis = true;
            uusiJakso = true;
            hyppy = i;
        }
    }
    return järjestys;
}

size_t qHash(const Kertausjakso& j, size_t siemen)
{
    return qHashMulti(siemen, j.alku, j.loppu, j.kerrat, j.alkuMerkitty, j.viimeinen);
}

QList<Kertausjakso> kertausjaksot(const Kappale& kappale)
{
    QList<Kertausjakso> jaksot;
    int alku = 0;
    bool merkitty = false;
    for (int i = 0; i < kappale.tahdit.size(); ++i) {
        // With a start on bar 0, ending 1 and count 2 on bar 1, and ending 2 on bar 2, the result
        // is one span with alku 0, loppu 1 and viimeinen 2.
        const Tahti& t = kappale.tahdit.at(i);
        // An ending right after a span belongs to it; a pass count on it is ignored.
        if (!jaksot.isEmpty() && jaksot.last().viimeinen == i - 1 && t.maali && !alkaa(t)) {
            jaksot.last().viimeinen = i;
            // An unmarked repeat that follows starts after the endings, not among them.
            alku = i + 1;
            continue;
        }
        if (t.kertausAlkaa) {
            // The flag stays set until a pass count closes the span, while a later start mark
            // still moves alku.
            merkitty = merkitty || *t.kertausAlkaa;
            if (*t.kertausAlkaa)
                alku = i;
        }
        if (t.kertausLoppuu) {
            jaksot.append({alku, i, kertojaRajattu(*t.kertausLoppuu), merkitty, i});
            merkitty = false;
            alku = i + 1;
        }
    }
    return jaksot;
}

std::optional<Kertausjakso> kertausjakso(const Kappale& kappale, int tahti)
{
    for (const Kertausjakso& jakso : kertausjaksot(kappale))
        if (jakso.sisältää(tahti))
            return jakso;
    return std::nullopt;
}

bool onKertauksia(const Kappale& kappale)
{
    return onKertauksia(kappale.tahdit);
}

bool onKertauksia(const QList<Tahti>& tahdit)
{
    return std::any_of(tahdit.cbegin(), tahdit.cend(), [](const Tahti& t) { return alkaa(t) || t.kertausLoppuu || t.maali; });
}

// With the order 0, 1, 0, 2, starting from bar 1 gives 1, 0, 2. The cut is at the first
// occurrence, so later passes are kept.
QList<int> soittojärjestys(const Kappale& kappale, int alkaen)
{
    const QList<int> järjestys = tahtienSoittojärjestys(kappale.tahdit);
    // From bar 0 the song plays from its start, even when bar 0 is an ending
    // that first sounds on a later pass.
    if (alkaen == 0)
        return järjestys;
    const qsizetype kohta = järjestys.indexOf(alkaen);
    // Covers an index outside the song as well as an ending whose pass is not reached.
    if (kohta < 0)
        return {};
    return järjestys.sliced(kohta);
}

// Bar numbers in the remarks are one-based, while the loops use zero-based indices. The first loop
// follows open and closed repeats, and the second tests endings against the spans.
QList<Epävarmuus> validoiKertaukset(const Kappale& kappale)
{
    QList<Epävarmuus> huomautukset;
    const auto huomauta = [&huomautukset](int numero, QString viesti) {
        huomautukset.append({numero, std::move(viesti), Epävarmuus::Lähde::validointi});
    };

    bool auki = false;
    int alku = 0;
    for (int i = 0; i < kappale.tahdit.size(); ++i) {
        const Tahti& t = kappale.tahdit.at(i);
        if (alkaa(t)) {
            if (auki)
                huomauta(i + 1, ydinteksti("Tahdissa %1 alkaa kertaus, vaikka tahdissa %2 alkanut kertaus ei ole vielä päättynyt. Kertaukset eivät voi olla sisäkkäin.",
                                           i + 1, alku + 1));
            auki = true;
            // The newest start replaces the older one, so a further nested start names the nearest
            // open repeat.
            alku = i;
        }
        if (t.kertausLoppuu) {
            auki = false;
            alku = 0;
        }
    }
    // A bar already reported as a nested start gets no second remark. Starts on bars 1 and 3 with
    // no end give only the nesting remark on bar 3.
    if (auki && std::none_of(huomautukset.cbegin(), huomautukset.cend(),
                             [alku](const Epävarmuus& e) { return e.tahti == alku + 1; }))
        huomauta(alku + 1, ydinteksti("Tahdissa %1 alkavalta kertaukselta puuttuu loppu.", alku + 1));

    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    for (int i = 0; i < kappale.tahdit.size(); ++i) {
        if (!kappale.tahdit.at(i).maali)
            continue;
        if (std::none_of(jaksot.cbegin(), jaksot.cend(), [i](const Kertausjakso& j) { return j.sisältää(i); }))
            huomauta(i + 1, ydinteksti("Tahdin %1 maali ei kuulu mihinkään kertaukseen.", i + 1));
    }

    // The two loops append separately, so the remarks are merged by bar here; stability keeps the
    // nesting remark ahead of the ending remark on the same bar.
    std::stable_sort(huomautukset.begin(), huomautukset.end(), [](const Epävarmuus& a, const Epävarmuus& b) {
        return a.tahti.value_or(0) < b.tahti.value_or(0);
    });
    return huomautukset;
}

QStringList kertauskuvaus(std::optional<bool> kertausAlkaa, std::optional<int> maali,
                          std::optional<int> kertausLoppuu)
{
    QStringList kuvaus;
    if (kertausAlkaa.value_or(false))
        kuvaus.append(ydinteksti("kertaus alkaa"));
    if (maali)
        kuvaus.append(ydinteksti("%1. maali", *maali));
    // The count is spoken as stored, without clamping.
    if (kertausLoppuu)
        kuvaus.append(ydinteksti("kertaus päättyy, %1 kertaa", *kertausLoppuu));
    return kuvaus;
}

QStringList kertauskuvaus(const Tahti& tahti)
{
    return kertauskuvaus(tahti.kertausAlkaa, tahti.maali, tahti.kertausLoppuu);
}

