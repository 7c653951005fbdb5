/*
 * Compares the document's new song with the one last seen and carries the mute and solo marks and
 * the edited track across a change of tracks. When the track lists differ, Toistoraidat::mukauta()
 * adapts the marks and reports an exchanged pair; when they are equal, the music of the tracks is
 * compared instead. A found pair moves the edited track first, and the marks are published last.
 */
#include "Tessivo/editori/raitatila.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

Raitatila::Raitatila(Dokumentti& dokumentti, EditoriOhjain& ohjain, QObject* vanhempi)
    : QObject(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain), m_kappale(dokumentti.kappale())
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

namespace {

QList<QList<Tapahtuma>> raidanTahdit(const Kappale& kappale, int raita)
{
    QList<QList<Tapahtuma>> tahdit;
    tahdit.reserve(kappale.tahdit.size());
    for (const Tahti& t : kappale.tahdit)
        tahdit.append(t.tapahtumatRaidalla(raita));
    return tahdit;
}

// Two extra tracks that look alike in the track list and exchanged their
// music, everything else the same: the exchange the track list cannot show.
std::optional<std::pair<int, int>> vaihdetutSamannäköiset(const Kappale& vanha, const Kappale& uusi)
{
    // The search leaves out track 0, so an exchange needs tracks 1 and 2 to exist, three tracks in
    // all.
    if (vanha.raidat != uusi.raidat || vanha.tahdit.size() != uusi.tahdit.size() || uusi.raitoja() < 3)
        return std::nullopt;
    QList<int> erot;
    // Stops once a third differing track is found, since only exactly two can be an exchange.
    for (int r = 1; r < uusi.raitoja() && erot.size() <= 2; ++r)
        if (raidanTahdit(vanha, r) != raidanTahdit(uusi, r))
            erot.append(r);
    if (erot.size() != 2)
        return std::nullopt;
    const int a = erot.at(0);
    const int b = erot.at(1);
    if (!(vanha.raitatieto(a) == vanha.raitatieto(b)) || raidanTahdit(vanha, a) != raidanTahdit(uusi, b)
        || raidanTahdit(vanha, b) != raidanTahdit(uusi, a))
        return std::nullopt;
    return std::pair{a, b};
}

} // namespace

void Raitatila::kappaleMuuttui()
{
    const Kappale& uusi = m_dokumentti.kappale();
    // The stored song is renewed before the state and the marks are set, so a further song change
    // set off by them is compared with this one.
    const Kappale vanha = std::exchange(m_kappale, uusi);
    Toistoraidat merkit = m_toistoraidat;
    std::optional<std::pair<int, int>> vaihdetut;
    if (uusi.raidat != vanha.raidat) {
        vaihdetut = merkit.mukauta(vanha.raidat, uusi.raidat);
    } else if ((vaihdetut = vaihdetutSamannäköiset(vanha, uusi))) {
        merkit.vaihda(vaihdetut->first, vaihdetut->second);
    }
    if (vaihdetut) {
        const auto [i, j] = *vaihdetut;
        Muokkaustila tila = m_ohjain.tila();
        // For the pair (1, 2) an edited track 2 becomes 1 and 1 becomes 2; track 3 stays.
        if (tila.raita == i || tila.raita == j) {
            tila.raita = tila.raita == i ? j : i;
            tila.sovitaKappaleeseen(uusi);
            m_ohjain.asetaTila(tila);
        }
    }
    asetaToistoraidat(merkit);
}
