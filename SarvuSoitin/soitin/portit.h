#pragma once
// Practice gates: the points of a timeline where practice waits for the
// player, each with the melody note and the chord to play there, and what
// practice waits for and how strictly.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/raakaarvo.h"

#include <QList>
#include <QString>
#include <optional>

// What practice waits for: the melody, the chords, or both hands.
enum class Odotettava { melodia, soinnut, molemmat };
// How strictly the played notes are judged.
enum class Vaatimustaso { helppo, tarkka };

template <> struct Raakaarvot<Odotettava> {
    static constexpr std::array<std::pair<Odotettava, const char*>, 3> arvot{{
        {Odotettava::melodia, "melodia"}, {Odotettava::soinnut, "soinnut"}, {Odotettava::molemmat, "molemmat"}}};
};
template <> struct Raakaarvot<Vaatimustaso> {
    static constexpr std::array<std::pair<Vaatimustaso, const char*>, 2> arvot{{
        {Vaatimustaso::helppo, "helppo"}, {Vaatimustaso::tarkka, "tarkka"}}};
};

// The names shown to the user, in the user's language.
QString nimi(Odotettava odotettava);
QString nimi(Vaatimustaso taso);

struct Portti {
    double hetki = 0;                    // the gate's time on the timeline
    std::optional<Korkeus> sävel;        // the melody note to play
    std::optional<Sointu> sointu;        // the chord to play
    std::optional<Säestysvaihe> vaihe;   // the stage asked of the chord; none: the checker's own

    friend bool operator==(const Portti&, const Portti&) = default;
};

namespace Portit {
// `rakenna(…, aikajana, odotettava)`: the gates ascending by time; a melody
// note and a chord strike within 1e-6 s of each other make one gate.
QList<Portti> rakenna(const Kappale& kappale, const Aikajana& aikajana, Odotettava odotettava);
} // namespace Portit
