#pragma once
// Shared by the timeline tests: songs written bar by bar as short texts (see
// muokkaustesti.h: "c4 d8 r2."), chords by their symbols, and timelines built
// at tempo 60, where a quarter note lasts one second.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

namespace aikajanatesti {

using muokkaustesti::kappale;
using muokkaustesti::Tekstit;

inline Sointu merkki(const char* symboli)
{
    const std::optional<Sointu> s = sointuMerkistä(QString::fromUtf8(symboli));
    EXPECT_TRUE(s) << symboli;
    return s.value_or(Sointu{});
}

inline Tahdinsointu sointu(double isku, const char* symboli)
{
    return Tahdinsointu{isku, merkki(symboli), std::nullopt, std::nullopt};
}

// A timeline at tempo 60 with the other settings given.
inline Aikajana minuutissa60(const Kappale& k, Aikajana::Asetukset asetukset = {})
{
    asetukset.tempo = 60;
    return Aikajana(k, asetukset);
}

// The (start, length) pairs of a list of timed records.
template <class Lista>
std::vector<std::pair<double, double>> ajat(const Lista& lista)
{
    std::vector<std::pair<double, double>> tulos;
    for (const auto& alkio : lista)
        tulos.emplace_back(alkio.alku, alkio.kesto);
    return tulos;
}

// The melody of each bar as text.
inline Tekstit kuvaukset(const QList<Tahti>& tahdit)
{
    Tekstit tulos;
    for (const Tahti& t : tahdit)
        tulos.push_back(muokkaustesti::kuvaus(t.tapahtumat));
    return tulos;
}

// Marks a repeat of `kerrat` passes over bars a … b.
inline void kertaus(Kappale& k, int a, int b, int kerrat = 2)
{
    k.tahdit[a].kertausAlkaa = true;
    k.tahdit[b].kertausLoppuu = kerrat;
}

} // namespace aikajanatesti
