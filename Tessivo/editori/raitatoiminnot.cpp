#include "Tessivo/editori/raitatoiminnot.h"

#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/perusta/dokumentti.h"

#include <algorithm>

const Kappale& Raitatoiminnot::kappale() const
{
    return m_dokumentti.kappale();
}

bool Raitatoiminnot::kirjoita(const Kappale& uusi) const
{
    return m_dokumentti.asetaKappale(uusi);
}

void Raitatoiminnot::valitse(int raita) const
{
    Muokkaustila tila = m_ohjain.tila();
    if (raita == tila.raita || raita < 0 || raita >= kappale().raitoja())
        return;
    tila.raita = raita;
    tila.valittu.reset();
    tila.paneeli = Paneeli::sävelet;
    const Kappale näkymä = kappale().vaihdettu(raita);
    tila.kohdistin = tila.kohdistin ? rajattu(näkymä, *tila.kohdistin) : loppu(näkymä);
    m_ohjain.asetaTila(tila);
}

bool Raitatoiminnot::voiLisätäRaitoja(int määrä) const
{
    // A song file holds at most Lukurajat::raitoja tracks: a song with more
    // could be saved but never opened again.
    const Kappale& k = kappale();
    const int raitoja = k.raidat ? k.raitoja() : 1;
    return k.laji == Kappalelaji::sarvu && raitoja + määrä <= Lukurajat::raitoja;
}

