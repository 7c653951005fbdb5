#pragma once
// Moving a whole song by semitones: every note of every track, every chord
// with its extra notes and bass, and the key, each respelled in the new key.

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <exception>
#include <optional>

// The refusal of a transposition that would take a note out of the range.
class Transponointivirhe : public std::exception {
public:
    explicit Transponointivirhe(long long puolisävelaskelta);
    long long puolisävelaskelta; // the refused shift
    const char* what() const noexcept override { return m_kuvaus.constData(); }
    friend bool operator==(const Transponointivirhe& a, const Transponointivirhe& b)
    {
        return a.puolisävelaskelta == b.puolisävelaskelta;
    }

private:
    QByteArray m_kuvaus;
};

// `mahtuuTransponointi(kappale, puolisävelaskelta)`: whether every note of every track stays
// within 36 to 95 after the shift; true for a song without notes.
bool mahtuuTransponointi(const Kappale& kappale, long long puolisävelaskelta);
// `Kappale.onAlassa`: every note lies within the range now.
bool onAlassa(const Kappale& kappale);

// `transponoitu(kappale, puolisävelaskelta, sävellajiin)`: the song moved by a shift, into the
// target key when one is given (else the old key moved and respelled).
// Throws Transponointivirhe, before changing anything, when a note would
// leave the range. A shift of 0 only sets the target key. Chords never fail:
// their parts move as pitch classes.
Kappale transponoitu(const Kappale& kappale, long long puolisävelaskelta,
                     const std::optional<Sävellaji>& sävellajiin = std::nullopt);
