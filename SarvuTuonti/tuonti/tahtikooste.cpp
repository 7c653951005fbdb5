#include "SarvuTuonti/tuonti/tahtikooste.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"

QString Tahtikooste::luettelo() const
{
    constexpr qsizetype näytettäviä = 20;
    QStringList numerot;
    for (auto i = m_tahdit.cbegin(); i != m_tahdit.cend() && numerot.size() < näytettäviä; ++i)
        numerot.append(QString::number(i.key()));
    const QString lista = numerot.join(QStringLiteral(", "));
    if (m_tahdit.size() <= näytettäviä)
        return lista;
    return tuontiteksti("%1 … (yhteensä %2 tahtia)", lista, qint64(m_tahdit.size()));
}

void Tahtikooste::kirjaa(QList<Epävarmuus>& huomautukset, const QString& viesti) const
{
    if (!onTyhjä())
        lisääEpävarmuus(huomautukset, viesti, m_tahdit.first());
}
