/*
 * Picks the help language, builds the page path and filters anchors, giving none where nothing
 * matches so that the caller decides on the fallback.
 */
#include "SarvuYdin/malli/kayttoohje.h"

#include "SarvuYdin/malli/sovelluskieli.h"

namespace Käyttöohje {

std::optional<QString> kieli(const std::optional<QString>& sovelluksenKieli, const QStringList& saatavilla)
{
    if (!sovelluksenKieli)
        return std::nullopt;
    const std::optional<QString> koodi = kielikoodi(*sovelluksenKieli);
    if (!koodi)
        return std::nullopt;
    // The comparison is exact, so letter case and region suffixes count.
    for (const QString& k : saatavilla)
        if (k == *koodi)
            return k;
    return std::nullopt;
}

QString polku(const QString& kieli)
{
    return kansio + u'/' + kieli + u'/' + sivu;
}

std::optional<QString> ankkuri(const std::optional<QString>& ankkuri, const QSet<QString>& tunnetut)
{
    // An empty anchor is refused even if the set holds it.
    if (!ankkuri || ankkuri->isEmpty() || !tunnetut.contains(*ankkuri))
        return std::nullopt;
    return ankkuri;
}

} // namespace Käyttöohje
