#pragma once
// The two display settings of the notation: the note style and the bar-repeat
// sign. The application's settings window writes them; every canvas reads
// them when it paints and is repainted when they change.

#include "SarvuYdin/malli/raakaarvo.h"

#include <QString>

// The note style.
enum class Nuottityyli {
    vapaa,    // figures stand free in their lane; rests are boxes
    laatikot, // every event stands in a rounded box with a soft shadow
};

template <> struct Raakaarvot<Nuottityyli> {
    static constexpr std::array<std::pair<Nuottityyli, const char*>, 2> arvot{{
        {Nuottityyli::vapaa, "vapaa"}, {Nuottityyli::laatikot, "laatikot"}}};
};

size_t qHash(Nuottityyli tyyli, size_t siemen = 0);

// `Nuottityyli.avain` and `Nuottityyli.oletus`.
inline const QString nuottityylinAvain = QStringLiteral("nuotit.tyyli");
inline constexpr Nuottityyli nuottityylinOletus = Nuottityyli::laatikot;

// The setting: in the chord view, a bar that only repeats the chord in force
// shows the bar-repeat sign instead of the chord.
namespace Toistomerkkiasetus {
inline const QString avain = QStringLiteral("nuotit.toistomerkki");
inline constexpr bool oletus = true;
} // namespace Toistomerkkiasetus

// The stored note style; the default for anything that is no case.
Nuottityyli asetettuNuottityyli();
// The stored bar-repeat setting.
bool toistomerkitAsetettu();
