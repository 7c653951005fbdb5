#pragma once
// The application's single windows beside the song windows: settings (480 ×
// 560), help (900 × 760) and the keyboard shortcuts. Each exists at most once;
// asking for it again raises the one that is open. None is restored at the
// next start, and closing one discards it.

#include <QString>

class QMenu;
class QWidget;
class Ikkunapalvelut;

namespace Apuikkunat {

QWidget* avaaAsetukset(Ikkunapalvelut& sovellus);
// The settings at the recognition service's section, its first missing field focused.
QWidget* avaaPalveluasetukset(Ikkunapalvelut& sovellus);
// The guide, at its page `sivu` ("esitys.html") when one is named; without
// one an open guide stays where it was.
QWidget* avaaOhje(const QString& sivu = {});
QWidget* avaaPikanäppäimet();

// Adds "Asetukset…" to a window's Edit menu.
void lisääAsetuskomento(QMenu* muokkaa, Ikkunapalvelut& sovellus);
// Adds the Help menu's commands: "Tessivon ohje" only when a guide exists in
// the interface language, opening the guide at the window's page `sivu`, then
// "Pikanäppäimet".
void lisääOhjekomennot(QMenu* ohje, const QString& sivu = {});

} // namespace Apuikkunat
