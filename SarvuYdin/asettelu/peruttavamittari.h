#pragma once
// A layout that can be given up half-way. A page measures its texts in every
// step of its making (the fitting, the lyric rows, every bar), so the
// measurer is where a layout on a worker thread learns that nobody waits
// for it any more: this one asks a flag before each width and, once the
// flag is set, throws Asettelukeskeytys out of the layout, which holds no
// lock or half-made state of its own when it measures.

#include "SarvuYdin/asettelu/tekstimittari.h"

#include <atomic>
#include <memory>

// Thrown out of a layout whose Peruttavamittari saw its flag set.
struct Asettelukeskeytys {};

class Peruttavamittari : public Tekstimittari {
public:
    // `peruttu` outlives every layout measured with this measurer.
    Peruttavamittari(std::shared_ptr<const Tekstimittari> mittari, const std::atomic_bool& peruttu)
        : m_mittari(std::move(mittari)), m_peruttu(peruttu)
    {
    }

    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        if (m_peruttu.load(std::memory_order_relaxed))
            throw Asettelukeskeytys{};
        return m_mittari->leveys(teksti, tyyli);
    }
    // As the measurer behind it: one that remembers is asked for every
    // width, so the flag is seen at every step (one that does not is asked
    // only for the texts a layout's own memory lacks).
    bool muistaa() const override { return m_mittari->muistaa(); }
    // A layout given up half-way has left in it only what it finished setting.
    const Tavumuisti* tavumuisti() const override { return m_mittari->tavumuisti(); }

private:
    std::shared_ptr<const Tekstimittari> m_mittari;
    const std::atomic_bool& m_peruttu;
};
