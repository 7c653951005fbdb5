#pragma once
// The request of the application's "Sointulappu kuvasta…" command: it stamps
// the time and opens a new window, whose import menu then opens the
// chord-sheet sheet for a photo, if the window's song is empty and the stamp
// is fresh.

#include <chrono>

namespace Kuvapyynto {

using Kello = std::chrono::steady_clock;

// A request older than this opens nothing.
inline constexpr std::chrono::seconds voimassa{30};

// Stamps the request with the time `nyt`.
void aseta(Kello::time_point nyt = Kello::now());
// `otaKuvapyyntö()`: takes the request: false without one; otherwise clears
// it and answers whether it was made less than 30 seconds before `nyt`.
bool ota(Kello::time_point nyt = Kello::now());

} // namespace Kuvapyynto
