#pragma once
// The way into "Soinnut äänestä" for a song window: the sheet opened over the
// window, and the menu command that opens it and puts the recognised chord
// sheet in place of the window's song (after asking, when the song is not
// empty) as one undoable change.

#include "Tessivo/aanisoinnut/aaniarkki.h"

class Dokumentti;
class QAction;
class QMenu;

namespace SoinnutAanesta {

// Opens the sheet, modal to `ikkuna`; `tuo` receives the song of "Tuo". The
// sheet deletes itself when it closes.
AaniArkki* avaa(QWidget* ikkuna, AaniArkki::Tuo tuo);

// Puts the song in place of the document's song; a song that is not empty is
// replaced only when the user agrees. True when it was replaced.
bool korvaa(QWidget* ikkuna, Dokumentti& dokumentti, const Kappale& kappale);

// Adds "Soinnut äänestä…" to the menu: opens the sheet over `ikkuna` and
// replaces the document's song with its result. Shown only at the feature
// level "kaikki", checked each time the menu opens.
QAction* lisääKomento(QMenu* valikko, QWidget* ikkuna, Dokumentti& dokumentti);

} // namespace SoinnutAanesta
