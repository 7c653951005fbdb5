#include "SarvuYdin/asettelu/mittausmuisti.h"

Leveysmuisti::Leveysmuisti()
{
    for (auto& tyyli : m_kirjaimet)
        for (std::atomic<double>& w : tyyli)
            w.store(-1, std::memory_order_relaxed);
}

std::optional<double> Leveysmuisti::muistettu(const QString& teksti, int tyyli) const
{
    const QMutexLocker lukittu(&m_lukko);
    const QHash<QString, double>& leveydet = m_tekstit[tyyli];
    if (const auto kohta = leveydet.constFind(teksti); kohta != leveydet.cend())
        return *kohta;
    return std::nullopt;
}

void Leveysmuisti::muista(const QString& teksti, int tyyli, double leveys) const
{
    const QMutexLocker lukittu(&m_lukko);
    QHash<QString, double>& leveydet = m_tekstit[tyyli];
    if (leveydet.size() >= enintään || m_merkkejä + teksti.size() > enintäänMerkkejä) {
        for (QHash<QString, double>& tekstit : m_tekstit)
            tekstit.clear();
        m_merkkejä = 0;
    }
    m_merkkejä += teksti.size();
    leveydet.insert(QString(teksti.constData(), teksti.size()), leveys);
}
