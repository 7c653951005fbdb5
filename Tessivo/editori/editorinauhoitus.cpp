#include "Tessivo/editori/editorinauhoitus.h"

#include "SarvuSoitin/soitin/nauhoitusmalli.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QTimer>
#include <algorithm>

namespace {

// The display frame: about 60 a second.
constexpr int kuvavali = 16;

// What tells one track from another: its entry in the track list and its music.
struct Raidanjälki {
    std::optional<Raitatieto> tieto;
    QList<QList<Tapahtuma>> tahdit;
    friend bool operator==(const Raidanjälki&, const Raidanjälki&) = default;
};

QList<Raidanjälki> jäljet(const Kappale& kappale)
{
    QList<Raidanjälki> tulos;
    for (int r = 0; r < kappale.raitoja(); ++r) {
        Raidanjälki j{.tieto = kappale.raitatieto(r), .tahdit = {}};
        for (const Tahti& t : kappale.vaihdettu(r).tahdit)
            j.tahdit.append(t.tapahtumat);
        tulos.append(std::move(j));
    }
    return tulos;
}

// The first index where the two lists differ; the shorter one's length when
// one begins the other.
int ensimmäinenEro(const QList<Raidanjälki>& a, const QList<Raidanjälki>& b)
{
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i)
        if (!(a.at(i) == b.at(i)))
            return i;
    return n;
}

} // namespace

std::optional<int> seurattuRaita(const Kappale& ennen, const Kappale& jälkeen, int raita)
{
    const QList<Raidanjälki> vanhat = jäljet(ennen);
    const QList<Raidanjälki> uudet = jäljet(jälkeen);
    if (raita < 0 || raita >= vanhat.size())
        return std::nullopt;
    const auto loput = [&](int vanhaAlku, int uusiAlku) {
        for (int i = vanhaAlku, j = uusiAlku; i < vanhat.size() && j < uudet.size(); ++i, ++j)
            if (!(vanhat.at(i) == uudet.at(j)))
                return false;
        return true;
    };
    if (uudet.size() == vanhat.size()) {
        if (uudet.at(raita) == vanhat.at(raita))
            return raita;
        // An exchange with a neighbour moves the track along.
        for (const int toinen : {raita - 1, raita + 1})
            if (toinen >= 0 && toinen < uudet.size() && uudet.at(toinen) == vanhat.at(raita)
                && uudet.at(raita) == vanhat.at(toinen))
                return toinen;
        return raita; // its own music or name changed: still the same track
    }
    if (uudet.size() == vanhat.size() - 1) {
        const int poistettu = ensimmäinenEro(vanhat, uudet);
        if (!loput(poistettu + 1, poistettu))
            return std::nullopt;
        // With an identical neighbour, which of the two went cannot be told.
        if (poistettu == raita || vanhat.at(poistettu) == vanhat.at(raita))
            return std::nullopt;
        return poistettu < raita ? raita - 1 : raita;
    }
    if (uudet.size() == vanhat.size() + 1) {
        const int lisätty = ensimmäinenEro(vanhat, uudet);
        if (!loput(lisätty, lisätty + 1))
            return std::nullopt;
        return lisätty <= raita ? raita + 1 : raita;
    }
    return std::nullopt;
}

EditoriNauhoitus::EditoriNauhoitus(Dokumentti& dokumentti, EditoriOhjain& ohjain, Toistolaite& soitin,
                                   Koskettimenlainaus* kosketin, QObject* vanhempi)
    : QObject(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain), m_ohjainElää(&ohjain), m_soitin(soitin), m_kosketin(kosketin),
      m_ajastin(new QTimer(this))
{
    m_ajastin->setInterval(kuvavali);
    connect(m_ajastin, &QTimer::timeout, this, &EditoriNauhoitus::päivitä);
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, [this] {
        if (m_nauhoitus)
            seuraaRaitaa(m_dokumentti.kappale());
    });
}

EditoriNauhoitus::~EditoriNauhoitus()
{
    if (m_ohjainElää)
        m_ohjain.asetaEtukäsittelijä({});
    if (!m_nauhoitus)
        return;
    // Stops the clicks and returns the keyboard; nothing is written.
    QObject::disconnect(m_nauhoitus->malli.get(), nullptr, this, nullptr);
    m_nauhoitus->ohjain->lopeta();
}

std::optional<int> EditoriNauhoitus::raita() const
{
    return m_nauhoitus ? m_nauhoitus->raita : std::nullopt;
}

int EditoriNauhoitus::nauhoituksenAlkutahti() const
{
    const Muokkaustila& tila = m_ohjain.tila();
    if (tila.valinta)
        return tila.valinta->tahti;
    if (!tila.kohdistin)
        return 0;
    const Kohdistin c = *tila.kohdistin;
    const Kappale näkymä = m_dokumentti.kappale().vaihdettu(tila.raita);
    if (c.tahti >= 0 && c.tahti < näkymä.tahdit.size() && c.kohta > 0
        && c.kohta == näkymä.tahdit.at(c.tahti).tapahtumat.size())
        return c.tahti + 1;
    return c.tahti;
}

