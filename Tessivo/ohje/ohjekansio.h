#pragma once
// Where the user guide is: the folder "Ohje" among the application's embedded
// resources, one folder per language, each with its start page. The guide of
// the interface language is shown; there is no fallback to another language.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace Ohjekansio {

// The guide's folder among the resources, ":/Ohje".
QString juuri();

// `ohjeenKielet()`: the language folders under `juuri` that hold a start
// page, in the listing's order; empty when the folder cannot be listed.
QStringList ohjeenKielet(const QString& juuri);
// `ohjeenKieli()`: the guide for the language the application runs in
// (`sovelluksenKieli`, such as "fi" or "en-GB"); none without an exact match.
std::optional<QString> ohjeenKieli(const std::optional<QString>& sovelluksenKieli, const QString& juuri);
// The same for the running application and its embedded guide.
std::optional<QString> ohjeenKieli();

// `OhjeNakyma.sivunOsoite(ankkuri)`: the start page of that guide, or its
// page `sivu` ("esitys.html") when the guide has one, with the anchor when one
// is given; none when there is no guide.
std::optional<QUrl> sivunOsoite(const std::optional<QString>& ankkuri, const std::optional<QString>& sovelluksenKieli,
                                const QString& juuri, const QString& sivu = {});

// A URL for a file path: "qrc:" for a resource path (":/…"), a file URL otherwise.
QUrl osoite(const QString& polku);
// Whether a URL names something inside the folder `juuri` (not the folder
// itself, and not through "..").
bool onKansiossa(const QUrl& osoite, const QString& juuri);

} // namespace Ohjekansio
