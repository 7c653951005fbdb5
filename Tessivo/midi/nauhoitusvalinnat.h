#pragma once
// What the record button's settings offer and hand over, without widgets:
// the tempo the settings open with and its steps, the user's lasting
// choices of count-in, metronome and rhythm rounding ("nauhoitus.*"), and
// the recorder's settings built from the song and the chosen tempo. The
// editor fills in the split point.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "SarvuYdin/malli/kappale.h"

namespace Nauhoitusvalinnat {

// The song's own tempo, else the saved default "tempo" (100 when none).
double avaustempo(const Kappale& kappale);
// One step of 5 up (suunta 1) or down (−1), held within 40 … 200; a tempo
// that is not a number steps from 100.
double askella(double tempo, int suunta);
// The tempo as the stepper shows it: its whole part in the user's locale;
// "–" when it has none.
QString tempoteksti(double tempo);

bool esisyöttö();
bool metronomi();
Rytmikvantisointi::Pyöristys pyöristys();
void asetaEsisyöttö(bool päällä);
void asetaMetronomi(bool päällä);
void asetaPyöristys(Rytmikvantisointi::Pyöristys pyöristys);

// The recording's settings: the tempo held within its limits, the song's
// time signature and key, the three lasting choices, no split point.
Nauhoitusohjain::Asetukset asetukset(const Kappale& kappale, double tempo);

} // namespace Nauhoitusvalinnat
