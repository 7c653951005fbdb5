/*
 * Finds the guide's pages and judges which addresses belong to it. The language folders are
 * listed, the application's language is matched against them, and the page's path in that folder
 * becomes a URL. `onKansiossa` works the other way, from a URL back to a path, and relies on the
 * same form that `osoite` gives resource paths.
 */
#include "Tessivo/ohje/ohjekansio.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/kayttoohje.h"

#include <QDir>
#include <QFileInfo>

namespace Ohjekansio {

QString juuri()
{
    return QStringLiteral(":/") + Käyttöohje::kansio;
}

QStringList ohjeenKielet(const QString& juuri)
{
    QStringList kielet;
    const QDir kansio(juuri);
    if (!kansio.exists())
        return kielet;
    // A folder without the start page does not count as a language.
    for (const QString& nimi : kansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (QFileInfo(kansio.filePath(nimi + u'/' + Käyttöohje::sivu)).isFile())
            kielet.append(nimi);
    return kielet;
}

std::optional<QString> ohjeenKieli(const std::optional<QString>& sovelluksenKieli, const QString& juuri)
{
    return Käyttöohje::kieli(sovelluksenKieli, ohjeenKielet(juuri));
}

std::optional<QString> ohjeenKieli()
{
    // An empty language name is passed on as no language.
    const QString kieli = Kaannos::kieli();
    return ohjeenKieli(kieli.isEmpty() ? std::nullopt : std::optional(kieli), juuri());
}

QUrl osoite(const QString& polku)
{
    if (polku.startsWith(QStringLiteral(":/"))) {
        QUrl url;
        url.setScheme(QStringLiteral("qrc"));
        // Drops only the colon: ":/Ohje/fi/esitys.html" becomes the path "/Ohje/fi/esitys.html"
        // under "qrc".
        url.setPath(polku.mid(1));
        return url;
    }
    return QUrl::fromLocalFile(polku);
}

std::optional<QUrl> sivunOsoite(const std::optional<QString>& ankkuri, const std::optional<QString>& sovelluksenKieli,
                                const QString& juuri, const QString& sivu)
{
    const std::optional<QString> kieli = ohjeenKieli(sovelluksenKieli, juuri);
    if (!kieli)
        return std::nullopt;
    const QDir kansio(QDir(juuri).filePath(*kieli));
    // Only a plain page name: never a path out of the language's folder.
    const bool omaSivu = !sivu.isEmpty() && !sivu.contains(u'/') && QFileInfo(kansio.filePath(sivu)).isFile();
    // An unknown page falls back to the start page. So does "..", which has no slash but is not a
    // file.
    QUrl osoite_ = osoite(kansio.filePath(omaSivu ? sivu : Käyttöohje::sivu));
    if (ankkuri && !ankkuri->isEmpty())
        osoite_.setFragment(*ankkuri);
    return osoite_;
}

bool onKansiossa(const QUrl& osoite, const QString& juuri)
{
    QString kansio;
    // The URL and the root must be of the same kind; a file URL is never inside a resource root.
    if (osoite.scheme() == u"qrc" && juuri.startsWith(QStringLiteral(":/")))
        kansio = juuri.mid(1);
    else if (osoite.isLocalFile() && !juuri.startsWith(u':'))
        kansio = QDir(juuri).absolutePath();
    else
        return false;
    const QString polku = osoite.scheme() == u"qrc" ? osoite.path() : osoite.toLocalFile();
    // Every ".." is resolved first, so a path cannot climb out.
    const QString puhdas = QDir::cleanPath(polku);
    // `cleanPath` leaves a leading ".." in a relative path, which is refused here.
    if (puhdas.split(u'/').contains(QStringLiteral("..")))
        return false;
    // The closing slash keeps out neighbours with a similar name: "/Ohjeet/a.html" does not start
    // with "/Ohje/".
    const QString alku = QDir::cleanPath(kansio) + u'/';
    return puhdas.startsWith(alku) && puhdas.size() > alku.size();
}

} // namespace Ohjekansio
