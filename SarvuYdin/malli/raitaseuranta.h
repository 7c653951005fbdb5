#pragma once
// Following one track of a song through a change of the song: a move, a
// rename, an edit of its notes, the deletion of another track, and an undo of
// any of them. Whoever remembers a track (the print menu's track choice)
// asks here where it went.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <optional>

// Everything that makes a track itself: its entry in the track list and its
// events in every bar.
struct Raidansisältö {
    Raitatieto tieto;
    QList<QList<Tapahtuma>> tapahtumat; // one list per bar

    friend bool operator==(const Raidansisältö&, const Raidansisältö&) = default;
};

// The content of track `raita`; none when the song has no such track.
std::optional<Raidansisältö> raidanSisältö(const Kappale& kappale, int raita);

// The one track of `kappale` with exactly this content, preferring the place
// `toive` when several have it; none when no track has it.
std::optional<int> raitaSisällöltä(const Kappale& kappale, const Raidansisältö& sisältö, int toive);

// Where track `raita` of `ennen` is in `jälkeen`: the melody stays track 0;
// another track is the one with the same
// content; else, when the track itself was changed (a rename, an edit), the
// same place when the number of tracks stayed, or the one track with the same
// entry; none when the track is gone.
std::optional<int> seuraaRaitaa(const Kappale& ennen, const Kappale& jälkeen, int raita);
