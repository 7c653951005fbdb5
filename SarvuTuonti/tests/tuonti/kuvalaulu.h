#pragma once
// A short recognised song and photo chords for the tests that join photo
// chords and syllables into a song.

#include "SarvuTuonti/tuonti/sointutaydennys.h"
#include "SarvuYdin/malli/sointumerkki.h"

namespace Kuvalaulu {

inline Sävel tavullinen(const char* tavu, Kesto kesto = Kesto::neljäsosa)
{
    return Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, kesto, false, QString::fromUtf8(tavu), false};
}

// Two bars: "Lau lu kuu" on quarters after a quarter rest, then "ta lo" on halves.
inline Kappale laulu()
{
    Kappale k;
    Tahti a;
    a.tapahtumat = {Tauko{Kesto::neljäsosa}, tavullinen("lau"), tavullinen("lu"), tavullinen("kuu")};
    Tahti b;
    b.tapahtumat = {tavullinen("ta", Kesto::puoli), tavullinen("lo", Kesto::puoli)};
    b.soinnut = {Tahdinsointu{0, *sointuMerkistä(QStringLiteral("C"))},
                 Tahdinsointu{2, *sointuMerkistä(QStringLiteral("G"))}};
    k.tahdit = {a, b};
    return k;
}

inline Sointutäydennys::Kuvasointu kuvasointu(const char* nimi, double x, int rivi = 0)
{
    return {*sointuMerkistä(QString::fromUtf8(nimi)), x, rivi};
}

} // namespace Kuvalaulu
