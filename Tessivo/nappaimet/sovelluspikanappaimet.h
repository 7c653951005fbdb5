#pragma once
// The application commands that have a shortcut of their own and their keys,
// in one place: the menus bind them and the keyboard-shortcut window lists them.

#include <QKeySequence>
#include <QList>

namespace Sovelluspikanäppäimet {

// The desktop's own keys for a standard command, or `tavallinen` where the
// desktop names none.
QList<QKeySequence> vakio(QKeySequence::StandardKey standardi, const QKeySequence& tavallinen);

QList<QKeySequence> uusiKappale();
QList<QKeySequence> kumoa();
QList<QKeySequence> teeUudelleen();
QList<QKeySequence> asetukset();
QList<QKeySequence> ohje();
QList<QKeySequence> pikanäppäimet();
QList<QKeySequence> soita();
QList<QKeySequence> esitys();
QList<QKeySequence> lisääTahti();
// Ctrl+Shift+↑ and ↓: free by default on GNOME, KDE Plasma, Xfce and openbox;
// GNOME, Xfce and openbox take Ctrl+Alt+arrows for switching workspaces.
QKeySequence transponoi(int suunta); // +1 up, -1 down
QList<QKeySequence> kertaaRivi();
QList<QKeySequence> rivijako();
QList<QKeySequence> tuoTiedosto();
QList<QKeySequence> tulosta();
QList<QKeySequence> suurenna();
QList<QKeySequence> pienennä();
QList<QKeySequence> sovitaLeveyteen();
QList<QKeySequence> sulje(); // the window: a song window or a presentation
QList<QKeySequence> lopeta();

} // namespace Sovelluspikanäppäimet
