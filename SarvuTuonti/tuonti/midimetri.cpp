#include "SarvuTuonti/tuonti/midimetri.h"

#include "SarvuYdin/malli/lukurajat.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace MidiTiedosto {

namespace {

constexpr double toleranssi = 1e-6;

// A stretch of the file under one time signature, from a tick on.
struct Jakso {
    double alku = 0;
    Tahtilaji laji;
};

std::optional<Tahtilaji> hyväksytty(const Tahtilajimerkki& m)
{
    if (m.osoittaja < 1 || m.osoittaja > Lukurajat::osoittaja || !Tahtilaji::onSallittuNimittäjä(m.nimittäjä))
        return std::nullopt;
    return Tahtilaji{m.osoittaja, m.nimittäjä};
}

// The time signatures in tick order; 4/4 without any, and for a first one the
// notation cannot write. Later unusable ones are passed over.
QList<Jakso> jaksot(const Tiedosto& tiedosto)
{
    QList<Kohdallaan<Tahtilajimerkki>> merkit = tiedosto.tahtilajit;
    std::stable_sort(merkit.begin(), merkit.end(), [](const auto& a, const auto& b) { return a.tikit < b.tikit; });
    QList<Jakso> tulos;
    for (const auto& m : merkit) {
        std::optional<Tahtilaji> laji = hyväksytty(m.merkki);
        if (!laji && !tulos.isEmpty())
            continue;
        const Tahtilaji l = laji.value_or(Tahtilaji::neljäNeljäsosaa());
        if (!tulos.isEmpty() && std::fabs(tulos.last().alku - double(m.tikit)) < toleranssi)
            tulos.last().laji = l;
        else if (tulos.isEmpty() || !(tulos.last().laji == l))
            tulos.append(Jakso{double(m.tikit), l});
    }
    // The file's first time signature holds from its start, wherever it stands.
    if (tulos.isEmpty())
        tulos.append(Jakso{0, Tahtilaji::neljäNeljäsosaa()});
    tulos.first().alku = 0;
    return tulos;
}

// A pick-up written as a time signature in sixteenths (3/16 before 4/4) is
// no metre the notation writes, yet it sets every downbeat after it. It is
// lengthened to whole eighths at its front, so the bars start where the
// file's do and the pick-up's notes keep their places in it.
std::optional<Tahtilajimerkki> pyöristäKohotahti(const Tiedosto& tiedosto, QList<Jakso>& js)
{
    QList<Kohdallaan<Tahtilajimerkki>> merkit = tiedosto.tahtilajit;
    std::stable_sort(merkit.begin(), merkit.end(), [](const auto& a, const auto& b) { return a.tikit < b.tikit; });
    if (merkit.isEmpty() || merkit.first().tikit != 0 || hyväksytty(merkit.first().merkki))
        return std::nullopt;
    const Tahtilajimerkki kohotahti = merkit.first().merkki;
    if (kohotahti.osoittaja < 1 || kohotahti.nimittäjä <= 8)
        return std::nullopt;
    const double ppq = tiedosto.ppq;
    const double pituus = 4.0 / kohotahti.nimittäjä * kohotahti.osoittaja * ppq;
    const double kahdeksasosa = ppq / 2;
    const double pyöristetty = std::ceil(pituus / kahdeksasosa - toleranssi) * kahdeksasosa;
    // The first time signature the notation writes must stand where the
    // pick-up ends, and the pick-up stay shorter than its bar.
    const auto seuraava = std::find_if(merkit.cbegin(), merkit.cend(),
                                       [](const auto& m) { return hyväksytty(m.merkki).has_value(); });
    if (seuraava == merkit.cend() || std::fabs(double(seuraava->tikit) - pituus) > toleranssi)
        return std::nullopt;
    const Tahtilaji laji = *hyväksytty(seuraava->merkki);
    if (pyöristetty > laji.kesto() * ppq - toleranssi)
        return std::nullopt;
    const int kahdeksasosia = int(std::lround(pyöristetty / kahdeksasosa));
    js.first() = Jakso{pituus - pyöristetty, Tahtilaji{kahdeksasosia, 8}};
    // A bar of the same metre as the refused one's stand-in was merged into it.
    if (js.size() < 2 || std::fabs(js.at(1).alku - pituus) > toleranssi)
        js.insert(1, Jakso{pituus, laji});
    return kohotahti;
}

} // namespace

Metri metri(const Tiedosto& tiedosto, qint64 ensimmäinen, qint64 viimeinen, int enimmäistahdit)
{
    QList<Jakso> js = jaksot(tiedosto);
    Metri tulos;
    tulos.pyöristettyKohotahti = pyöristäKohotahti(tiedosto, js);
    const double ppq = tiedosto.ppq;
    auto pituus = [&](qsizetype j) { return js.at(j).laji.kesto() * ppq; };
    auto jaksoKohdassa = [&](double t) {
        qsizetype j = 0;
        while (j + 1 < js.size() && js.at(j + 1).alku <= t + toleranssi)
            ++j;
        return j;
    };

    // The bar that holds the first note starts the song.
    const qsizetype ej = jaksoKohdassa(double(ensimmäinen));
    double alku = js.at(ej).alku + std::floor((double(ensimmäinen) - js.at(ej).alku) / pituus(ej)) * pituus(ej);
    tulos.alkuTikit = alku;
    // A first bar shorter than the bar of the time signature after it is the pick-up.
    const bool kohotahti = js.size() >= 2 && std::fabs(js.at(1).alku - js.at(0).alku - pituus(0)) < toleranssi
        && pituus(0) < pituus(1) - toleranssi && alku < js.at(0).alku + toleranssi;
    if (kohotahti)
        tulos.kohotahti = pituus(0) / ppq;
    else
        tulos.pyöristettyKohotahti.reset();

    QHash<QString, int> määrät;
    QList<Tahtilaji> järjestys;
    qsizetype j = ej;
    while (tulos.tahdit.size() < enimmäistahdit && (tulos.tahdit.isEmpty() || alku < double(viimeinen) - toleranssi)) {
        while (j + 1 < js.size() && js.at(j + 1).alku <= alku + toleranssi)
            ++j;
        double loppu = alku + pituus(j);
        if (j + 1 < js.size())
            loppu = std::min(loppu, js.at(j + 1).alku);
        tulos.tahdit.append(Rytmikvantisointi::Tahtiväli{alku / ppq, (loppu - alku) / ppq});
        tulos.lajit.append(js.at(j).laji);
        if (!(kohotahti && tulos.tahdit.size() == 1)) {
            const QString avain = js.at(j).laji.nimi();
            if (!määrät.contains(avain))
                järjestys.append(js.at(j).laji);
            ++määrät[avain];
        }
        alku = loppu;
    }
    // The song keeps the time signature most bars have; the first met wins a tie.
    tulos.tahtilaji = kohotahti ? js.at(1).laji : js.at(ej).laji;
    int eniten = 0;
    for (const Tahtilaji& l : järjestys) {
        if (määrät.value(l.nimi()) > eniten) {
            eniten = määrät.value(l.nimi());
            tulos.tahtilaji = l;
        }
    }
    return tulos;
}

} // namespace MidiTiedosto
