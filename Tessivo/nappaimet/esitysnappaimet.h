#pragma once
// The presentation's keys: space plays and pauses, Ctrl+Left goes back to
// the start, Left and Right step a row, Up and Down change the tempo by 5.
// One table holds them; the presentation acts on it and the shortcut window
// lists it.

#include <Qt>
#include <array>
#include <functional>
#include <optional>

class Esitysohjain;

namespace Esitysnäppäimet {

inline constexpr double tempoaskel = 5;

enum class Toiminto { soitaTaiTauko, alkuun, edellinenRivi, seuraavaRivi, tempoYlös, tempoAlas };

struct Näppäin {
    Toiminto toiminto;
    Qt::Key näppäin;
    Qt::KeyboardModifiers muuntimet; // that must be held; others are ignored
};

// The more specific binding of a key comes first: Ctrl+Left before Left.
inline constexpr std::array<Näppäin, 6> taulukko{{
    {Toiminto::soitaTaiTauko, Qt::Key_Space, Qt::NoModifier},
    {Toiminto::alkuun, Qt::Key_Left, Qt::ControlModifier},
    {Toiminto::edellinenRivi, Qt::Key_Left, Qt::NoModifier},
    {Toiminto::seuraavaRivi, Qt::Key_Right, Qt::NoModifier},
    {Toiminto::tempoYlös, Qt::Key_Up, Qt::NoModifier},
    {Toiminto::tempoAlas, Qt::Key_Down, Qt::NoModifier},
}};

// The action of a key press, the first binding of the table that it meets.
std::optional<Toiminto> toiminto(int näppäin, Qt::KeyboardModifiers muuntimet);

// `esityksenNäppäin(näppäin)`: true when the key was handled. `siirryRiville`
// steps the given number of rows.
bool käsittele(Esitysohjain& ohjain, int näppäin, Qt::KeyboardModifiers muuntimet,
               const std::function<void(int)>& siirryRiville);

} // namespace Esitysnäppäimet
