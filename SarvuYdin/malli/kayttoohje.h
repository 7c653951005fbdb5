#pragma once
// The help pages: one folder per language under "Ohje" in the application's
// resources, each with its start page.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Käyttöohje {

inline const QString kansio = QStringLiteral("Ohje");
inline const QString sivu = QStringLiteral("index.html");

// The help language for the application's language: the first help language
// exactly equal to its language code; none without a match.
std::optional<QString> kieli(const std::optional<QString>& sovelluksenKieli, const QStringList& saatavilla);
// "Ohje/<kieli>/index.html", inside the resources.
QString polku(const QString& kieli);
// The anchor when it is one of the known anchors, else none.
std::optional<QString> ankkuri(const std::optional<QString>& ankkuri, const QSet<QString>& tunnetut);

} // namespace Käyttöohje
