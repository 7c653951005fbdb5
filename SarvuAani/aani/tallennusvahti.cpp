/*
 * Judges a running take from the writer's counters, checking for a write error first, then for
 * missing input, then for the length limit.
 */
#include "SarvuAani/aani/tallennusvahti.h"

#include "SarvuAani/aani/aaniteksti.h"

Tallennusvahti::Tallennusvahti(std::shared_ptr<const Tallennuskirjoittaja> kirjoittaja, Asetukset asetukset)
    : m_kirjoittaja(std::move(kirjoittaja)), m_asetukset(std::move(asetukset)), m_alku(m_asetukset.kello())
{
}

Tallennusvahti::Päätös Tallennusvahti::kierros()
{
    // Goes first because a failed first write can leave the count at zero, which would later pass
    // for missing input. An early return leaves the previous level and length in place.
    if (m_kirjoittaja->kirjoitusvirhe())
        return Päätös::kirjoitusvirhe;
    // Once any frame has arrived this check never fires again for the take.
    if (m_kirjoittaja->näytteitä() == 0 && m_asetukset.kello() - m_alku > m_asetukset.syötteenOdotus) {
        qCCritical(aaniLoki, "Mikrofonista ei tullut puskureita %lld ms kuluessa",
                   static_cast<long long>(m_asetukset.syötteenOdotus.count()));
        return Päätös::eiSyötettä;
    }
    m_taso = m_kirjoittaja->taso();
    m_kesto = m_kirjoittaja->kesto();
    return m_kesto >= m_asetukset.enimmäiskesto ? Päätös::enimmäiskesto : Päätös::jatka;
}
