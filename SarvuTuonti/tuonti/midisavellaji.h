#pragma once
// The key of a MIDI file's song. MIDI notes sound at concert pitch, so the
// song is in the key of its sounding notes: the conductor track's key where
// it has one, else of the tracks' own signatures that the notes fit (major
// or relative minor) the one they fit best, the melody's on a tie, else the
// key the notes fit best; a melody whose notes plainly contradict its
// signature is a transposing instrument's part, written in another key. The
// mode is the notes': a signature marked major is its relative minor where
// the notes are in minor. A key signature the song does not follow is a remark.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/epavarmuus.h"

namespace MidiTiedosto {

struct Sävellajilähde {
    Sävellaji sävellaji;
    // The first mark of the key and the marks its later changes are found
    // among; none where the key came from the notes.
    std::optional<Sävellajimerkki> merkki;
    const QList<Kohdallaan<Sävellajimerkki>>* merkit = nullptr;
};

// `sävellaji(tiedosto, melodia, säilytetyt, huomautukset)`: the song's key;
// `säilytetyt` are the tracks whose notes the song keeps (the melody among
// them). A disagreement is added to `huomautukset`.
Sävellajilähde sävellaji(const Tiedosto& tiedosto, const Raita& melodia, const QList<const Raita*>& säilytetyt,
                         QList<Epävarmuus>& huomautukset);

} // namespace MidiTiedosto
