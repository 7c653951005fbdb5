// The MIDI recorder.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "SarvuSoitin/soitin/toistolaite.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>
#include <cmath>

Nauhoitusohjain::Nauhoitusohjain(Toistolaite& soitin, Koskettimenlainaus* kosketin, Asetukset asetukset)
    : soitin(soitin), kosketin(kosketin), m_asetukset(std::move(asetukset)),
      itse(std::make_shared<Nauhoitusohjain*>(this))
{
    // Limited before anything else uses it, because the bar and beat lengths divide by the tempo.
    m_asetukset.tempo = Tempo::rajattu(m_asetukset.tempo);
}

Nauhoitusohjain::~Nauhoitusohjain()
{
    *itse = nullptr;
    // The pointer is emptied first, so a copy of the receiver that outlives the loan finds no
    // recorder and does nothing.
    palautaLaina();
}

double Nauhoitusohjain::tahdinKesto() const
{
    // In seconds: a bar length of 4 at tempo 100 gives 4 * 60 / 100 = 2.4.
    return m_asetukset.tahtilaji.kesto() * 60 / m_asetukset.tempo;
}

double Nauhoitusohjain::iskunKesto() const
{
    return m_asetukset.tahtilaji.isku() * 60 / m_asetukset.tempo;
}

void Nauhoitusohjain::aloita()
{
    // Nothing sets the state back to valmiina, so a recorder starts only once.
    if (m_tila != Tila::valmiina)
        return;
    const int iskuja = m_asetukset.tahtilaji.iskuja();
    const double isku = iskunKesto();
    const double tahti = tahdinKesto();
    QList<Aikajana::Naksu> naksut;
    m_esisyötönKesto = m_asetukset.esisyöttö ? tahti : 0;
    if (m_asetukset.esisyöttö)
        for (int i = 0; i < iskuja; ++i)
            naksut.append({i * isku, i + 1});
    if (m_asetukset.metronomi) {
        naksut.reserve(naksut.size() + Nauhoite::enimmäistahdit * iskuja);
        // The metronome for the longest possible take is laid out in advance, after the count-in.
        // With 0.6 s beats, four to a bar, and a count-in, beat 3 of the second bar falls at 2.4 +
        // 2.4 + 1.2 = 6.0 s.
        for (int g = 0; g < Nauhoite::enimmäistahdit; ++g)
            for (int i = 0; i < iskuja; ++i)
                naksut.append({m_esisyötönKesto + g * tahti + i * isku, i + 1});
    }
    Kappale tyhjä;
    tyhjä.tahtilaji = m_asetukset.tahtilaji;
    Aikajana aikajana(tyhjä, {.tempo = m_asetukset.tempo});
    aikajana.naksut = std::move(naksut);

    const double alku = soitin.soita(aikajana, Toistoäänet::naksut);
    // Read after soita(), so that a later difference means the output no longer plays these
    // clicks.
    omaKerta = soitin.toistokerta();
    // The take's time zero is the end of the count-in, on the device's clock.
    m_nauhoite.emplace(alku + m_esisyötönKesto, m_asetukset.tempo, m_asetukset.tahtilaji);
    aseta(m_tila, m_asetukset.esisyöttö ? Tila::esisyöttö : Tila::nauhoittaa, Kenttä::tila);
    if (kosketin) {
        // The receiver must not keep the recorder's pointer alive or use it after destruction,
        // hence the weak reference and the second check.
        const std::weak_ptr<Nauhoitusohjain*> heikko = itse;
        m_lainaus = kosketin->lainaa([heikko](const MidiViesti& viesti, double isäntäaika) {
            if (const std::shared_ptr<Nauhoitusohjain*> osoitin = heikko.lock(); osoitin && *osoitin)
                (*osoitin)->vastaanota(viesti, isäntäaika);
        });
    }
    // Publishes the first count at once instead of waiting for the next display frame.
    päivitä();
}

void Nauhoitusohjain::vastaanota(const MidiViesti& viesti, double isäntäaika)
{
    if (!käynnissä() || !m_nauhoite)
        return;
    // Key times arrive in host time, but the take's start is on the device's clock, so they are
    // converted before being stored.
    const double aika = soitin.kello(isäntäaika);
    const auto& kutsu = viesti.suunta == MidiViesti::Suunta::alas ? palaute : palautteenLoppu;
    if (kutsu)
        kutsu(viesti.sävel);
    m_nauhoite->käsittele(viesti, aika);
}

