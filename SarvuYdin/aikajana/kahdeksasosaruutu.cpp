#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Rytmikvantisointi {

namespace {

constexpr qint64 ei = -1;

} // namespace

QList<std::optional<double>> kahdeksasosille(const QList<Ruutukohta>& kohdat, double loppu, double toleranssi)
{
    const qsizetype määrä = kohdat.size();
    QList<std::optional<double>> tulos(määrä);
    if (!std::isfinite(loppu) || loppu <= 0)
        return tulos;
    // The last eighth a start may take; bounded far above any bar plan.
    const qint64 viimeinen = qint64(std::ceil(std::min(loppu, 1e12) / kahdeksasosa - 1e-9)) - 1;
    auto lähin = [](double alku) { return qint64(std::llround(alku / kahdeksasosa)); };
    auto ruudulla = [&](qsizetype i) {
        const Ruutukohta& k = kohdat.at(i);
        if (!std::isfinite(k.alku))
            return ei;
        const qint64 r = lähin(k.alku);
        return std::fabs(k.alku - double(r) * kahdeksasosa) <= toleranssi && r >= 0 && r <= viimeinen ? r : ei;
    };

    // The usual voice, every event a note on an eighth of its own, stays as it is.
    {
        qint64 edellinen = ei;
        qsizetype i = 0;
        for (; i < määrä; ++i) {
            const qint64 r = kohdat.at(i).sävel ? ruudulla(i) : ei;
            if (r == ei || r <= edellinen)
                break;
            tulos[i] = double(r) * kahdeksasosa;
            edellinen = r;
        }
        if (i == määrä)
            return tulos;
        std::fill(tulos.begin(), tulos.end(), std::nullopt);
    }

    // Notes on the grid first take their eighths; of two on one eighth the
    // nearer stays, and the later when they are as near. Starts come in
    // order, so notes that round to one eighth stand next to each other.
    QList<qint64> paikat(määrä, ei);
    QList<bool> voittajat(määrä, false);
    qsizetype edellinenRuudulla = -1;
    for (qsizetype i = 0; i < määrä; ++i) {
        if (!kohdat.at(i).sävel)
            continue;
        const qint64 r = ruudulla(i);
        if (r == ei)
            continue;
        paikat[i] = r;
        voittajat[i] = true;
        if (edellinenRuudulla >= 0 && paikat.at(edellinenRuudulla) == r) {
            const auto etäisyys = [&](qsizetype j) { return std::fabs(kohdat.at(j).alku - double(r) * kahdeksasosa); };
            if (etäisyys(i) <= etäisyys(edellinenRuudulla) + 1e-9)
                voittajat[edellinenRuudulla] = false;
            else
                voittajat[i] = false;
        }
        if (voittajat.at(i))
            edellinenRuudulla = i;
    }
    // For each event, the first eighth taken by a note on the grid after it.
    QList<qint64> ylärajat(määrä, viimeinen + 1);
    for (qsizetype i = määrä - 2; i >= 0; --i) {
        const qsizetype j = i + 1;
        ylärajat[i] = voittajat.at(j) ? paikat.at(j) : ylärajat.at(j);
    }

    // The nearer of the eighths around an event that is still free after
    // `edellinen`; the earlier when both are as near.
    auto valitse = [&](qsizetype i, qint64 edellinen) -> qint64 {
        const double x = kohdat.at(i).alku;
        if (!std::isfinite(x))
            return ei;
        const qint64 alempi = qint64(std::floor(std::clamp(x, -1.0, 1e12) / kahdeksasosa));
        const qint64 ylempi = alempi + 1;
        const bool alempiEnsin = x - double(alempi) * kahdeksasosa <= double(ylempi) * kahdeksasosa - x + 1e-9;
        for (const qint64 r : alempiEnsin ? std::array{alempi, ylempi} : std::array{ylempi, alempi})
            // Between the eighth placed last and the next one a note on the grid takes.
            if (r > edellinen && r < ylärajat.at(i) && r >= 0 && r <= viimeinen)
                return r;
        return ei;
    };

    qint64 edellinen = ei;
    for (qsizetype i = 0; i < määrä; ++i) {
        if (paikat.at(i) != ei) {
            // A note on the grid: its own eighth, unless a nearer note took it.
            if (voittajat.at(i)) {
                tulos[i] = double(paikat.at(i)) * kahdeksasosa;
                edellinen = paikat.at(i);
            }
            continue;
        }
        const qint64 r = valitse(i, edellinen);
        if (r == ei)
            continue;
        // A rest gives way to the note after it when that note has no other eighth.
        const qsizetype j = i + 1;
        if (!kohdat.at(i).sävel && j < määrä && kohdat.at(j).sävel && paikat.at(j) == ei && valitse(j, r) == ei
            && valitse(j, edellinen) != ei)
            continue;
        tulos[i] = double(r) * kahdeksasosa;
        edellinen = r;
    }
    return tulos;
}

} // namespace Rytmikvantisointi
