#pragma once
// A clean-up handed over with an imported song: work that must run exactly
// once after the song has replaced the open song or has been dropped (the
// photo sheet's deletes its job on the recognition service). It may be
// called from any thread and returns at once; its work runs in the background.

#include <functional>

using Siivous = std::function<void()>;