void EditoriNauhoitus::aloitaNauhoitus(Nauhoitusohjain::Asetukset asetukset)
{
    if (m_nauhoitus)
        return;
    if (m_yhteydet.pysäytäToisto)
        m_yhteydet.pysäytäToisto();
    const Muokkaustila& tila = m_ohjain.tila();
    asetukset.jakopiste = tila.midisyöte.tila == Midisyöttötila::jaettu ? std::optional(tila.midisyöte.jakopiste)
                                                                         : std::nullopt;
    Nauhoitus n;
    n.alkaen = nauhoituksenAlkutahti();
    n.raita = tila.raita;
    n.ohjain = std::make_unique<Nauhoitusohjain>(m_soitin, m_kosketin, asetukset);
    const std::optional<Raitatieto> tieto = m_dokumentti.kappale().raitatieto(tila.raita);
    n.ohjain->palaute = [this, tieto](int midi) {
        if (m_yhteydet.soita)
            m_yhteydet.soita(midi, tieto);
    };
    n.ohjain->palautteenLoppu = [this](int midi) {
        if (m_yhteydet.päästä)
            m_yhteydet.päästä(midi);
    };
    n.malli = std::make_unique<NauhoitusMalli>(*n.ohjain);
    connect(n.malli.get(), &NauhoitusMalli::tilaChanged, this, [this] {
        if (m_nauhoitus && m_nauhoitus->ohjain->tila() == Nauhoitusohjain::Tila::valmis)
            kirjaaNauhoitus();
    });
    m_nähty = m_dokumentti.kappale();
    m_nauhoitus = std::move(n);
    // While the take runs every key is its: Escape or Space ends it.
    m_ohjain.asetaEtukäsittelijä([this](const std::optional<Näppäin>& näppäin, const Näppäinliput& liput) {
        if (liput.escape || (näppäin && näppäin->laji == Näppäin::Laji::välilyönti && !liput.muokkain))
            lopetaNauhoitus();
        return true;
    });
    m_päättynyt.reset();
    Q_EMIT nauhoittaaMuuttui(true);
    m_ajastin->start();
    m_nauhoitus->ohjain->aloita();
}

void EditoriNauhoitus::päivitä()
{
    if (m_nauhoitus)
        m_nauhoitus->ohjain->päivitä();
    else
        m_ajastin->stop();
}

void EditoriNauhoitus::lopetaNauhoitus()
{
    if (!m_nauhoitus)
        return;
    // A recorder that is running writes its take through its state change;
    // one not running any more has nothing to write.
    m_nauhoitus->ohjain->lopeta();
    if (m_nauhoitus && m_nauhoitus->ohjain->tila() != Nauhoitusohjain::Tila::valmis)
        poistu();
}

void EditoriNauhoitus::seuraaRaitaa(const Kappale& uusi)
{
    if (m_nauhoitus->raita && m_nähty)
        m_nauhoitus->raita = seurattuRaita(*m_nähty, uusi, *m_nauhoitus->raita);
    m_nähty = uusi;
}

void EditoriNauhoitus::poistu()
{
    m_ajastin->stop();
    m_ohjain.asetaEtukäsittelijä({});
    m_nauhoitus->ohjain->palautaLaina();
    // The recorder is still inside its own call that told us it finished:
    // it goes once that call has returned.
    m_päättynyt = std::move(m_nauhoitus);
    m_nauhoitus.reset();
    m_nähty.reset();
    QTimer::singleShot(0, this, [this] {
        if (!m_nauhoitus)
            m_päättynyt.reset();
    });
    Q_EMIT nauhoittaaMuuttui(false);
}

void EditoriNauhoitus::kirjaaNauhoitus()
{
    if (!m_nauhoitus || !m_nauhoitus->ohjain->tulos())
        return;
    const Nauhoitusohjain::Tulos tulos = *m_nauhoitus->ohjain->tulos();
    const int alkaen = m_nauhoitus->alkaen;
    const std::optional<int> raita = m_nauhoitus->raita;
    poistu();
    if (!tulos.tahdit.isEmpty() && !raita) {
        Q_EMIT ilmoitus(tessivoteksti("Nauhoitusta ei kirjoitettu"),
                        tessivoteksti("Raita, jolle nauhoitit, poistettiin nauhoituksen aikana. Kappale on ennallaan."));
    } else if (!tulos.tahdit.isEmpty()) {
        Kappale näkymä = m_dokumentti.kappale().vaihdettu(*raita);
        // Bars removed meanwhile: the take goes after the song's end.
        const int alku = std::min(alkaen, int(näkymä.tahdit.size()));
        korvaaTahdit(näkymä, alku, tulos.tahdit);
        näkymä.normalisoiRaidat();
        // A take that the song cannot hold is refused by the document, which says why.
        if (m_dokumentti.asetaKappale(näkymä.vaihdettu(*raita))) {
            Muokkaustila t = m_ohjain.tila();
            t.valinta.reset();
            t.valittu.reset();
            t.kohdistin = Kohdistin{alku + int(tulos.tahdit.size()) - 1, int(tulos.tahdit.last().tapahtumat.size())};
            t.sovitaKappaleeseen(m_dokumentti.kappale());
            m_ohjain.asetaTila(t);
        }
    }
    if (!tulos.huomautukset.isEmpty()) {
        QStringList tekstit;
        for (const Epävarmuus& h : tulos.huomautukset)
            tekstit.append(h.viesti);
        Q_EMIT ilmoitus(tessivoteksti("Nauhoituksen huomautukset"), tekstit.join(u'\n'));
    }
    if (m_yhteydet.fokusoiSivu)
        m_yhteydet.fokusoiSivu();
}