Rytmikvantisointi::Kvantisoitu Nauhoitusohjain::kvantisoi(double nyt) const
{
    // The simultaneity window is 0.04 s turned into beats: at tempo 100 it is 100 * 0.04 / 60,
    // about 0.067.
    return Rytmikvantisointi::nauhoite(m_nauhoite->keskeneräiset(nyt),
                                       {.tahtilaji = m_asetukset.tahtilaji,
                                        .sävellaji = m_asetukset.sävellaji,
                                        .tila = m_asetukset.pyöristys,
                                        .samanaikaisuus = m_asetukset.tempo * 0.04 / 60,
                                        .jakopiste = m_asetukset.jakopiste,
                                        .kestot = Pituus::kaikki()});
}

void Nauhoitusohjain::päivitä()
{
    if (!käynnissä() || !m_nauhoite)
        return;
    if (soitin.toistokerta() != omaKerta) {
        lopeta();
        return;
    }
    const double nyt = soitin.nykyhetki();
    const double alku = m_nauhoite->alku();
    if (nyt < alku) {
        // Beats since the count-in began, towards zero; held within the bar's beats.
        const double iskuja = (nyt - (alku - m_esisyötönKesto)) / iskunKesto();
        // At 1.5 s into the count-in with 0.6 s beats, 2.5 truncates to 2 and the count shows 3.
        // Non-finite values become 0 and large ones are clamped before the conversion to int,
        // which would otherwise be undefined.
        const int kokonaisia = int(std::clamp(std::trunc(std::isfinite(iskuja) ? iskuja : 0.0), -1.0, 1e6));
        aseta(m_laskuri, std::optional<int>(std::clamp(kokonaisia + 1, 1, m_asetukset.tahtilaji.iskuja())),
              Kenttä::laskuri);
    } else {
        aseta(m_tila, Tila::nauhoittaa, Kenttä::tila);
        aseta(m_laskuri, std::optional<int>(), Kenttä::laskuri);
        const double tahteja = (nyt - alku) / tahdinKesto();
        aseta(m_nykyinenTahti, std::optional<int>(int(std::clamp(std::floor(tahteja), 0.0, 1e6))),
              Kenttä::nykyinenTahti);
        // The small tolerance keeps rounding from delaying the end at the last bar line by a
        // frame.
        if (m_nauhoite->hiljaisuusTäynnä(nyt)
            || nyt - alku >= Nauhoite::enimmäistahdit * tahdinKesto() - 1e-9) {
            lopeta();
            // Returns so that unfinished bars are not published after the result.
            return;
        }
    }
    aseta(m_keskeneräiset, kvantisoi(nyt).tahdit, Kenttä::keskeneräiset);
}

void Nauhoitusohjain::lopeta()
{
    if (!käynnissä()) {
        // A loan is returned even when no take is running.
        palautaLaina();
        return;
    }
    const double nyt = soitin.nykyhetki();
    Tulos tulos;
    if (m_nauhoite) {
        Rytmikvantisointi::Kvantisoitu k = kvantisoi(nyt);
        tulos = {std::move(k.tahdit), std::move(k.huomautukset)};
    }
    // Set and announced before the state changes, so an observer told of valmis finds the result
    // there. Tulos has no equality comparison, so aseta() cannot be used for it.
    m_tulos = std::move(tulos);
    if (muuttui)
        muuttui(Kenttä::tulos);
    aseta(m_tila, Tila::valmis, Kenttä::tila);
    aseta(m_laskuri, std::optional<int>(), Kenttä::laskuri);
    // Stops the clicks unless another playback has taken the output.
    if (soitin.toistokerta() == omaKerta)
        soitin.pysäytä();
    palautaLaina();
}

void Nauhoitusohjain::palautaLaina()
{
    if (!m_lainaus)
        return;
    if (kosketin)
        kosketin->palauta(*m_lainaus);
    // Forgetting the identifier makes a repeated call harmless, as when lopeta() is followed by
    // the destructor.
    m_lainaus.reset();
}
