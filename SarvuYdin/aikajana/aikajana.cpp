/*
 * Answers what is in force at a given second of the timeline: the melody event, bar, chord change
 * or beat. The queries reject times off the timeline, except the beat query for a named bar, which
 * falls back to that bar's first start. They share one binary search for the last entry already
 * started, which relies on the lists being in ascending start order.
 */
#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double aikatoleranssi = 1e-9;

// The number of entries whose start lies at or before t + 1e-9: the entry in
// force is the one before that count. The lists are in ascending start order.
template <class Lista>
qsizetype voimassaOlevia(const Lista& lista, double t)
{
    // Rounding may put a clock time just before a start it should meet. With starts 0, 2 and 4, t
    // = 2 - 5e-10 already counts two entries.
    const double raja = t + aikatoleranssi;
    const auto kohta = std::upper_bound(lista.cbegin(), lista.cend(), raja,
                                        [](double r, const auto& alkio) { return r < alkio.alku; });
    return kohta - lista.cbegin();
}

} // namespace

bool Aikajana::onAjalla(double t) const
{
    return std::isfinite(t) && t >= 0 && t < kokonaiskesto;
}

std::optional<Aikajana::Paikka> Aikajana::paikka(double t) const
{
    if (!onAjalla(t))
        return std::nullopt;
    const qsizetype n = voimassaOlevia(paikat, t);
    if (n == 0)
        return std::nullopt;
    const Paikka& p = paikat.at(n - 1);
    // Unlike bars and chord changes, which hold until the next one starts, an event also has to
    // reach t.
    if (t < p.alku + p.kesto)
        return p;
    return std::nullopt;
}

std::optional<int> Aikajana::tahti(double t) const
{
    if (!onAjalla(t))
        return std::nullopt;
    const qsizetype n = voimassaOlevia(m_alutJärjestyksessä, t);
    if (n == 0)
        return std::nullopt;
    return m_alutJärjestyksessä.at(n - 1).tahti;
}

std::optional<int> Aikajana::sointu(double t) const
{
    if (!onAjalla(t))
        return std::nullopt;
    const qsizetype n = voimassaOlevia(sointuvaihdot, t);
    if (n == 0)
        return std::nullopt;
    return int(n - 1);
}

std::optional<int> Aikajana::iskunNumero(double t, int tahti, double alku) const
{
    // With beats of 0.6 s in 4/4, a one-beat pick-up has a shift of 1.8 s, so its start gives beat
    // 3, the last of the bar.
    const double siirtymä = tahti == 0 && m_kohotahti ? m_kohotahti->siirtymä : 0;
    const double iskuja = std::trunc((t - alku + siirtymä + aikatoleranssi) / m_iskunKesto);
    // Converting a double outside int's range is undefined, so it is refused first; an infinite t
    // ends here as well.
    if (!std::isfinite(iskuja) || iskuja < double(std::numeric_limits<int>::min())
        || iskuja > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(iskuja);
}

std::optional<Aikajana::Iskukohta> Aikajana::isku(double t) const
{
    if (!onAjalla(t))
        return std::nullopt;
    const qsizetype n = voimassaOlevia(m_alutJärjestyksessä, t);
    if (n == 0)
        return std::nullopt;
    const Tahdinalku& alku = m_alutJärjestyksessä.at(n - 1);
    const std::optional<int> numero = iskunNumero(t, alku.tahti, alku.alku);
    if (!numero)
        return std::nullopt;
    return Iskukohta{alku.tahti, *numero};
}

std::optional<Aikajana::Iskukohta> Aikajana::isku(double t, int tahti) const
{
    if (onAjalla(t)) {
        const qsizetype n = voimassaOlevia(m_alutJärjestyksessä, t);
        // A repeated bar counts from the pass now playing. If it starts at 2.4 and 7.2 with beats
        // of 0.6 s, t = 7.8 gives beat 1, not 9.
        if (n > 0 && m_alutJärjestyksessä.at(n - 1).tahti == tahti) {
            const std::optional<int> numero = iskunNumero(t, tahti, m_alutJärjestyksessä.at(n - 1).alku);
            if (!numero)
                return std::nullopt;
            return Iskukohta{tahti, *numero};
        }
    }
    const auto alku = m_tahtienAlut.constFind(tahti);
    if (alku == m_tahtienAlut.cend() || std::isnan(t))
        return std::nullopt;
    // Here t may lie outside the bar, so the number can be negative or exceed the bar's beats.
    const std::optional<int> numero = iskunNumero(t, tahti, *alku);
    if (!numero)
        return std::nullopt;
    return Iskukohta{tahti, *numero};
}

double Aikajana::vastaavaHetki(double t, double tempo, double uusiTempo)
{
    // Seconds shrink as tempo grows: 6 s at 100 becomes 4 s at 150. Limiting both tempos first
    // also keeps the divisor above zero.
    return t * Tempo::rajattu(tempo) / Tempo::rajattu(uusiTempo);
}
