#pragma once
// Chords: a chord symbol with its structure, and a chord standing in a bar.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QList>
#include <QString>
#include <optional>

// One spelled note name of a chord (an added note or the bass), without octave.
struct Poikkeussävel {
    Sävelnimi sävelnimi = Sävelnimi::c;
    std::optional<Etumerkki> etumerkki;

    friend bool operator==(const Poikkeussävel&, const Poikkeussävel&) = default;
};

struct Sointu {
    Sävelnimi pohjasävel = Sävelnimi::c;
    std::optional<Etumerkki> pohjanEtumerkki;
    Sointulaatu laatu = Sointulaatu::duuri;
    QString nimi;                          // the symbol as written and shown
    QList<Poikkeussävel> poikkeussävelet;  // notes the quality alone does not give
    std::optional<Poikkeussävel> basso;    // the bass of a slash chord

    friend bool operator==(const Sointu& a, const Sointu& b);
};

// The character of a syllable that a chord is tied to.
struct Tavuankkuri {
    int tapahtuma = 0; // index in the bar's melody
    int merkki = 0;    // user-perceived characters into the syllable as shown ("-" included)

    friend bool operator==(const Tavuankkuri&, const Tavuankkuri&) = default;
};

struct Tahdinsointu {
    double isku = 0; // quarter notes from the start of the bar
    Sointu sointu;
    std::optional<Tavuankkuri> tavuankkuri;
    std::optional<double> osuus; // share of the bar width, for free placement

    // Tied to a syllable, free, or on the beat grid; derived from the fields.
    Sijoittelutapa tapa() const
    {
        if (tavuankkuri)
            return Sijoittelutapa::tavulle;
        return osuus ? Sijoittelutapa::vapaasti : Sijoittelutapa::iskulle;
    }

    friend bool operator==(const Tahdinsointu&, const Tahdinsointu&) = default;
};

// A chord's place in a bar, without the chord: the three placement fields of
// Tahdinsointu. Not stored in the document.
struct Sointusijoitus {
    double isku = 0;
    std::optional<Tavuankkuri> tavuankkuri;
    std::optional<double> osuus;

    friend bool operator==(const Sointusijoitus&, const Sointusijoitus&) = default;
};

size_t qHash(const Poikkeussävel& p, size_t siemen = 0);
size_t qHash(const Sointu& s, size_t siemen = 0);
size_t qHash(const Tavuankkuri& a, size_t siemen = 0);
size_t qHash(const Tahdinsointu& s, size_t siemen = 0);
size_t qHash(const Sointusijoitus& s, size_t siemen = 0);
