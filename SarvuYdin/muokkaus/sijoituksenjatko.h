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

// `paikkaViimeisenSoinnunJälkeen(kappale, …)`: where a chord entered with no
// chord place chosen goes, so that it is never dropped and never replaces a
// chord already written: the place after the song's last chord, as the place
// moves on after a chord (by the beat grid in free placement, which does not
// move on), with a bar appended after the last place of the song; the first
// beat of bar 0 when the song has no chord. None for a song without bars.
// `asettelut` are the page's laid-out bars, searched by bar index.
std::optional<Sijoituspaikka> paikkaViimeisenSoinnunJälkeen(Kappale& kappale, Sijoittelutapa tapa,
                                                           Iskuruudukko ruudukko,
                                                           const QList<Tahtiasettelu>& asettelut,
                                                           const Leveys& mitoitus);
