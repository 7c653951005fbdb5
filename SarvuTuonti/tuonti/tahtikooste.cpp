/*
 * Writes out the collected bars or changes, twenty at most, for one remark. Bars come from a set
 * without order and are sorted first, while changes stay in the order they were added.
 */
#include "SarvuTuonti/tuonti/tahtikooste.h"

#include "SarvuTuonti/tuonti/tuontiteksti.h"

#include <algorithm>

namespace {

QList<int> järjestyksessä(const QSet<int>& tahdit)
{
    QList<int> tulos(tahdit.cbegin(), tahdit.cend());
    std::sort(tulos.begin(), tulos.end());
    return tulos;
}

} // namespace

QString Tahtikooste::luettelo(const Tuonti::Tahtinumerointi& numerointi) const
{
    constexpr qsizetype näytettäviä = 20;
    const QList<int> tahdit = järjestyksessä(m_tahdit);
    QStringList nimet;
    for (qsizetype i = 0; i < tahdit.size() && i < näytettäviä; ++i)
        nimet.append(numerointi.nimi(tahdit.at(i)));
    const QString lista = nimet.join(QStringLiteral(", "));
    // Exactly twenty bars are listed whole; 21 give twenty names and the total 21.
    if (tahdit.size() <= näytettäviä)
        return lista;
    return tuontiteksti("%1 … (yhteensä %2 tahtia)", lista, qint64(tahdit.size()));
}

void Tahtikooste::kirjaa(QList<Epävarmuus>& huomautukset, const QString& viesti) const
{
    // The minimum of an empty set could not be dereferenced, so the check must come first.
    if (!onTyhjä())
        lisääEpävarmuus(huomautukset, viesti, *std::min_element(m_tahdit.cbegin(), m_tahdit.cend()));
}

QString Vaihdot::luettelo(const Tuonti::Tahtinumerointi& numerointi) const
{
    constexpr qsizetype näytettäviä = 20;
    QStringList vaihdot;
    for (qsizetype i = 0; i < m_vaihdot.size() && i < näytettäviä; ++i)
        vaihdot.append(QStringLiteral("%1 (%2)").arg(numerointi.nimi(m_vaihdot.at(i).first), m_vaihdot.at(i).second));
    // Only an ellipsis, no total: lisää() stops storing at 1000, so the count could fall short.
    if (m_vaihdot.size() > näytettäviä)
        vaihdot.append(QStringLiteral("…"));
    return vaihdot.join(QStringLiteral(", "));
}
