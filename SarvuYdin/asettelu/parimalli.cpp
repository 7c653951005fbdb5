#include "SarvuYdin/asettelu/parimalli.h"

#include <cmath>

namespace {

// A width on the grid of 1/64 points that font engines place glyphs on, small
// enough that sums of millions of such widths stay exact in a double.
bool ruudukolla(double leveys)
{
    const double yksiköt = leveys * 64;
    return std::isfinite(yksiköt) && std::abs(yksiköt) < 1e12 && yksiköt == std::round(yksiköt);
}

} // namespace

std::optional<Parimalli> Parimalli::tekstistä(const QString& teksti, const Tekstimittari& mittari, Tekstityyli tyyli)
{
    const qsizetype n = teksti.size();
    Parimalli malli;
    malli.m_kirjaimet.reserve(n + 1);
    malli.m_parit.reserve(n + 1);
    malli.m_kirjaimet.append(0);
    malli.m_parit.append(0);
    double edellinen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (teksti.at(i).unicode() >= 0x300 || teksti.at(i) == u'\r')
            return std::nullopt;
        const double kirjain = mittari.leveys(QString::fromRawData(teksti.constData() + i, 1), tyyli);
        double kerninki = 0;
        if (i > 0) {
            const double pari = mittari.leveys(QString::fromRawData(teksti.constData() + i - 1, 2), tyyli);
            if (!ruudukolla(pari))
                return std::nullopt;
            kerninki = pari - edellinen - kirjain;
        }
        if (!ruudukolla(kirjain))
            return std::nullopt;
        malli.m_kirjaimet.append(malli.m_kirjaimet.last() + kirjain);
        malli.m_parit.append(malli.m_parit.last() + kerninki);
        edellinen = kirjain;
    }
    const double kokonaan = mittari.leveys(teksti, tyyli);
    if (n == 0 || !ruudukolla(kokonaan) || malli.leveys(0, n) != kokonaan)
        return std::nullopt;
    return malli;
}

double Parimalli::leveys(qsizetype alku, qsizetype määrä) const
{
    if (määrä <= 0)
        return 0;
    const qsizetype loppu = alku + määrä;
    // The pairs inside the piece: those ending at characters alku + 1 … loppu − 1.
    return m_kirjaimet.at(loppu) - m_kirjaimet.at(alku) + m_parit.at(loppu) - m_parit.at(alku + 1);
}
