#pragma once
// Songs for the repeat tests: bars that carry only their repeat marks, each
// with one note that tells it apart from the others.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <optional>
#include <ostream>

namespace kertausmerkit {

// The repeat marks of one bar.
struct Merkit {
    std::optional<bool> alkaa;
    std::optional<int> loppuu;
    std::optional<int> maali;
};

constexpr Merkit A{true, {}, {}}; // a repeat starts
constexpr Merkit _{};             // no marks

inline Merkit L(int kerrat) { return {{}, kerrat, {}}; }
inline Merkit M(int maali) { return {{}, {}, maali}; }
inline Merkit ML(int maali, int kerrat) { return {{}, kerrat, maali}; }

// Each bar holds one note whose octave and length tell the bars apart.
inline Tahti merkitty(const Merkit& m, int tunnus)
{
    Tahti t;
    t.tapahtumat.append(Sävel{Sävelnimi(tunnus % 7), Oktaavi((tunnus / 7) % 5), std::nullopt,
                              Kesto((tunnus / 35) % 4)});
    t.kertausAlkaa = m.alkaa;
    t.kertausLoppuu = m.loppuu;
    t.maali = m.maali;
    return t;
}

inline Kappale kappale(const QList<Merkit>& merkit)
{
    Kappale k;
    for (int i = 0; i < merkit.size(); ++i)
        k.tahdit.append(merkitty(merkit[i], i));
    return k;
}

inline QList<Merkit> merkit(const Kappale& k)
{
    QList<Merkit> tulos;
    for (const Tahti& t : k.tahdit)
        tulos.append({t.kertausAlkaa, t.kertausLoppuu, t.maali});
    return tulos;
}

inline bool operator==(const Merkit& a, const Merkit& b)
{
    return a.alkaa == b.alkaa && a.loppuu == b.loppuu && a.maali == b.maali;
}

inline void PrintTo(const Merkit& m, std::ostream* os)
{
    *os << "{" << (m.alkaa ? (*m.alkaa ? "alkaa" : "ei") : "-") << " " << m.loppuu.value_or(0) << " "
        << m.maali.value_or(0) << "}";
}

} // namespace kertausmerkit