void Raitatoiminnot::muokkaaUutta(int raita) const
{
    valitse(raita);
    Muokkaustila tila = m_ohjain.tila();
    tila.kohdistin = Kohdistin{0, 0};
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::lisääRaita() const
{
    if (!voiLisätäRaitoja(1) || !m_dokumentti.viimeistele())
        return;
    Kappale k = kappale();
    // Named by its place, as every reader of the file shows it; two new
    // tracks are then two different entries, which the window tells apart
    // when they exchange places (and when that is undone).
    const std::optional<int> uusi = k.lisääRaita(Kappale::oletusRaidanNimi(k.raitoja()));
    // A song that refused the track keeps the editor where it was.
    if (uusi && kirjoita(k))
        muokkaaUutta(*uusi);
}

void Raitatoiminnot::lisääRumpukomppi() const
{
    if (!voiLisätäRaitoja(3) || !m_dokumentti.viimeistele())
        return;
    Kappale k = kappale();
    const std::optional<int> ensimmäinen = ::lisääRumpukomppi(k);
    if (ensimmäinen && kirjoita(k))
        muokkaaUutta(*ensimmäinen);
}

void Raitatoiminnot::siirrä(int raita, int suunta) const
{
    const int kohde = raita + suunta;
    if (raita < 1 || kohde < 1 || kohde >= kappale().raitoja() || !m_dokumentti.viimeistele())
        return;
    const int muokattu = m_ohjain.tila().raita;
    const int jälkeen = muokattu == raita ? kohde : muokattu == kohde ? raita : muokattu;
    Toistoraidat merkit = m_raitatila.toistoraidat();
    merkit.vaihda(raita, kohde);
    Kappale k = kappale();
    k.siirräRaitaa(raita, suunta);
    // Two tracks alike in everything: the song stays as it was, with no
    // step to undo, and so do the marks and the edited track.
    if (k == kappale() || !kirjoita(k))
        return;
    // The window follows an exchange it can tell from the track list; two
    // tracks of the same name, instrument and volume it cannot, so the move
    // sets the edited track and the marks itself.
    m_raitatila.asetaToistoraidat(merkit);
    Muokkaustila tila = m_ohjain.tila();
    tila.raita = jälkeen;
    if (tila.kohdistin)
        tila.kohdistin = rajattu(kappale().vaihdettu(jälkeen), *tila.kohdistin);
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::pyydäPoisto(int raita) const
{
    if (raita < 1 || raita >= kappale().raitoja())
        return;
    const bool sävelellinen = std::any_of(kappale().tahdit.cbegin(), kappale().tahdit.cend(), [raita](const Tahti& t) {
        const QList<Tapahtuma> tapahtumat = t.tapahtumatRaidalla(raita);
        return std::any_of(tapahtumat.cbegin(), tapahtumat.cend(), [](const Tapahtuma& e) { return e.sävel() != nullptr; });
    });
    if (!sävelellinen) {
        poista(raita);
        return;
    }
    Muokkaustila tila = m_ohjain.tila();
    tila.raitapyyntö = Raitapyyntö{.laji = Raitapyyntö::Laji::poista, .raita = raita};
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::poista(int raita) const
{
    if (raita <= 0 || raita >= kappale().raitoja() || !m_dokumentti.viimeistele())
        return;
    const int muokattu = m_ohjain.tila().raita;
    const int jälkeen = muokattu == raita ? raita - 1 : raita < muokattu ? muokattu - 1 : muokattu;
    Kappale k = kappale();
    k.poistaRaita(raita);
    if (!kirjoita(k))
        return;
    Muokkaustila tila = m_ohjain.tila();
    tila.raita = std::min(kappale().raitoja() - 1, jälkeen);
    tila.valittu.reset();
    if (tila.kohdistin)
        tila.kohdistin = rajattu(kappale().vaihdettu(tila.raita), *tila.kohdistin);
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::pyydäNimeäminen(int raita) const
{
    if (raita < 0 || raita >= kappale().raitoja())
        return;
    Muokkaustila tila = m_ohjain.tila();
    tila.raitapyyntö = Raitapyyntö{.laji = Raitapyyntö::Laji::nimeä, .raita = raita};
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::nimeä(const QString& nimi) const
{
    const std::optional<Raitapyyntö> pyyntö = m_ohjain.tila().raitapyyntö;
    const QString siistitty = nimi.trimmed();
    // The name left as it was is no edit (a track of an older file keeps
    // showing its default name).
    if (pyyntö && !siistitty.isEmpty() && siistitty != kappale().raidanNimi(pyyntö->raita)
        && m_dokumentti.viimeistele()) {
        Kappale k = kappale();
        k.nimeäRaita(pyyntö->raita, siistitty);
        kirjoita(k);
    }
    peruPyyntö();
}

void Raitatoiminnot::peruPyyntö() const
{
    Muokkaustila tila = m_ohjain.tila();
    if (!tila.raitapyyntö)
        return;
    tila.raitapyyntö.reset();
    m_ohjain.asetaTila(tila);
}

void Raitatoiminnot::asetaSoitin(int raita, Soitin soitin) const
{
    if (raita < 0 || raita >= kappale().raitoja())
        return;
    if (!m_dokumentti.viimeistele())
        return;
    Kappale k = kappale();
    k.asetaSoitin(raita, soitin);
    kirjoita(k);
}

void Raitatoiminnot::asetaVoimakkuus(int raita, double voimakkuus) const
{
    if (raita < 0 || raita >= kappale().raitoja())
        return;
    if (!m_dokumentti.viimeistele())
        return;
    Kappale k = kappale();
    k.asetaVoimakkuus(raita, voimakkuus);
    kirjoita(k);
}

void Raitatoiminnot::vaihdaMykistys(int raita) const
{
    if (raita < 0 || raita >= kappale().raitoja())
        return;
    Toistoraidat merkit = m_raitatila.toistoraidat();
    merkit.vaihdaMykistys(raita);
    m_raitatila.asetaToistoraidat(merkit);
}

void Raitatoiminnot::vaihdaYksin(int raita) const
{
    if (raita < 0 || raita >= kappale().raitoja())
        return;
    Toistoraidat merkit = m_raitatila.toistoraidat();
    merkit.vaihdaYksin(raita);
    m_raitatila.asetaToistoraidat(merkit);
}
