#pragma once
// The way into "Soinnut äänestä" for a song window: the sheet opened over the
// window. The import menu opens it and takes its song like any other import.

#include "Tessivo/aanisoinnut/aaniarkki.h"

namespace SoinnutAanesta {

// Opens the sheet, modal to `ikkuna`; `tuo` receives the song of "Tuo". The
// sheet deletes itself when it closes.
AaniArkki* avaa(QWidget* ikkuna, AaniArkki::Tuo tuo);

} // namespace SoinnutAanesta
