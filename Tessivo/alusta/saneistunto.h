#pragma once
// The SANE library is one per process: sane_init() once before any other
// call and sane_exit() once at the end, and its calls are not safe to make
// from two threads at once. This is the one place that owns it.

#include <mutex>

namespace SaneIstunto {

// Holds the library for a sequence of calls: initialises it on first use
// (false in `valmis` when that failed) and keeps other threads out until the
// holder goes.
struct Käyttö {
    std::unique_lock<std::mutex> lukko;
    bool valmis = false;
};
Käyttö ota();

// Ends the library, if it was started; the next ota() starts it again. Runs
// by itself when the application ends.
void lopeta();

} // namespace SaneIstunto
