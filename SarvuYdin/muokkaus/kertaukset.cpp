#include "SarvuYdin/muokkaus/kertaukset.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <algorithm>

namespace {

bool alkaa(const Tahti& t) { return t.kertausAlkaa.value_or(false); }

bool kelvollinen(const Kappale& kappale, int tahti) { return tahti >= 0 && tahti < kappale.tahdit.size(); }

int kertojaRajattu(int kerrat) { return std::clamp(kerrat, 2, kertojaEnintään); }

// The whole playing order of a list of bars.
QList<int> koko(const QList<Tahti>& tahdit)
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
        if (!t.maali && uusiJakso) {
            hyppy = i;
            kierros = 1;
            valmis = false;
            uusiJakso = false;
        }
        if (alkaa(t)) {
            if (i != hyppy) {
                kierros = 1;
                valmis = false;
                uusiJakso = false;
            }
            hyppy = i;
        }
        if (t.maali && *t.maali != kierros) {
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

} // namespace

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
        const Tahti& t = kappale.tahdit.at(i);
        // An ending right after a span belongs to it; a pass count on it is ignored.
        if (!jaksot.isEmpty() && jaksot.last().viimeinen == i - 1 && t.maali && !alkaa(t)) {
            jaksot.last().viimeinen = i;
            alku = i + 1;
            continue;
        }
        if (t.kertausAlkaa) {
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
    return std::any_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(),
                       [](const Tahti& t) { return alkaa(t) || t.kertausLoppuu || t.maali; });
}

QList<int> soittojärjestys(const Kappale& kappale, int alkaen)
{
    const QList<int> järjestys = koko(kappale.tahdit);
    // From bar 0 the song plays from its start, even when bar 0 is an ending
    // that first sounds on a later pass.
    if (alkaen == 0)
        return järjestys;
    const qsizetype kohta = järjestys.indexOf(alkaen);
    if (kohta < 0)
        return {};
    return järjestys.sliced(kohta);
}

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
            alku = i;
        }
        if (t.kertausLoppuu) {
            auki = false;
            alku = 0;
        }
    }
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
    if (kertausLoppuu)
        kuvaus.append(ydinteksti("kertaus päättyy, %1 kertaa", *kertausLoppuu));
    return kuvaus;
}

QStringList kertauskuvaus(const Tahti& tahti)
{
    return kertauskuvaus(tahti.kertausAlkaa, tahti.maali, tahti.kertausLoppuu);
}

void poistaJaksonMerkit(Kappale& kappale, const Kertausjakso& jakso)
{
    if (jakso.alkuMerkitty && kelvollinen(kappale, jakso.alku))
        kappale.tahdit[jakso.alku].kertausAlkaa.reset();
    if (kelvollinen(kappale, jakso.loppu))
        kappale.tahdit[jakso.loppu].kertausLoppuu.reset();
    const int ensimmäinen = std::max(jakso.alku, 0);
    const int viimeinen = std::min(jakso.viimeinen, int(kappale.tahdit.size()) - 1);
    for (int i = ensimmäinen; i <= viimeinen; ++i)
        kappale.tahdit[i].maali.reset();
}

void kertaa(Kappale& kappale, int ensimmäinen, int viimeinen, int kerrat)
{
    if (!kelvollinen(kappale, ensimmäinen) || !kelvollinen(kappale, viimeinen))
        return;
    if (ensimmäinen > viimeinen)
        std::swap(ensimmäinen, viimeinen);
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    for (auto j = jaksot.crbegin(); j != jaksot.crend(); ++j)
        if (j->alku <= viimeinen && j->viimeinen >= ensimmäinen)
            poistaJaksonMerkit(kappale, *j);
    for (int i = ensimmäinen; i <= viimeinen; ++i) {
        Tahti& t = kappale.tahdit[i];
        t.kertausAlkaa.reset();
        t.kertausLoppuu.reset();
        t.maali.reset();
    }
    kappale.tahdit[ensimmäinen].kertausAlkaa = true;
    kappale.tahdit[viimeinen].kertausLoppuu = kertojaRajattu(kerrat);
}

void kertaaRivi(Kappale& kappale, int tahti, const QList<QList<int>>& rivit)
{
    for (const QList<int>& rivi : rivit)
        if (rivi.contains(tahti)) {
            kertaa(kappale, rivi.first(), rivi.last(), 2);
            return;
        }
}

void vaihdaRivinKertaus(Kappale& kappale, int tahti, const QList<QList<int>>& rivit)
{
    if (kertausjakso(kappale, tahti) || (kelvollinen(kappale, tahti) && alkaa(kappale.tahdit.at(tahti))))
        poistaKertaus(kappale, tahti);
    else
        kertaaRivi(kappale, tahti, rivit);
}

