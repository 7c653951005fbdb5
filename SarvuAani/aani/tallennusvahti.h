#pragma once
// The watch over a take while it records, one pass every 50 ms on the main
// thread: the level and length shown, and the reasons to end the take (no
// input at all within the input wait, the length limit, a buffer that could not
// be written). The recorder runs the passes and acts on what they find; the
// clock is injectable so that tests need not wait.

#include "SarvuAani/aani/tallennuskirjoittaja.h"

#include <chrono>
#include <functional>
#include <memory>

class Tallennusvahti {
public:
    using Kello = std::function<std::chrono::steady_clock::time_point()>;

    struct Asetukset {
        std::chrono::milliseconds syötteenOdotus{3000}; // no frame at all within this discards the take
        double enimmäiskesto = 600;                      // seconds; a take this long stops
        Kello kello = [] { return std::chrono::steady_clock::now(); };
    };

    enum class Päätös {
        jatka,          // recording goes on
        eiSyötettä,     // discard the take and report eiSyötettä
        enimmäiskesto,  // stop the take: it reached the limit
        kirjoitusvirhe, // stop the take and report the writer's error
    };

    // The pace of the passes.
    static constexpr std::chrono::milliseconds väli{50};

    // Notes the start time on the clock.
    Tallennusvahti(std::shared_ptr<const Tallennuskirjoittaja> kirjoittaja, Asetukset asetukset);

    // One pass: refreshes taso() and kesto() from the writer and says whether
    // the take goes on.
    Päätös kierros();

    float taso() const { return m_taso; }
    double kesto() const { return m_kesto; }

private:
    std::shared_ptr<const Tallennuskirjoittaja> m_kirjoittaja;
    Asetukset m_asetukset;
    std::chrono::steady_clock::time_point m_alku;
    float m_taso = 0;
    double m_kesto = 0;
};
