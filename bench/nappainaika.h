#pragma once
// A key sent to a song window as the windowing system delivers it, timed
// from the press to the painted page; and Transpose with its Undo so timed.

#include "Tessivo/tests/tuki/joutilaisuus.h"
#include "bench/maalauslaskuri.h"

#include <QTest>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

// The key's time from its press to the page's paint; none when the page did
// not paint. The window is idle again after.
inline std::optional<std::chrono::steady_clock::duration>
ajastaNäppäin(QWidget& ikkuna, const Maalauslaskuri& laskuri, int näppäin, Qt::KeyboardModifiers muuntimet)
{
    const long maalattuja = laskuri.maalauksia;
    const auto alku = std::chrono::steady_clock::now();
    QTest::keyClick(ikkuna.windowHandle(), Qt::Key(näppäin), muuntimet);
    const bool maalattu = odotaMaalausta(laskuri, maalattuja);
    const auto loppu = std::chrono::steady_clock::now();
    odotaJoutilaisuutta();
    return maalattu ? std::optional(loppu - alku) : std::nullopt;
}

// Transpose (Ctrl+Shift+Up) and its Undo (Ctrl+Z), each timed from the key
// to the painted page; false, with the benchmark stopped, when either did
// nothing to the window's history.
inline bool transponoiJaKumoa(benchmark::State& tila, QWidget& ikkuna, const Maalauslaskuri& laskuri,
                              const QUndoStack& historia, std::chrono::steady_clock::duration& siirto,
                              std::chrono::steady_clock::duration& kumous)
{
    const int askelia = historia.index();
    const auto aika = ajastaNäppäin(ikkuna, laskuri, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    if (!aika || historia.index() != askelia + 1) {
        tila.SkipWithError("the key transposed nothing");
        return false;
    }
    const auto kumottu = ajastaNäppäin(ikkuna, laskuri, Qt::Key_Z, Qt::ControlModifier);
    if (!kumottu || historia.index() != askelia) {
        tila.SkipWithError("Undo took nothing back");
        return false;
    }
    siirto = *aika;
    kumous = *kumottu;
    return true;
}
