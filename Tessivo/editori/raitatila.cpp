#include "Tessivo/editori/raitatila.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/sovellus/dokumentti.h"

Raitatila::Raitatila(Dokumentti& dokumentti, EditoriOhjain& ohjain, QObject* vanhempi)
    : QObject(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain), m_raidat(dokumentti.kappale().raidat)
{
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &Raitatila::kappaleMuuttui);
}

void Raitatila::asetaToistoraidat(const Toistoraidat& toistoraidat)
{
    if (toistoraidat == m_toistoraidat)
        return;
    m_toistoraidat = toistoraidat;
    Q_EMIT muuttui();
}

void Raitatila::kappaleMuuttui()
{
    const std::optional<QList<Raitatieto>> uudet = m_dokumentti.kappale().raidat;
    if (uudet == m_raidat)
        return;
    const std::optional<QList<Raitatieto>> vanhat = std::exchange(m_raidat, uudet);
    Toistoraidat merkit = m_toistoraidat;
    const std::optional<std::pair<int, int>> vaihdetut = merkit.mukauta(vanhat, uudet);
    if (vaihdetut) {
        const auto [i, j] = *vaihdetut;
        Muokkaustila tila = m_ohjain.tila();
        if (tila.raita == i || tila.raita == j) {
            tila.raita = tila.raita == i ? j : i;
            tila.sovitaKappaleeseen(m_dokumentti.kappale());
            m_ohjain.asetaTila(tila);
        }
    }
    asetaToistoraidat(merkit);
}
