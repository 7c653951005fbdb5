// The performance controller of a presentation.

#include "SarvuSoitin/soitin/esitysohjain.h"
#include "SarvuSoitin/soitin/porttieteneminen.h"

#include <algorithm>

Esitysohjain::Esitysohjain(const Kappale& kappale, int alkutahti, std::unique_ptr<Etenemislähde> lähde,
                           Pallorytmi::Seurattava seurattava, double tempo)
    : m_koko(kappale), m_kappale(kappale), m_alkutahti(alkutahti), m_seurattava(seurattava),
      m_lähde(std::move(lähde))
{
    // Null when the source is not a gate source, which is how the other methods tell practice
    // gates from the clock.
    m_portit = dynamic_cast<Porttieteneminen*>(m_lähde.get());
    m_aikajana = Aikajana(m_kappale, {.tempo = tempo, .alkaen = 0, .raidat = std::nullopt,
                                      .säestysvaihe = m_säestysvaihe, .säestysrytmi = m_säestysrytmi});
    m_tempo = m_aikajana.tempo();
    m_pallorytmi = Pallorytmi(m_aikajana, m_kappale, m_seurattava);
    m_kohta = m_näyttöhetki = tahdinAlku(alkutahti);
    // No observer can be attached yet, so this first update fills the fields without any
    // notification.
    päivitä();
}

Esitysohjain::~Esitysohjain() = default;

double Esitysohjain::tahdinAlku(int tahti) const
{
    // A bar that the timeline does not have gives position 0.
    return m_aikajana.tahtienAlut().value(tahti, 0.0);
}

// The frame step: asks the source for its position, settles the state from it, and then derives
// everything that is drawn from one position `p`. Without a running source, or before it has a
// position, `p` is the resting position m_kohta.
void Esitysohjain::päivitä()
{
    // The gates listen again before the position is read, so that what they decide already shows
    // in this frame.
    if (m_portit && käynnissä())
        m_portit->kuuleUudelleen();

    double p = m_kohta;
    std::optional<int> luku;
    if (käynnissä()) {
        if (const std::optional<double> q = m_lähde->nykyinenKohta()) {
            // The interruption is tested first, ahead of the end and the count-in. If it comes
            // during the count-in, the position is raised to the start position.
            if (m_lähde->keskeytetty()) {
                // Another playback took the sound output: paused where it was.
                aseta(m_kohta, std::max(*q, m_aloituskohta), Ominaisuus::kohta);
                aseta(m_tila, Tila::tauolla, Ominaisuus::tila);
                p = m_kohta;
            } else if (*q >= m_aikajana.kokonaiskesto) {
                // At the end the position returns to the start bar, so the next soita() plays from
                // there, while the state stays päättynyt until then.
                m_lähde->pysäytä();
                aseta(m_kohta, tahdinAlku(m_alkutahti), Ominaisuus::kohta);
                aseta(m_tila, Tila::päättynyt, Ominaisuus::tila);
                // The small margin keeps a position that equals the start apart from rounding from
                // being taken for the count-in.
                p = m_kohta;
            } else if (*q < m_aloituskohta - 1e-9) {
                aseta(m_tila, Tila::esisyöttö, Ominaisuus::tila);
                p = m_aloituskohta;
                const Aikajana::Esisyöttö esisyöttö = m_aikajana.esisyöttö(m_aloituskohta);
                // Time since the count-in began. With a start at 4.0, a count-in of 2.0 and the
                // source at 2.6, this is 0.6; if clicks 1 to 4 begin at 0, 0.5, 1.0 and 1.5, the
                // backward search stops at click 2. Before the first click the number is 1.
                const double kulunut = *q - (m_aloituskohta - esisyöttö.kesto) + 1e-9;
                luku = 1;
                for (auto i = esisyöttö.naksut.crbegin(); i != esisyöttö.naksut.crend(); ++i) {
                    if (i->alku <= kulunut) {
                        luku = i->numero;
                        break;
                    }
                }
            } else {
                aseta(m_tila, Tila::soi, Ominaisuus::tila);
                p = *q;
            }
        }
    }
    const bool soi = m_tila == Tila::soi;
    // The values below are set after the state, since the sounding event and the beat exist only
    // while playing. The beat also needs the bar set just before it.
    aseta(m_näyttöhetki, p, Ominaisuus::näyttöhetki);
    aseta(m_laskuri, luku, Ominaisuus::laskuri);
    aseta(m_tahti, m_aikajana.tahti(p), Ominaisuus::tahti);
    aseta(m_pallo, m_pallorytmi.pallo(p), Ominaisuus::pallo);
    aseta(m_soiva, soi ? m_aikajana.paikka(p) : std::nullopt, Ominaisuus::soiva);
    aseta(m_sointu, m_aikajana.sointu(p), Ominaisuus::sointu);
    aseta(m_isku, soi && m_tahti ? m_aikajana.isku(p, *m_tahti) : std::nullopt, Ominaisuus::isku);
    // The hint appears from the third wrong attempt the checker counts, and is off whenever there
    // are no gates.
    aseta(m_vihje, m_portit && m_portit->tarkistin().vääriä() >= 3, Ominaisuus::vihje);
}

