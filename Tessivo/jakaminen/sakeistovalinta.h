#pragma once
// How the extra verses read from a picture of sheet music come along with
// the recognised song.

namespace Nuottikuvatyo {

enum class Säkeistövalinta {
    samoillaNuoteilla, // each verse a copy of the melody carrying its syllables
    tekstinä,          // each verse as text under the music
    vainEnsimmäinen,   // none of them
};

} // namespace Nuottikuvatyo
