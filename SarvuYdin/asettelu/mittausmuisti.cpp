/*
 * Keeps measured widths in two generations of hash tables under one mutex. Lookup and storing lock
 * separately, so the measuring between them does not hold up other threads.
 */
#include "SarvuYdin/asettelu/mittausmuisti.h"

#include <utility>

Leveysmuisti::Leveysmuisti() : Leveysmuisti(Rajat{}) {}

Leveysmuisti::Leveysmuisti(Rajat rajat)
    : m_rajat(rajat), m_parit(std::make_unique<std::atomic<double>[]>(2 * pariKirjaimia * pariKirjaimia))
{
    for (auto& tyyli : m_kirjaimet)
        for (std::atomic<double>& w : tyyli)
            w.store(-1, std::memory_order_relaxed);
    // Zero would pass for a measured width, as leveys() measures only where it finds a negative
    // value.
    for (std::size_t i = 0; i < 2 * pariKirjaimia * pariKirjaimia; ++i)
        m_parit[i].store(-1, std::memory_order_relaxed);
}

std::optional<double> Leveysmuisti::muistettu(const QString& teksti, int tyyli) const
{
    const QMutexLocker lukittu(&m_lukko);
    const QHash<QString, double>& nuoret = m_nuoret.tekstit[tyyli];
    if (const auto kohta = nuoret.constFind(teksti); kohta != nuoret.cend())
        return *kohta;
    QHash<QString, double>& vanhat = m_vanhat.tekstit[tyyli];
    const auto kohta = vanhat.find(teksti);
    if (kohta == vanhat.end())
        return std::nullopt;
    // Asked for again: it moves to the young generation with its key.
    const QString avain = kohta.key();
    const double leveys = *kohta;
    // Key and width are copied out first: erase() destroys the entry, and lisää() may replace
    // m_vanhat altogether.
    vanhat.erase(kohta);
    --m_vanhat.määrä;
    m_vanhat.merkkejä -= avain.size();
    lisää(avain, tyyli, leveys);
    return leveys;
}

void Leveysmuisti::muista(const QString& teksti, int tyyli, double leveys) const
{
    const QMutexLocker lukittu(&m_lukko);
    // Between the measuring and this, another thread may have put it in.
    if (m_nuoret.tekstit[tyyli].contains(teksti))
        return;
    lisää(pysyväTeksti(teksti), tyyli, leveys);
}

void Leveysmuisti::lisää(const QString& teksti, int tyyli, double leveys) const
{
    // The check comes before the insert: with a limit of 100 letters and 95 held, a text of 6
    // starts a new generation. A text above the limit by itself is still stored.
    if (m_nuoret.määrä >= m_rajat.tekstejä || m_nuoret.merkkejä + teksti.size() > m_rajat.merkkejä)
        m_vanhat = std::exchange(m_nuoret, Sukupolvi{});
    m_nuoret.tekstit[tyyli].insert(teksti, leveys);
    ++m_nuoret.määrä;
    m_nuoret.merkkejä += teksti.size();
}
