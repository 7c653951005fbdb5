#pragma once
// Stored texts of enumerations. Each enumeration lists its cases with their
// stored text once (Raakaarvot<E>); reading back accepts only an exact,
// case-sensitive match of the text (canonically equivalent spellings match).

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>

template <class E>
struct Raakaarvot; // specialised next to each enumeration: static constexpr std::array<std::pair<E, const char*>, N> arvot

template <class E>
QString raakaArvo(E arvo)
{
    for (const auto& [tapaus, teksti] : Raakaarvot<E>::arvot)
        if (tapaus == arvo)
            return QString::fromUtf8(teksti);
    return {};
}

bool raakaTekstitSamat(QStringView luettu, const char* utf8);

template <class E>
std::optional<E> raakaArvosta(QStringView teksti)
{
    for (const auto& [tapaus, raaka] : Raakaarvot<E>::arvot)
        if (raakaTekstitSamat(teksti, raaka))
            return tapaus;
    return std::nullopt;
}

// Every case in case order (`allCases`).
template <class E>
constexpr auto kaikki()
{
    std::array<E, Raakaarvot<E>::arvot.size()> tulos{};
    for (std::size_t i = 0; i < tulos.size(); ++i)
        tulos[i] = Raakaarvot<E>::arvot[i].first;
    return tulos;
}
