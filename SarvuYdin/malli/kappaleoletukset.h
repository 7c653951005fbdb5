#pragma once
// The time signature, key and tempo that every new song starts with, as the
// user chose them in the settings, and the rules that read them back from
// the stored settings with safe fallbacks. muokkaus/oletustensovellus.h
// imposes them on a song.

#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <optional>

struct Kappaleoletukset {
    Tahtilaji tahtilaji;
    Sävellaji sävellaji;
    double tempo = varatempo; // quarter notes per minute, always finite and within 40 to 200

    static constexpr double alinTempo = 40;
    static constexpr double ylinTempo = 200;
    static constexpr double varatempo = 100; // for a missing or unusable tempo

    // The settings the application keeps them under: the time signature as
    // `Tahtilaji::nimi()` writes it, the key as `teksti(Sävellaji)` writes
    // it, and the tempo as a number (the tempo also serves songs without one).
    static inline const QString tahtilajiAvain = QStringLiteral("oletus.tahtilaji");
    static inline const QString sävellajiAvain = QStringLiteral("oletus.savellaji");
    static inline const QString tempoAvain = QStringLiteral("tempo");

    // The factory defaults `tehdas`: 4/4, C major, 100.
    Kappaleoletukset() = default;
    // `Kappaleoletukset(tahtilaji, sävellaji, tempo)` with values; the tempo is clamped.
    Kappaleoletukset(const Tahtilaji& tahtilaji, const Sävellaji& sävellaji, double tempo);

    static Kappaleoletukset tehdas() { return {}; }
    // `tallennetuista(tahtilaji, sävellaji, tempo)` with the stored texts and tempo, each
    // absent when not stored: an unreadable time signature gives 4/4, an
    // unreadable key C major, no tempo 100. Never fails.
    static Kappaleoletukset tallennetuista(const std::optional<QString>& tahtilaji,
                                           const std::optional<QString>& sävellaji, std::optional<double> tempo);
    // `kappaleesta(kappale, oletustempo)`: the song's time signature and key, and its
    // own tempo, or `oletustempo` when it has none, clamped.
    static Kappaleoletukset kappaleesta(const Kappale& kappale, double oletustempo);

    // A tempo that is not a finite number gives 100; others are held within 40 to 200.
    static double rajattuTempo(double tempo);

    friend bool operator==(const Kappaleoletukset&, const Kappaleoletukset&) = default;
};

size_t qHash(const Kappaleoletukset& o, size_t siemen = 0);
