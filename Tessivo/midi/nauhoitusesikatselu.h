#pragma once
// What the recording overlay shows, without widgets: the status text by the
// recorder's state, and the preview of the last bars recorded as a song of
// its own with its view and the preview area's height.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/kappale.h"

namespace Nauhoitusesikatselu {

// "Nauhoitetaan · tahti N" (bars counted from 1 at the start of the take),
// "Esisyöttö", or "Nauhoitus".
QString tilateksti(Nauhoitusohjain::Tila tila, std::optional<int> nykyinenTahti);

// The last four of the bars recorded so far, as a sarvu song in C major in
// the recording's time signature, with no title, tempo or tracks.
Kappale kappale(const QList<Tahti>& tahdit, const Tahtilaji& tahtilaji);
// The chord lane shows once a split take has recorded a chord in any bar.
Näkymä näkymä(const QList<Tahti>& tahdit, const std::optional<int>& jakopiste);
// The preview area's height in points: 94 with the chord lane, 70 without.
double korkeus(Näkymä näkymä);
// The drawing scale at the area's width: min(width ÷ 680, 1.4).
double mittakaava(double leveys);

} // namespace Nauhoitusesikatselu
