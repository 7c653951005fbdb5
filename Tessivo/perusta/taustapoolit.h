#pragma once
// The thread pools of the application's long work. None of it runs on Qt's
// global pool: Qt's raster painter splits large fills and image conversions
// over that pool and waits for them, so on a machine of one or two cores work
// of ours there would leave a window unpainted, and its Cancel unheard, until
// the work ended. Each kind of work has a pool of its own, sized for it, so
// that one kind never waits behind another either: a recovery copy is not
// held up by a photo being read, nor an opening by a scanner that is slow to
// answer.

#include <chrono>

class QThreadPool;

enum class Taustatyö {
    avaus,     // song files and files to import, read and converted
    palautus,  // recovery copies, one at a time
    tunnistus, // text recognition and audio analysis: heavy on the processor
    laitteet,  // scanners and the recognition service: long waits, little work
};

QThreadPool& taustapooli(Taustatyö työ);

// At the program's end: ends the readings of pictures and PDFs (those
// started later end at once) and waits for the rest of the work.
void päätäTaustatyöt();

// Waits until no pool has work running or queued, at most `raja`; whether
// they all emptied. For tests and the end of a run.
bool odotaTaustatyöt(std::chrono::milliseconds raja);
