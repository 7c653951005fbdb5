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

// The largest song a file may hold: 10 000 bars of ten eighths in 5/4
// (100 000 notes), each note under a syllable `tavunPituus` letters long, a
// word of two syllables to every two notes. The syllables come from a pool of
// 5000, as a long song's are many, and a chord stands on two bars of three.
// Saved, with 27-letter syllables it is about 31 MiB.
inline Kappale pitkätavuinenKappale(int tahteja = 10'000, int tavunPituus = 27)
{
    static const QString kirjaimet = QStringLiteral("aeiouyäöklmnprstvhj");
    const auto tavu = [&](int i) {
        QString teksti;
        quint32 siemen = quint32(i % 5000) * 2654435761u + 1;
        for (int m = 0; m < tavunPituus; ++m) {
            siemen = siemen * 1664525u + 1013904223u;
            teksti += kirjaimet.at(int((siemen >> 16) % quint32(kirjaimet.size())));
        }
        return teksti;
    };
    const Sävelnimi nimet[] = {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f,
                               Sävelnimi::g, Sävelnimi::a, Sävelnimi::h};
    Kappale k;
    k.nimi = QStringLiteral("Pitkät tavut");
    k.tahtilaji = Tahtilaji{5, 4};
    k.tempo = 100;
    k.tahdit.reserve(tahteja);
    for (int i = 0; i < tahteja; ++i) {
        Tahti t;
        for (int n = 0; n < 10; ++n)
            t.tapahtumat.append(Sävel{nimet[(i + n) % 7], Oktaavi::yksiviivainen, std::nullopt, Kesto::kahdeksasosa,
                                      false, tavu(10 * i + n), n % 2 == 0});
        if (i % 3 != 2) {
            Sointu c;
            c.nimi = QStringLiteral("C");
            t.soinnut.append(Tahdinsointu{0, c});
        }
        k.tahdit.append(t);
    }
    return k;
}