// Common way into playback for every start and restart. The start position is stored first because
// päivitä() compares the source with it, and the state is set before the update because päivitä()
// reads the source only in a running state.
void Esitysohjain::aloita(bool esisyöttö, double kohdasta)
{
    m_aloituskohta = kohdasta;
    aseta(m_kohta, kohdasta, Ominaisuus::kohta);
    m_lähde->aloita(m_aikajana, esisyöttö, m_äänet, kohdasta);
    aseta(m_tila, esisyöttö ? Tila::esisyöttö : Tila::soi, Ominaisuus::tila);
    päivitä();
}

void Esitysohjain::soita()
{
    // A timeline with neither melody nor chord changes has nothing to play, so the state stays as
    // it is.
    if (m_aikajana.paikat.isEmpty() && m_aikajana.sointuvaihdot.isEmpty())
        return;
    if (käynnissä())
        return;
    // From wherever the performance rests: the start bar, the pause, or a bar moved to after the end.
    aloita(m_esisyöttö, m_kohta);
}

void Esitysohjain::pysäytä()
{
    if (!käynnissä())
        return;
    // The position is read while the source still runs; if it has none, the resting position
    // serves.
    const double q = m_lähde->nykyinenKohta().value_or(m_kohta);
    m_lähde->pysäytä();
    // A pause during the count-in goes back to the start position.
    aseta(m_kohta, std::max(m_aloituskohta, q), Ominaisuus::kohta);
    aseta(m_tila, Tila::tauolla, Ominaisuus::tila);
    päivitä();
}

// Goes back to position 0, not to the start bar given at construction. A running performance
// starts again from there, and a resting one becomes valmis.
void Esitysohjain::alusta()
{
    const bool oli = käynnissä();
    if (oli)
        m_lähde->pysäytä();
    aseta(m_kohta, 0.0, Ominaisuus::kohta);
    if (oli) {
        aloita(m_esisyöttö, 0);
    } else {
        aseta(m_tila, Tila::valmis, Ominaisuus::tila);
        päivitä();
    }
}

void Esitysohjain::siirry(int tahti)
{
    const auto alku = m_aikajana.tahtienAlut().constFind(tahti);
    // A bar missing from the timeline leaves everything untouched.
    if (alku == m_aikajana.tahtienAlut().cend())
        return;
    const double t = alku.value();
    if (käynnissä()) {
        // A jump never counts in.
        m_lähde->pysäytä();
        aloita(false, t);
    } else {
        // At rest only the position moves: a paused performance stays paused, and soita()
        // continues from the new bar.
        aseta(m_kohta, t, Ominaisuus::kohta);
        päivitä();
    }
}

void Esitysohjain::uusiAikajana(double tempo)
{
    m_aikajana = Aikajana(m_kappale, {.tempo = tempo, .alkaen = 0, .raidat = std::nullopt,
                                      .säestysvaihe = m_säestysvaihe, .säestysrytmi = m_säestysrytmi});
    // Called directly instead of through aseta(), so observers are told without comparing the
    // timelines.
    if (muuttui)
        muuttui(Ominaisuus::aikajana);
}

void Esitysohjain::asetaTempo(double tempo)
{
    // Limited before the comparison, so a request beyond the range does nothing when the tempo is
    // already at that limit.
    const double u = Tempo::rajattu(tempo);
    if (u == m_tempo)
        return;
    // The old tempo, state and position are saved before the source stops and the timeline is
    // replaced; they are needed to find the same musical place at the new tempo.
    const double v = m_tempo;
    const Tila s = m_tila;
    const std::optional<double> q = m_lähde->nykyinenKohta();
    if (käynnissä())
        m_lähde->pysäytä();
    uusiAikajana(u);
    m_pallorytmi = Pallorytmi(m_aikajana, m_kappale, m_seurattava);
    aseta(m_tempo, m_aikajana.tempo(), Ominaisuus::tempo);
    aseta(m_kohta, Aikajana::vastaavaHetki(m_kohta, v, u), Ominaisuus::kohta);
    m_aloituskohta = Aikajana::vastaavaHetki(m_aloituskohta, v, u);
    // Playing resumes at the converted position without a count-in, whereas an unfinished count-in
    // starts over at the new tempo.
    if (s == Tila::soi)
        aloita(false, q ? Aikajana::vastaavaHetki(*q, v, u) : m_kohta);
    else if (s == Tila::esisyöttö)
        aloita(true, m_aloituskohta);
    else
        päivitä();
}

void Esitysohjain::vaihdaRaita(int raita)
{
    if (raita == m_raita || raita < 0 || raita >= m_koko.raitoja())
        return;
    // Paused first, since the source was started with the timeline of the old track. The position
    // and tempo are kept, and playback does not resume by itself.
    pysäytä();
    aseta(m_raita, raita, Ominaisuus::raita);
    // Derived from the whole song rather than from the track followed so far, so repeated switches
    // do not build on one another.
    m_kappale = m_koko.vaihdettu(raita);
    uusiAikajana(m_tempo);
    m_pallorytmi = Pallorytmi(m_aikajana, m_kappale, m_seurattava);
    // The gates must come from the track now followed.
    if (m_portit && m_harjoitus)
        vaihdaLähde(porttilähde(*m_harjoitus));
    päivitä();
}

