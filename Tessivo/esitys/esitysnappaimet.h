#pragma once
// The presentation's keys: space plays and pauses, Ctrl+Left goes back to
// the start, Left and Right step a row, Up and Down change the tempo by 5.

#include <Qt>
#include <functional>

class Esitysohjain;

namespace Esitysnäppäimet {

inline constexpr double tempoaskel = 5;

// `esityksenNäppäin(näppäin)`: true when the key was handled. `siirryRiville`
// steps the given number of rows.
bool käsittele(Esitysohjain& ohjain, int näppäin, Qt::KeyboardModifiers muuntimet,
               const std::function<void(int)>& siirryRiville);

} // namespace Esitysnäppäimet
