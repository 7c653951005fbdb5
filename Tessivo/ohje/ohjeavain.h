#pragma once
// The help key of a window: F1 (the desktop's key for help) opens the guide
// at the page about that window. The song window binds it through its Help
// menu instead, so that the menu shows the key.

#include <QString>

class QWidget;

namespace Ohjeavain {

// The pages of the windows, in every language's folder.
inline const QString editori = QStringLiteral("editori.html");
inline const QString aloitus = QStringLiteral("aloitus.html");
inline const QString soinnut = QStringLiteral("soinnut.html");
inline const QString esitys = QStringLiteral("esitys.html");
inline const QString sointulappu = QStringLiteral("sointulappu.html");
inline const QString nuottikuva = QStringLiteral("nuottikuva.html");
inline const QString äänestä = QStringLiteral("aanesta.html");
inline const QString asetukset = QStringLiteral("asetukset.html");
inline const QString pikanäppäimet = QStringLiteral("nappaimet.html");

// The help window, which exists at most once (900 × 760, not restored at the
// next start, discarded on closing), at its page `sivu` when one is named;
// without one an open guide stays where it was.
QWidget* avaa(const QString& sivu = {});

// Binds the help keys in `ikkuna`'s own window to the guide's page `sivu`.
void liitä(QWidget& ikkuna, const QString& sivu);

} // namespace Ohjeavain
