#pragma once
// Notes shorter than an eighth, as the notation's shortest length is the
// eighth: every event of one voice is given an eighth to start on, so that a
// bar keeps its length. A note that starts on an eighth keeps it, and a note
// on a beat never gives way to one before it; a note between two eighths
// takes the nearer one that is still free (a dotted eighth and a sixteenth
// become two eighths, the dotted eighth of a snap moves to the next eighth),
// and gives way when neither is free (the second and fourth of four
// sixteenths). A rest gives way to a note that has no other eighth to take.
// The MusicXML reader fits its bars with it and the bar writer its played
// notes.

#include <QList>
#include <optional>

namespace Rytmikvantisointi {

// An event of one voice: its start in quarter notes from where the grid of
// eighths begins, and whether it is a note or a rest.
struct Ruutukohta {
    double alku = 0;
    bool sävel = true;

    friend bool operator==(const Ruutukohta&, const Ruutukohta&) = default;
};

// The length of one step of the grid: an eighth.
inline constexpr double kahdeksasosa = 0.5;

// `kahdeksasosille(kohdat, loppu, toleranssi)`: for each event (in time
// order) the eighth it starts on, in quarter notes from the grid's start, or
// none when it gives way. Every start is at least 0 and before `loppu`, and
// the starts rise. An event within `toleranssi` of an eighth starts on it (a
// played note a little early or late).
QList<std::optional<double>> kahdeksasosille(const QList<Ruutukohta>& kohdat, double loppu, double toleranssi);

} // namespace Rytmikvantisointi
