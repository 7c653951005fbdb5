#pragma once
// A key event of the window as the editor sees it: the named keys, else the
// one character typed, with the flags of the held modifiers (Ctrl stands for
// the ⌘ key of the key map, Meta for ⌃ and Alt for ⌥).

#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "Tessivo/nappaimet/nappainliput.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <optional>

class QKeyEvent;

struct Painallus {
    std::optional<Näppäin> näppäin; // none for Escape
    Näppäinliput liput;
};

// `näppäinPainalluksesta`: none for a press that means nothing to the editor.
std::optional<Painallus> painallusTapahtumasta(const QKeyEvent& tapahtuma);

// A second key for an editor command whose own key is hard to press on this
// desktop: the line break's Meta+Return (many keyboards and desktops keep
// Meta for themselves) is also Alt+Return. The shortcut window lists these
// from here.
struct Lisäsidonta {
    QKeySequence näppäin;    // what the user presses
    QKeySequence tarkoittaa; // the editor's own key for the command
    QString komento;         // the command's name, as the shortcut list shows it
};
const QList<Lisäsidonta>& lisäsidonnat();
