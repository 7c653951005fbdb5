#pragma once
// The SANE library is one per process: sane_init() once before any other
// call and sane_exit() once at the end, and its calls are not safe to make
// from two threads at once. This is the one place that owns it.
//
// A backend can hang inside a call (SANE's own test backend sometimes never
// returns from sane_cancel() after a failed read), so no one waits for the
// library without a limit: a scan or a search that cannot get it in time
// reports the scanner busy, and the application's end leaves a hung library
// to the process's end instead of waiting for it.

#include <chrono>

namespace SaneIstunto {

// Holds the library for a sequence of calls: initialises it on first use
// and keeps other threads out until the holder goes. The holder may hand it
// to another thread (a scan closes its scanner on a thread of its own).
// `valmis` is false when the library did not start; `varattu` is true when
// another holder kept it for longer than the wait (then `valmis` is false
// too).
class Käyttö {
public:
    Käyttö() = default;
    Käyttö(Käyttö&& toinen) noexcept;
    Käyttö& operator=(Käyttö&& toinen) noexcept;
    Käyttö(const Käyttö&) = delete;
    Käyttö& operator=(const Käyttö&) = delete;
    ~Käyttö();

    // True while this holds the library.
    bool pitää() const { return m_pitää; }

    bool valmis = false;
    bool varattu = false;

private:
    friend Käyttö ota(std::chrono::milliseconds odotus);
    void vapauta();
    bool m_pitää = false;
};
Käyttö ota(std::chrono::milliseconds odotus = std::chrono::seconds(30));

// Ends the library, if it was started; the next ota() starts it again.
void lopeta();
// The same when the application ends (it runs by itself then): waits at most
// `odotus` for the library, and leaves it as it is when a call still holds
// it. True when the library is no longer started.
bool lopetaEnintään(std::chrono::milliseconds odotus);

} // namespace SaneIstunto