void Esitysohjain::asetaSäestysvaihe(Säestysvaihe vaihe)
{
    if (vaihe == m_säestysvaihe)
        return;
    // The field must be set before the rebuild, because uusiAikajana() reads it.
    aseta(m_säestysvaihe, vaihe, Ominaisuus::säestysvaihe);
    rakennaAikajana();
}

void Esitysohjain::asetaSäestysrytmi(Säestysrytmi rytmi)
{
    if (rytmi == m_säestysrytmi)
        return;
    aseta(m_säestysrytmi, rytmi, Ominaisuus::säestysrytmi);
    rakennaAikajana();
}

// Replaces the timeline after a change of accompaniment and continues where it was. The tempo is
// unchanged, so positions carry over without conversion.
void Esitysohjain::rakennaAikajana()
{
    const std::optional<double> q = m_lähde->nykyinenKohta();
    const Tila s = m_tila;
    if (käynnissä())
        m_lähde->pysäytä();
    // The melody's places do not change, so the ball keeps its targets.
    uusiAikajana(m_tempo);
    if (s == Tila::esisyöttö)
        aloita(true, m_aloituskohta);
    else if (s == Tila::soi)
        aloita(false, q.value_or(m_kohta));
    else
        päivitä();
}

// The source receives the voices only when it starts, so a running one is stopped and started
// again at the same place. At rest, the choice waits for the next start.
void Esitysohjain::asetaÄänet(Toistoäänet äänet)
{
    if (äänet == m_äänet)
        return;
    aseta(m_äänet, äänet, Ominaisuus::äänet);
    if (m_tila == Tila::esisyöttö) {
        m_lähde->pysäytä();
        aloita(true, m_aloituskohta);
    } else if (m_tila == Tila::soi) {
        const double q = m_lähde->nykyinenKohta().value_or(m_kohta);
        m_lähde->pysäytä();
        aloita(false, q);
    }
}

// The sound output is dereferenced here, so the practice must have one; aloitaHarjoittelu() turns
// away a null before storing it.
std::unique_ptr<Porttieteneminen> Esitysohjain::porttilähde(const Harjoitus& h) const
{
    Odotustarkistin tarkistin({.taso = h.taso, .jakopiste = h.jakopiste,
                               .jaettu = h.odotettava == Odotettava::molemmat, .ominaisuudet = h.ominaisuudet,
                               .vaihe = m_säestysvaihe});
    return std::make_unique<Porttieteneminen>(*h.soitin, m_kappale, h.odotettava, std::move(tarkistin));
}

void Esitysohjain::vaihdaLähde(std::unique_ptr<Etenemislähde> lähde)
{
    // The old source must be stopped while it still exists. The gate pointer does not own its
    // target, so it is renewed together with the source and never left pointing at a destroyed
    // one.
    pysäytä();
    m_lähde = std::move(lähde);
    m_portit = dynamic_cast<Porttieteneminen*>(m_lähde.get());
}

void Esitysohjain::aloitaHarjoittelu(const Harjoitus& harjoitus)
{
    if (!harjoitus.soitin)
        return;
    // Kept so that vaihdaRaita() can build new gates with the same settings.
    m_harjoitus = harjoitus;
    vaihdaLähde(porttilähde(harjoitus));
    aseta(m_harjoitellaan, true, Ominaisuus::harjoitellaan);
    päivitä();
}

void Esitysohjain::lopetaHarjoittelu(Toistolaite& soitin)
{
    // Forgotten first, so a later change of track builds no gates.
    m_harjoitus.reset();
    vaihdaLähde(std::make_unique<Kelloeteneminen>(soitin));
    aseta(m_harjoitellaan, false, Ominaisuus::harjoitellaan);
    päivitä();
}

std::optional<Odotustarkistin::Arvio> Esitysohjain::vastaanota(const Soivat& soivat, const QString& lähteeltä)
{
    // Stored even without gates, so notes already held are known when practice begins. Each call
    // replaces the earlier notes of the same input; an empty set releases them.
    syötteet[lähteeltä] = soivat;
    if (!m_portit)
        return std::nullopt;
    // Notes held on several inputs count once, with their largest strength.
    yhdistetyt.clear();
    for (const auto& [avain, syöte] : syötteet)
        for (const auto& [midi, voima] : syöte.sävelet) {
            // If one input holds note 60 at 0.4 and another holds 60 at 0.7 and 64 at 0.5, the
            // result is 60 at 0.7 and 64 at 0.5.
            auto [paikka, uusi] = yhdistetyt.try_emplace(midi, voima);
            if (!uusi)
                paikka->second = std::max(paikka->second, voima);
        }
    const std::optional<Odotustarkistin::Arvio> arvio = m_portit->kuule(yhdistetyt);
    // Updated at once, so the position and the hint follow the notes without waiting for the next
    // frame.
    päivitä();
    return arvio;
}
