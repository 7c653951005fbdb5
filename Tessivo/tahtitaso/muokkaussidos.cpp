#include "Tessivo/tahtitaso/muokkaussidos.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

const Kappale& Muokkaussidos::kappale() const
{
    return m_dokumentti.kappale();
}

const Muokkaustila& Muokkaussidos::tila() const
{
    return m_ohjain.tila();
}

bool Muokkaussidos::viimeistele()
{
    return m_dokumentti.viimeistele();
}

bool Muokkaussidos::kirjoita(const Kappale& kappale, Muokkaustila tila)
{
    // The write lays the page out again, which puts the new geometry into
    // the editor's state; the written state takes it from there.
    if (!m_dokumentti.asetaKappale(kappale))
        return false;
    kirjoitaTila(std::move(tila));
    return true;
}

void Muokkaussidos::kirjoitaTila(Muokkaustila tila)
{
    const Muokkaustila& nyt = m_ohjain.tila();
    tila.rivijako = nyt.rivijako;
    tila.tahtiasettelut = nyt.tahtiasettelut;
    tila.sovitaKappaleeseen(m_dokumentti.kappale());
    m_ohjain.asetaTila(tila);
}
