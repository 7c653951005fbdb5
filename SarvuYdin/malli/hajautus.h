#pragma once
// Hashing helpers that agree with the model's equality: texts hash by their
// composed form, 0 and -0 hash alike, optional values add a presence flag and
// lists their count.

#include "SarvuYdin/alusta/unicode.h"

#include <QHashFunctions>
#include <QList>
#include <optional>
#include <type_traits>

inline size_t hajauta(size_t siemen, const QString& teksti)
{
    return qHashMulti(siemen, Unicode::hash(teksti));
}

inline size_t hajauta(size_t siemen, double luku)
{
    return qHashMulti(siemen, luku == 0 ? 0.0 : luku);
}

template <class T>
    requires std::is_enum_v<T>
size_t hajauta(size_t siemen, T arvo)
{
    return qHashMulti(siemen, static_cast<int>(arvo));
}

inline size_t hajauta(size_t siemen, int luku) { return qHashMulti(siemen, luku); }
inline size_t hajauta(size_t siemen, bool arvo) { return qHashMulti(siemen, arvo); }

// Enumerations take the overload above even when they have a qHash of their own.
template <class T>
size_t hajauta(size_t siemen, const T& arvo)
    requires(!std::is_enum_v<T>) && requires(const T& t) { qHash(t, size_t{}); }
{
    return qHashMulti(siemen, qHash(arvo, 0));
}

template <class T>
size_t hajauta(size_t siemen, const std::optional<T>& arvo)
{
    siemen = qHashMulti(siemen, arvo.has_value());
    return arvo ? hajauta(siemen, *arvo) : siemen;
}

template <class T>
size_t hajauta(size_t siemen, const QList<T>& lista)
{
    siemen = qHashMulti(siemen, lista.size());
    for (const T& osa : lista)
        siemen = hajauta(siemen, osa);
    return siemen;
}

// Feeds every field in order, as the model's equality compares them.
template <class... T>
size_t hajautaKaikki(size_t siemen, const T&... kentät)
{
    ((siemen = hajauta(siemen, kentät)), ...);
    return siemen;
}
