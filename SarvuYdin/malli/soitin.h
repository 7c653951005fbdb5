#pragma once
// Instruments and the entries of a song's track list.

#include "SarvuYdin/malli/raakaarvo.h"

#include <QList>
#include <QString>
#include <optional>

enum class Soitin { piano, kitara, basso, nokkahuilu, kellopeli, rummut };

template <> struct Raakaarvot<Soitin> {
    static constexpr std::array<std::pair<Soitin, const char*>, 6> arvot{{
        {Soitin::piano, "piano"}, {Soitin::kitara, "kitara"}, {Soitin::basso, "basso"},
        {Soitin::nokkahuilu, "nokkahuilu"}, {Soitin::kellopeli, "kellopeli"}, {Soitin::rummut, "rummut"}}};
};

// The instrument's name in the user's language.
QString nimi(Soitin soitin);
// The General MIDI program (from 0) that stands for the instrument.
int gmOhjelma(Soitin soitin);
constexpr bool onRummut(Soitin soitin) { return soitin == Soitin::rummut; }
// `soitinGmOhjelmasta(ohjelma)`: maps a program by its group of eight; none outside the groups.
std::optional<Soitin> soitinGmOhjelmasta(int ohjelma);
// The instruments offered for melodic tracks: all but the drums.
const QList<Soitin>& melodiansoittimet();

struct Raitatieto {
    QString nimi;
    std::optional<QString> soitin;    // an instrument's stored name, kept as written
    std::optional<double> voimakkuus; // 0 to 1; absent means 1

    // Piano when the text is absent or names no instrument.
    Soitin soitinlaji() const;
    // The volume limited to 0 to 1; 1 when absent.
    double äänenvoimakkuus() const;

    friend bool operator==(const Raitatieto& a, const Raitatieto& b);
};

size_t qHash(const Raitatieto& r, size_t siemen = 0);