void poistaKertaus(Kappale& kappale, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti)) {
        poistaJaksonMerkit(kappale, *jakso);
    } else if (kelvollinen(kappale, tahti)) {
        kappale.tahdit[tahti].kertausAlkaa.reset();
        kappale.tahdit[tahti].maali.reset();
    }
}

void vaihdaKertauksenAlku(Kappale& kappale, int tahti)
{
    if (!kelvollinen(kappale, tahti))
        return;
    if (alkaa(kappale.tahdit.at(tahti))) {
        kappale.tahdit[tahti].kertausAlkaa.reset();
        return;
    }
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    auto jakso = std::find_if(jaksot.cbegin(), jaksot.cend(),
                              [tahti](const Kertausjakso& j) { return j.sisältää(tahti); });
    if (jakso == jaksot.cend())
        jakso = std::find_if(jaksot.cbegin(), jaksot.cend(), [tahti](const Kertausjakso& j) { return j.alku > tahti; });
    if (jakso != jaksot.cend() && jakso->alkuMerkitty)
        kappale.tahdit[jakso->alku].kertausAlkaa.reset();
    kappale.tahdit[tahti].kertausAlkaa = true;
}

void vaihdaKertauksenLoppu(Kappale& kappale, int tahti)
{
    if (!kelvollinen(kappale, tahti))
        return;
    if (kappale.tahdit.at(tahti).kertausLoppuu) {
        kappale.tahdit[tahti].kertausLoppuu.reset();
        return;
    }
    const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti);
    if (jakso && jakso->loppu != tahti) {
        kappale.tahdit[jakso->loppu].kertausLoppuu.reset();
        kappale.tahdit[tahti].kertausLoppuu = jakso->kerrat;
    } else {
        kappale.tahdit[tahti].kertausLoppuu = 2;
    }
}

void asetaKerrat(Kappale& kappale, int kerrat, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti))
        kappale.tahdit[jakso->loppu].kertausLoppuu = kertojaRajattu(kerrat);
}

void asetaMaali(Kappale& kappale, std::optional<int> maali, int tahti)
{
    if (!kelvollinen(kappale, tahti))
        return;
    if (maali)
        maali = std::clamp(*maali, 1, kertojaEnintään);
    kappale.tahdit[tahti].maali = maali;
}

int puraJakso(Kappale& kappale, const Kertausjakso& jakso)
{
    const int alku = std::max(jakso.alku, 0);
    const int viimeinen = std::min(jakso.viimeinen, int(kappale.tahdit.size()) - 1);
    if (alku > viimeinen)
        return alku;
    const QList<Tahti> kohta = kappale.tahdit.sliced(alku, viimeinen - alku + 1);
    const QList<int> järjestys = koko(kohta);
    QList<Tahti> tahdit = kappale.tahdit.first(alku);
    tahdit.reserve(kappale.tahdit.size() - kohta.size() + järjestys.size());
    for (int i : järjestys) {
        Tahti t = kohta.at(i);
        t.kertausAlkaa.reset();
        t.kertausLoppuu.reset();
        t.maali.reset();
        tahdit.append(std::move(t));
    }
    tahdit.append(kappale.tahdit.sliced(viimeinen + 1));
    kappale.tahdit = std::move(tahdit);
    return alku + int(järjestys.size());
}

std::optional<int> puraKertaus(Kappale& kappale, int tahti)
{
    if (const std::optional<Kertausjakso> jakso = kertausjakso(kappale, tahti))
        return puraJakso(kappale, *jakso);
    return std::nullopt;
}

void puraKaikkiKertaukset(Kappale& kappale)
{
    const QList<Kertausjakso> jaksot = kertausjaksot(kappale);
    for (auto j = jaksot.crbegin(); j != jaksot.crend(); ++j)
        puraJakso(kappale, *j);
}

void siirräKertausmerkit(Kappale& kappale, int tahti)
{
    if (!kelvollinen(kappale, tahti))
        return;
    const bool alkuMerkki = alkaa(kappale.tahdit.at(tahti));
    const std::optional<int> kerrat = kappale.tahdit.at(tahti).kertausLoppuu;
    if (alkuMerkki) {
        if (!kerrat && tahti < kappale.tahdit.size() - 1)
            kappale.tahdit[tahti + 1].kertausAlkaa = true;
    } else if (tahti > 0 && kerrat && !kappale.tahdit.at(tahti - 1).kertausLoppuu) {
        kappale.tahdit[tahti - 1].kertausLoppuu = kerrat;
    }
}
