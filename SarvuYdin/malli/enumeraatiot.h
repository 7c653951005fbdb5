#pragma once
// The small enumerations of the song model, with their stored texts.

#include "SarvuYdin/malli/raakaarvo.h"

#include <QtGlobal>

// Pitch letter; h is the note that English calls B.
enum class Sävelnimi { c, d, e, f, g, a, h };
// Octave, numbered 0 to 4 and stored as that number; ordered by number.
enum class Oktaavi { iso, pieni, yksiviivainen, kaksiviivainen, kolmiviivainen };
// Sharp (one semitone up) or flat (one semitone down).
enum class Etumerkki { ylennys, alennus };
// Whole, half, quarter and eighth note.
enum class Kesto { koko, puoli, neljäsosa, kahdeksasosa };
// The figure of a note: cross, square, circle, triangle, diamond.
enum class Muoto { risti, neliö, ympyrä, kolmio, vinoneliö };
// Major, minor, dominant seventh, minor seventh, any other chord.
enum class Sointulaatu { duuri, molli, seiska, molliSeiska, muu };
// A song in the notation, or a chord sheet (lyrics and chords without notes).
enum class Kappalelaji { sarvu, sointulehti };
// How a chord is placed in its bar: on a syllable, on the beat grid, or freely.
enum class Sijoittelutapa { tavulle, iskulle, vapaasti };
// The beat grid of chord placement.
enum class Iskuruudukko { koko, puoli, neljäsosa, kahdeksasosa };

template <> struct Raakaarvot<Sävelnimi> {
    static constexpr std::array<std::pair<Sävelnimi, const char*>, 7> arvot{{
        {Sävelnimi::c, "c"}, {Sävelnimi::d, "d"}, {Sävelnimi::e, "e"}, {Sävelnimi::f, "f"},
        {Sävelnimi::g, "g"}, {Sävelnimi::a, "a"}, {Sävelnimi::h, "h"}}};
};
template <> struct Raakaarvot<Oktaavi> {
    // The octave is stored as its number; the texts serve diagnostics only.
    static constexpr std::array<std::pair<Oktaavi, const char*>, 5> arvot{{
        {Oktaavi::iso, "0"}, {Oktaavi::pieni, "1"}, {Oktaavi::yksiviivainen, "2"},
        {Oktaavi::kaksiviivainen, "3"}, {Oktaavi::kolmiviivainen, "4"}}};
};
template <> struct Raakaarvot<Etumerkki> {
    static constexpr std::array<std::pair<Etumerkki, const char*>, 2> arvot{{
        {Etumerkki::ylennys, "ylennys"}, {Etumerkki::alennus, "alennus"}}};
};
template <> struct Raakaarvot<Kesto> {
    static constexpr std::array<std::pair<Kesto, const char*>, 4> arvot{{
        {Kesto::koko, "koko"}, {Kesto::puoli, "puoli"}, {Kesto::neljäsosa, "neljäsosa"},
        {Kesto::kahdeksasosa, "kahdeksasosa"}}};
};
template <> struct Raakaarvot<Muoto> {
    static constexpr std::array<std::pair<Muoto, const char*>, 5> arvot{{
        {Muoto::risti, "risti"}, {Muoto::neliö, "neliö"}, {Muoto::ympyrä, "ympyrä"},
        {Muoto::kolmio, "kolmio"}, {Muoto::vinoneliö, "vinoneliö"}}};
};
template <> struct Raakaarvot<Sointulaatu> {
    static constexpr std::array<std::pair<Sointulaatu, const char*>, 5> arvot{{
        {Sointulaatu::duuri, "duuri"}, {Sointulaatu::molli, "molli"}, {Sointulaatu::seiska, "seiska"},
        {Sointulaatu::molliSeiska, "molliSeiska"}, {Sointulaatu::muu, "muu"}}};
};
template <> struct Raakaarvot<Kappalelaji> {
    static constexpr std::array<std::pair<Kappalelaji, const char*>, 2> arvot{{
        {Kappalelaji::sarvu, "sarvu"}, {Kappalelaji::sointulehti, "sointulehti"}}};
};
template <> struct Raakaarvot<Sijoittelutapa> {
    static constexpr std::array<std::pair<Sijoittelutapa, const char*>, 3> arvot{{
        {Sijoittelutapa::tavulle, "tavulle"}, {Sijoittelutapa::iskulle, "iskulle"},
        {Sijoittelutapa::vapaasti, "vapaasti"}}};
};
template <> struct Raakaarvot<Iskuruudukko> {
    static constexpr std::array<std::pair<Iskuruudukko, const char*>, 4> arvot{{
        {Iskuruudukko::koko, "koko"}, {Iskuruudukko::puoli, "puoli"},
        {Iskuruudukko::neljäsosa, "neljäsosa"}, {Iskuruudukko::kahdeksasosa, "kahdeksasosa"}}};
};

// The stored number of an octave, and the octave of a stored number.
constexpr int numero(Oktaavi oktaavi) { return static_cast<int>(oktaavi); }
constexpr std::optional<Oktaavi> oktaaviNumerosta(qint64 numero)
{
    if (numero < 0 || numero > 4)
        return std::nullopt;
    return static_cast<Oktaavi>(numero);
}

// The grid step in quarter notes: 4, 2, 1 and 0.5.
constexpr double askel(Iskuruudukko ruudukko)
{
    switch (ruudukko) {
    case Iskuruudukko::koko: return 4;
    case Iskuruudukko::puoli: return 2;
    case Iskuruudukko::neljäsosa: return 1;
    case Iskuruudukko::kahdeksasosa: return 0.5;
    }
    return 1;
}
