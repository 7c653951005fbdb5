/*
 * Pairs key-down and key-up messages into presses. käsittele() moves a key from the map of held
 * keys to the finished list, and keskeneräiset() joins both into one sorted list. The two end
 * checks compare clock seconds with bar lengths worked out from the tempo.
 */
#include "SarvuYdin/aikajana/nauhoite.h"

#include <algorithm>
#include <cmath>

Nauhoite::Nauhoite(double alku, double tempo, const Tahtilaji& tahtilaji)
    : m_alku(alku), m_tempo(tempo), m_tahtilaji(tahtilaji)
{
}

double Nauhoite::neljäsosina(double aika) const
{
    return (aika - m_alku) * m_tempo / 60;
}

double Nauhoite::tahdinKesto() const
{
    return 4.0 / double(m_tahtilaji.nimittäjä) * double(m_tahtilaji.osoittaja) * 60 / m_tempo;
}

void Nauhoite::käsittele(const MidiViesti& viesti, double aika)
{
    if (!std::isfinite(aika))
        return;
    const int m = viesti.sävel;
    const auto pohjassa = m_painetut.constFind(m);
    if (pohjassa != m_painetut.cend())
        m_valmiit.append({neljäsosina(*pohjassa), neljäsosina(aika), m});
    if (viesti.suunta == MidiViesti::Suunta::ylös) {
        // Returning here leaves m_viimeisin alone, so a stray release does not restart the silence
        // count.
        if (pohjassa == m_painetut.cend())
            return;
        m_painetut.remove(m);
    } else {
        m_painetut.insert(m, aika);
    }
    m_viimeisin = m_viimeisin ? std::max(*m_viimeisin, aika) : aika;
}

QList<Rytmikvantisointi::Painallus> Nauhoite::keskeneräiset(double nyt) const
{
    QList<Rytmikvantisointi::Painallus> tulos = m_valmiit;
    for (auto i = m_painetut.cbegin(); i != m_painetut.cend(); ++i)
        tulos.append({neljäsosina(i.value()), neljäsosina(std::max(i.value(), nyt)), i.key()});
    std::stable_sort(tulos.begin(), tulos.end(),
                     [](const auto& a, const auto& b) { return a.alku < b.alku; });
    return tulos;
}

bool Nauhoite::hiljaisuusTäynnä(double nyt) const
{
    if (!m_painetut.isEmpty())
        return false;
    // Messages before the first bar do not count: silence starts at m_alku at the earliest. In 4/4
    // at tempo 120 a bar lasts 2 seconds, so 4 silent seconds are enough.
    const double viimeksi = std::max(m_alku, m_viimeisin.value_or(m_alku));
    return nyt - viimeksi >= hiljaisetTahdit * tahdinKesto() - 1e-9;
}

bool Nauhoite::täynnä(double nyt) const
{
    return nyt - m_alku >= enimmäistahdit * tahdinKesto() - 1e-9;
}
