/*
 * Passes samples from one producer to a writer through a ring with two growing counters: their
 * difference is the fill level, and a mask turns each into a slot. vastaanota() advances
 * kirjoitettu and siirrä() advances luettu, each with a release store after its copying, which the
 * other side reads with acquire. The mutex is only between draining threads; the producer does not
 * take it.
 */
#include "SarvuAani/aani/syottovalitin.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuSoitin/soitin/tahdissa.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace {

constexpr double renkaanKesto = 6; // seconds
constexpr auto siirtoväli = std::chrono::milliseconds(20);
constexpr std::uint64_t palanKoko = 8192; // frames written at once

} // namespace

Syöttövälitin::Syöttövälitin(std::shared_ptr<Tallennuskirjoittaja> uusi, int kanavat, double näytetaajuus,
                             bool omaSäie, std::int64_t enintäänKehyksiä)
    : kirjoittaja(std::move(uusi)), kanavia(std::max(kanavat, 1)), enintään(std::max<std::int64_t>(enintäänKehyksiä, 0))
{
    // Rounded up to a power of two so that a mask can replace the modulo: 48000 Hz mono asks for
    // 288000 samples and gets 524288.
    const double näytteitä = renkaanKesto * (std::isfinite(näytetaajuus) ? std::clamp(näytetaajuus, 8000.0, 384000.0)
                                                                         : 48000.0) * kanavia;
    rengas.assign(std::bit_ceil(static_cast<std::uint64_t>(näytteitä)), 0.0f);
    // The largest chunk siirrä() takes, so its resize() does not allocate again.
    siirto.reserve(palanKoko * static_cast<size_t>(kanavia));
    if (omaSäie) {
        // Started last, when the ring and the chunk are ready for it.
        säie = std::jthread([this](std::stop_token seis) { ajaTahdissa(seis, siirtoväli, [this] { siirrä(); }); });
    }
}

Syöttövälitin::~Syöttövälitin()
{
    // The destructor itself drains nothing: frames still in the ring need a siirrä() before it.
    if (säie.joinable()) {
        säie.request_stop();
        säie.join();
    }
}

void Syöttövälitin::vastaanota(const float* näytteet, int kehyksiä, int puskurinKanavia) noexcept
{
    if (!näytteet || kehyksiä <= 0 || puskurinKanavia != kanavia)
        return;
    const std::uint64_t määrä = static_cast<std::uint64_t>(kehyksiä) * static_cast<std::uint64_t>(kanavia);
    const std::uint64_t alku = kirjoitettu.load(std::memory_order_relaxed);
    const std::uint64_t vapaata = rengas.size() - (alku - luettu.load(std::memory_order_acquire));
    // A buffer goes in whole or not at all, which keeps the ring aligned to frames.
    if (määrä > vapaata) {
        pudotetut.fetch_add(kehyksiä, std::memory_order_relaxed);
        return;
    }
    const std::uint64_t maski = rengas.size() - 1;
    for (std::uint64_t i = 0; i < määrä; ++i)
        rengas[(alku + i) & maski] = näytteet[i];
    kirjoitettu.store(alku + määrä, std::memory_order_release);
}

void Syöttövälitin::siirrä()
{
    const std::lock_guard lukko(siirtolukko);
    const std::uint64_t maski = rengas.size() - 1;
    for (;;) {
        const std::uint64_t alku = luettu.load(std::memory_order_relaxed);
        const std::uint64_t loppu = kirjoitettu.load(std::memory_order_acquire);
        // Whole frames only; the real-time side always adds whole frames.
        const std::uint64_t määrä = std::min<std::uint64_t>(loppu - alku, palanKoko * static_cast<std::uint64_t>(kanavia));
        if (määrä == 0)
            break;
        siirto.resize(määrä);
        for (std::uint64_t i = 0; i < määrä; ++i)
            siirto[i] = rengas[(alku + i) & maski];
        // The samples are already copied, so the room is given back before the writer runs and a
        // slow write does not hold it.
        luettu.store(alku + määrä, std::memory_order_release);
        const auto kehyksiä = static_cast<std::int64_t>(määrä) / kanavia;
        // Past the limit the ring is still emptied, only not written: with 90 of 100 frames used,
        // a chunk of 40 writes 10.
        const std::int64_t mahtuu = std::min(kehyksiä, enintään - siirretty);
        if (mahtuu <= 0)
            continue;
        siirretty += mahtuu;
        kirjoittaja->kirjoita({.näytteet = std::span<const float>(siirto).first(static_cast<size_t>(mahtuu * kanavia)),
                               .kanavia = kanavia});
    }
    const std::int64_t pudotus = pudotetut.load(std::memory_order_relaxed);
    // Logged on this side to keep logging off the real-time thread, and only for drops since the
    // last message.
    if (pudotus != kirjattuPudotus) {
        qCCritical(aaniLoki, "Mikrofonin puskureita ehti kertyä liikaa: %lld kehystä pudotettiin",
                   static_cast<long long>(pudotus - kirjattuPudotus));
        kirjattuPudotus = pudotus;
    }
}
