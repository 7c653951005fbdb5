#include "SarvuYdin/asettelu/rivitavoite.h"

#include "SarvuYdin/asettelu/rivitys.h"
#include "SarvuYdin/malli/tahdinpituus.h"

#include <algorithm>
#include <map>

namespace Rivitavoite {

namespace {

// The song measured at one syllable size.
struct Mittaus {
    Leveys mitoitus;
    QList<double> yksiköt;
    QList<double> vähimmäiset;
    QList<QList<double>> tavuleveydet;
};

} // namespace

QList<double> tavuKoot()
{
    QList<double> koot;
    for (double koko = Mitat::tavuKoko; koko >= Leveys::pieninTavuKoko; koko -= 1)
        koot.append(koko);
    return koot;
}

Sovitus sovita(const Kappale& kappale, std::optional<int> tahtejaRivilla, const Leveys& mitoitus, double maxLeveys)
{
    const QList<Tahti>& tahdit = kappale.tahdit;
    if (!tahtejaRivilla || *tahtejaRivilla < 2 || tahdit.isEmpty())
        return {mitoitus, mitoitus.ruudukonYksiköt(kappale), std::nullopt};

    // Each size is measured once and kept for every count tried.
    std::map<double, Mittaus> mittaukset;
    const auto mittaus = [&](double koko) -> const Mittaus& {
        auto kohta = mittaukset.find(koko);
        if (kohta == mittaukset.end()) {
            const Leveys m = mitoitus.koolla(koko);
            kohta = mittaukset
                        .emplace(koko, Mittaus{m, m.ruudukonYksiköt(kappale), m.vähimmäisYksiköt(kappale),
                                               m.tavuleveydet(kappale)})
                        .first;
        }
        return kohta->second;
    };

    // A window never holds more bars than the longest section, so every count
    // from that length up tests the same windows: the first of them stands
    // for all, and a large request costs no more than a small one.
    qsizetype pisin = 0;
    for (const QList<int>& jakso : Rivitys::rivijaksot(tahdit))
        pisin = std::max(pisin, jakso.size());
    const int ensimmäinen = int(std::min<qsizetype>(*tahtejaRivilla, std::max<qsizetype>(pisin, 2)));

    // An over-full bar, a fault being mended, does not narrow the rest of
    // the song; the line breaking gives it a line of its own when it is wide.
    const QList<bool> poikkeukset = ylitäydetTahdit(kappale);
    const QList<double> koot = tavuKoot();
    for (int n = ensimmäinen; n >= 2; --n) {
        for (const double koko : koot) {
            const Mittaus& m = mittaus(koko);
            const std::optional<double> k = Rivitys::tavoitteenKerroin(tahdit, n, m.yksiköt, m.vähimmäiset, maxLeveys,
                                                                       m.tavuleveydet, poikkeukset);
            if (k)
                return {m.mitoitus, Rivitys::kerro(m.yksiköt, m.vähimmäiset, *k),
                        n == ensimmäinen ? *tahtejaRivilla : n};
        }
    }
    return {mitoitus, mitoitus.ruudukonYksiköt(kappale), 1};
}

} // namespace Rivitavoite
