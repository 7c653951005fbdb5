#pragma once
// Naming a chord from the keys held on a MIDI keyboard. Also used to judge
// played chords in practice and to read chords from recorded key presses.

#include "SarvuYdin/malli/sointu.h"

#include <QList>
#include <optional>

namespace Soinnuntunnistus {

// One chord structure of the table: its semitone steps above the root.
struct Rakenne {
    QList<int> askeleet; // ascending, starting with 0
    Sointulaatu laatu;
    QString liite;       // the suffix of the chord's name

    friend bool operator==(const Rakenne&, const Rakenne&) = default;
};

// The twelve structures in the order they are tried: major, minor, 7, m7,
// maj7, sus4, sus2, dim, dim7, aug, 6, m6.
const QList<Rakenne>& rakenteet();

// The chord of MIDI notes given in any order: the pitch classes are tried as
// roots, the lowest note's first, then the others upwards, against the table
// in order. An inversion therefore gives its root's chord, without a bass.
// Black-key roots are sharps except B♭. No table entry fits: the lowest
// note's class with the suffix "?" (quality `muu`). Fewer than two distinct
// pitch classes: none.
std::optional<Sointu> tunnista(const QList<int>& sävelet);

// Whether MIDI notes play a written chord in full: tunnista() names a chord
// of the same root and quality (for quality `muu`, of the same name), or, for
// a chord of quality `muu` beyond the table (Cmaj9, C7sus4, C13, Cø7, C6/9),
// the notes' pitch classes are exactly those of its structure and bass. One
// chord has many names, and the table names few of them.
bool soiSointuna(const QList<int>& sävelet, const Sointu& sointu);

} // namespace Soinnuntunnistus
