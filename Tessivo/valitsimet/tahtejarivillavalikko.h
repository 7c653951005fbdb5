#pragma once
// The line-layout controls of TahtejaRivillaValinta in the form a menu
// needs: a submenu "Tahteja rivillä" of three exclusive choices ("Vapaa",
// "Vähintään 3", "Vähintään 4") and the switch "Tasaiset rivit", which can be
// used only while the number is 2 or more. Both write their settings straight
// away and follow them wherever else they change.

class QMenu;

// Adds a divider and the two controls at the end of `valikko` (the editor's
// zoom menu places them after its zoom commands).
void lisääTahtejaRivillaValikkoon(QMenu* valikko);
