#pragma once
// The application's single windows beside the song windows: settings (480 ×
// 560), help (900 × 760) and the keyboard shortcuts. Each exists at most once;
// asking for it again raises the one that is open. None is restored at the
// next start, and closing one discards it.

class QMenu;
class QWidget;
class Ikkunapalvelut;

namespace Apuikkunat {

QWidget* avaaAsetukset(Ikkunapalvelut& sovellus);
// The settings at the recognition service's section, its first missing field focused.
QWidget* avaaPalveluasetukset(Ikkunapalvelut& sovellus);
QWidget* avaaOhje();
QWidget* avaaPikanäppäimet();

// Adds "Asetukset…" to a window's Edit menu.
void lisääAsetuskomento(QMenu* muokkaa, Ikkunapalvelut& sovellus);
// Adds the Help menu's commands: "Tessivon ohje" only when a guide exists in
// the interface language, then "Pikanäppäimet".
void lisääOhjekomennot(QMenu* ohje);

} // namespace Apuikkunat
