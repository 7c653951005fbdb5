#pragma once
// The large song the benchmarks measure: 1000 bars, four tracks, a syllable
// on every melody note and a chord on every beat.

#include "SarvuYdin/malli/kappale.h"

inline Kappale suuriKappale()
{
    Kappale k;
    k.nimi = QStringLiteral("Mittauslaulu");
    k.tekijä = QStringLiteral("Säveltäjä");
    k.tempo = 100;
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), QStringLiteral("piano"), std::nullopt},
                                 {QStringLiteral("Basso"), QStringLiteral("basso"), 0.75},
                                 {QStringLiteral("Kakkosääni"), std::nullopt, std::nullopt},
                                 {QStringLiteral("Kitara"), QStringLiteral("kitara"), 0.5}};
    const Sävelnimi nimet[] = {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f};
    for (int i = 0; i < 1000; ++i) {
        Tahti t;
        for (int n = 0; n < 4; ++n) {
            Sävel s;
            s.sävelnimi = nimet[(i + n) % 4];
            s.tavu = QStringLiteral("täh");
            s.tavuJatkuu = n % 2 == 0;
            t.tapahtumat.append(s);
            Sointu sointu;
            sointu.nimi = QStringLiteral("C");
            t.soinnut.append(Tahdinsointu{double(n), sointu});
        }
        QList<QList<Tapahtuma>> lisä;
        for (int r = 0; r < 3; ++r) {
            QList<Tapahtuma> raita;
            for (int n = 0; n < 4; ++n)
                raita.append(Sävel{Sävelnimi::g, Oktaavi::pieni});
            lisä.append(raita);
        }
        t.lisäraidat = lisä;
        k.tahdit.append(t);
    }
    return k;
}

// Its first `tahteja` bars, with its four tracks or with the melody alone.
inline Kappale suuriKappale(int tahteja, int raitoja)
{
    Kappale k = suuriKappale();
    k.tahdit.resize(tahteja);
    if (raitoja == 1) {
        k.raidat.reset();
        for (Tahti& t : k.tahdit)
            t.lisäraidat.reset();
    }
    return k;
}
