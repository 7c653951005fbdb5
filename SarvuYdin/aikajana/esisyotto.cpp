// The count-in before a start point, and the part of a timeline that sounds
// from there on, which the sound output plays while the full timeline is
// still the one queried for positions.

#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double aikatoleranssi = 1e-9;

// Clicks i × beat numbered from 1, for i = 0 … määrä − 1.
QList<Aikajana::Naksu> naksuja(int määrä, double iskunKesto)
{
    QList<Aikajana::Naksu> tulos;
    tulos.reserve(määrä);
    for (int i = 0; i < määrä; ++i)
        tulos.append({i * iskunKesto, i + 1});
    return tulos;
}

// What remains of a sound that started at `alku` when playback starts at
// `alkaen`: its new start and length, or none when it is not to sound.
template <class Ääni>
std::optional<Ääni> jäljellä(Ääni ääni, double alkaen, double esisyöttö)
{
    if (ääni.alku >= alkaen - aikatoleranssi) {
        ääni.alku = ääni.alku - alkaen + esisyöttö;
        return ääni;
    }
    const double jäljellä = ääni.alku + ääni.kesto - alkaen;
    if (!(jäljellä >= Aikajana::uusintaRaja - aikatoleranssi))
        return std::nullopt;
    ääni.alku = esisyöttö;
    ääni.kesto = jäljellä;
    return ääni;
}

} // namespace

Aikajana::Esisyöttö Aikajana::esisyöttö(double alku) const
{
    const Esisyöttö täysi{naksuja(m_tahtilaji.iskuja(), m_iskunKesto), m_esisyötönKesto};
    if (!m_kohotahti || !(std::fabs(alku - m_kohotahti->alku) < aikatoleranssi)
        || !(m_kohotahti->siirtymä > aikatoleranssi))
        return täysi;
    // Playback starts with the pick-up bar: count the beats that it lacks.
    const double puuttuvat = std::trunc((m_kohotahti->siirtymä - aikatoleranssi) / m_iskunKesto) + 1;
    if (!std::isfinite(puuttuvat) || puuttuvat > täysi.naksut.size() + 1)
        return täysi;
    const int c = int(puuttuvat);
    if (c >= 2)
        return {naksuja(c, m_iskunKesto), m_kohotahti->siirtymä};
    Esisyöttö tulos = täysi;
    tulos.naksut.append({m_esisyötönKesto, 1});
    tulos.kesto = m_esisyötönKesto + m_kohotahti->siirtymä;
    return tulos;
}

Aikajana Aikajana::soivaLoppuosa(double alku, bool esisyötöllä) const
{
    Aikajana tulos;
    double E = 0;
    if (esisyötöllä) {
        Esisyöttö e = esisyöttö(alku);
        tulos.naksut = std::move(e.naksut);
        E = e.kesto;
    }
    for (const Soiva& s : sävelet)
        if (const std::optional<Soiva> jäljelle = jäljellä(s, alku, E))
            tulos.sävelet.append(*jäljelle);
    for (const SoivaSointu& s : soinnut)
        if (const std::optional<SoivaSointu> jäljelle = jäljellä(s, alku, E))
            tulos.soinnut.append(*jäljelle);
    tulos.kokonaiskesto = E + std::max(0.0, kokonaiskesto - alku);
    tulos.m_tempo = m_tempo;
    tulos.m_tahtilaji = m_tahtilaji;
    tulos.m_iskunKesto = m_iskunKesto;
    tulos.m_esisyötönKesto = m_esisyötönKesto;
    tulos.m_kohotahti = m_kohotahti;
    return tulos;
}
