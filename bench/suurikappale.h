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

// The largest songs a file may hold: 10 000 bars, each note under a syllable
// `tavunPituus` letters long that no other syllable of the song repeats (its
// first four letters spell its number; a shorter one repeats as it must), a word of two
// syllables to every two notes, and a chord on two bars of three. Of eighths,
// ten a bar in 5/4 (100 000 notes; saved, with 27-letter syllables about
// 31 MiB), or of quarters, four a bar in 4/4.
struct Pitkättavut {
    int tahteja = 10'000;
    int tavunPituus = 27;
    Kesto kesto = Kesto::kahdeksasosa;
    // The notes that have a black key above them raised to it (c sharp, d
    // sharp, f sharp, g sharp, a sharp): a Transpose up then writes fewer
    // accidentals, so that a song at the file's size limit may still take it.
    bool ylennetyt = false;
    // Letters of ASCII alone, one byte each in the file, as in English
    // lyrics: the longest syllables a file of 100 000 eighths can hold.
    bool ascii = false;
};

inline Kappale pitkätavuinenKappale(const Pitkättavut& valinnat = {})
{
    static const QString suomeksi = QStringLiteral("aeiouyäöklmnprstvhj");
    static const QString asciina = QStringLiteral("aeiouydgklmnprstvhj");
    const QString& kirjaimet = valinnat.ascii ? asciina : suomeksi;
    const quint32 kirjaimia = quint32(kirjaimet.size());
    const auto tavu = [&](int i) {
        QString teksti;
        teksti.reserve(valinnat.tavunPituus);
        quint32 numero = quint32(i);
        quint32 siemen = quint32(i) * 2654435761u + 1;
        for (int m = 0; m < valinnat.tavunPituus; ++m) {
            siemen = siemen * 1664525u + 1013904223u;
            constexpr int numeronKirjaimia = 4; // 19^4 > 100 000
            const quint32 kirjain = m < numeronKirjaimia ? numero % kirjaimia : (siemen >> 16) % kirjaimia;
            numero /= kirjaimia;
            teksti += kirjaimet.at(int(kirjain));
        }
        return teksti;
    };
    const Sävelnimi nimet[] = {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f,
                               Sävelnimi::g, Sävelnimi::a, Sävelnimi::h};
    const bool neljäsosat = valinnat.kesto == Kesto::neljäsosa;
    const int nuotteja = neljäsosat ? 4 : 10;
    Kappale k;
    k.nimi = QStringLiteral("Pitkät tavut");
    k.tahtilaji = neljäsosat ? Tahtilaji{4, 4} : Tahtilaji{5, 4};
    k.tempo = 100;
    k.tahdit.reserve(valinnat.tahteja);
    for (int i = 0; i < valinnat.tahteja; ++i) {
        Tahti t;
        for (int n = 0; n < nuotteja; ++n) {
            const Sävelnimi nimi = nimet[(i + n) % 7];
            const bool musta = nimi != Sävelnimi::e && nimi != Sävelnimi::h;
            t.tapahtumat.append(Sävel{nimi, Oktaavi::yksiviivainen,
                                      valinnat.ylennetyt && musta ? std::optional(Etumerkki::ylennys) : std::nullopt,
                                      valinnat.kesto, false, tavu(nuotteja * i + n), n % 2 == 0});
        }
        if (i % 3 != 2) {
            Sointu c;
            c.nimi = QStringLiteral("C");
            t.soinnut.append(Tahdinsointu{0, c});
        }
        k.tahdit.append(t);
    }
    return k;
}
