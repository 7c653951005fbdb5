// The left hand of a take as chord symbols: presses grouped into chords,
// each group recognised, and every chord moved to one of at most two chord
// places per bar, where the chord that sounds longest stays.

#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double toleranssi = 1e-6;
// A place index beyond this lies past any take; such a chord is left out.
constexpr double enimmäispaikka = 1e8;

struct Ryhmä {
    double alku = 0;
    QList<Rytmikvantisointi::Painallus> jäsenet;
};

struct Ehdokas {
    double alku = 0;
    Sointu sointu;
};

struct Paikalla {
    Sointu sointu;
    double soi = 0; // quarter notes it sounds inside the place
};

// Keys held together make one chord; letting one go and pressing another
// starts a new chord of the keys still held and the new one.
QList<Ryhmä> ryhmät(QList<Rytmikvantisointi::Painallus> painallukset)
{
    std::stable_sort(painallukset.begin(), painallukset.end(), [](const auto& a, const auto& b) {
        return a.alku < b.alku || (a.alku == b.alku && a.midi < b.midi);
    });
    QList<Ryhmä> tulos;
    for (const Rytmikvantisointi::Painallus& p : painallukset) {
        if (tulos.isEmpty()) {
            tulos.append({p.alku, {p}});
            continue;
        }
        const Ryhmä& viimeinen = tulos.last();
        const bool irrotettu = std::any_of(viimeinen.jäsenet.cbegin(), viimeinen.jäsenet.cend(),
                                           [&](const auto& j) { return j.loppu <= p.alku + toleranssi; });
        if (irrotettu) {
            Ryhmä uusi{p.alku, {}};
            for (const auto& j : viimeinen.jäsenet)
                if (j.loppu > p.alku + toleranssi)
                    uusi.jäsenet.append(j);
            uusi.jäsenet.append(p);
            tulos.append(uusi);
        } else {
            tulos.last().jäsenet.append(p);
        }
    }
    return tulos;
}

} // namespace

QList<double> Rytmikvantisointi::sointupaikat(const Tahtilaji& tahtilaji)
{
    if (tahtilaji.sointuPuolivälissä())
        return {0, tahtilaji.kesto() * 0.5};
    return {0};
}

Rytmikvantisointi::Soinnut Rytmikvantisointi::soinnut(const QList<Painallus>& painallukset,
                                                      const Tahtilaji& tahtilaji, double ruutu)
{
    Soinnut tulos;
    QList<Painallus> luettavat;
    for (const Painallus& p : painallukset)
        if (std::isfinite(p.alku) && std::isfinite(p.loppu))
            luettavat.append(p);

    QList<Ehdokas> ehdokkaat;
    for (const Ryhmä& ryhmä : ryhmät(luettavat)) {
        if (ryhmä.alku < -ruutu - toleranssi) {
            tulos.huomautukset.append(Huomautus::esisyötönAikana);
            continue;
        }
        QList<int> midit;
        for (const Painallus& p : ryhmä.jäsenet)
            midit.append(p.midi);
        const std::optional<Sointu> sointu = Soinnuntunnistus::tunnista(midit);
        if (!sointu) {
            tulos.huomautukset.append(Huomautus::yksittäiset);
            continue;
        }
        if (sointu->nimi.endsWith(u'?'))
            tulos.huomautukset.append(Huomautus::tunnistamaton);
        ehdokkaat.append({ryhmä.alku > 0 ? ryhmä.alku : 0, *sointu});
    }

    const QList<double> paikat = sointupaikat(tahtilaji);
    const qsizetype n = paikat.size();
    const double c = tahtilaji.kesto() / double(n);
    if (!std::isfinite(c) || c <= 0)
        return tulos;
    std::map<qint64, Paikalla> taulu;
    for (qsizetype i = 0; i < ehdokkaat.size(); ++i) {
        const Ehdokas& e = ehdokkaat.at(i);
        // A chord struck up to one grid step before a place belongs to it.
        const double paikka = std::floor((e.alku + ruutu + toleranssi) / c);
        if (!std::isfinite(paikka) || paikka < 0 || paikka > enimmäispaikka)
            continue;
        const qint64 k = qint64(paikka);
        const double mistä = std::max(e.alku, double(k) * c);
        double mihin = double(k + 1) * c;
        if (i + 1 < ehdokkaat.size())
            mihin = std::min(mihin, ehdokkaat.at(i + 1).alku);
        const double soi = std::max(0.0, mihin - mistä);
        const auto vanha = taulu.find(k);
        if (vanha == taulu.end()) {
            taulu.emplace(k, Paikalla{e.sointu, soi});
            continue;
        }
        if (!(vanha->second.sointu == e.sointu))
            tulos.huomautukset.append(Huomautus::samaanKohtaan);
        if (soi > vanha->second.soi + toleranssi)
            vanha->second = {e.sointu, soi};
    }
    for (const auto& [k, paikalla] : taulu) {
        const qint64 r = k % n;
        if (r > 0) {
            const auto alussa = taulu.find(k - r);
            if (alussa != taulu.end() && alussa->second.sointu == paikalla.sointu)
                continue;
        }
        tulos.tahdeittain[int(k / n)].append(
            Tahdinsointu{paikat.at(r), paikalla.sointu, std::nullopt, std::nullopt});
    }
    return tulos;
}
