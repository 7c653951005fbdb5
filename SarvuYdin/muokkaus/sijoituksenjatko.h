#pragma once
// Moving the chord place on after a chord was entered, growing the song by a
// bar at its end. `Kappale.jatkaSijoitusta` is a free function taking the song
// first.

#include "SarvuYdin/asettelu/sointusijoittelu.h"

// seuraavaSijoitus(), but where the place would stay in the song's last bar,
// an empty bar (in a chord sheet full of rests) is appended and the place
// moves to its start.
std::optional<Sijoituspaikka> jatkaSijoitusta(Kappale& kappale, int tahti, const Sointusijoitus& nykyinen,
                                              Sijoittelutapa tapa, Iskuruudukko ruudukko,
                                              const std::optional<Tahtiasettelu>& asettelu,
                                              const std::optional<Tahtiasettelu>& seuraavaAsettelu,
                                              const Leveys& mitoitus);
