/*
 * Picks a start folder by trying candidates in turn and returning the first that exists on disk;
 * the home folder is the last resort and is returned untested.
 */
#include "Tessivo/perusta/aloituskansio.h"

#include "Tessivo/perusta/viimeisimmat.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder of a file, when it is there.
std::optional<QString> tiedostonKansio(const QString& polku)
{
    if (polku.isEmpty())
        return std::nullopt;
    // Only the folder is tested, so a song file that has been deleted still leads to its folder.
    const QString kansio = QFileInfo(polku).absolutePath();
    return QFileInfo(kansio).isDir() ? std::optional(kansio) : std::nullopt;
}

} // namespace

QString aloituskansio(const std::optional<QString>& kappaleenPolku)
{
    if (kappaleenPolku)
        if (const std::optional<QString> oma = tiedostonKansio(*kappaleenPolku))
            return *oma;
    // Only the newest entry is tried: if its folder is gone, older ones are not searched.
    const QStringList viimeisimmät = Viimeisimmat::lista();
    if (!viimeisimmät.isEmpty())
        if (const std::optional<QString> viimeisin = tiedostonKansio(viimeisimmät.constFirst()))
            return *viimeisin;
    const QString asiakirjat = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!asiakirjat.isEmpty() && QFileInfo(asiakirjat).isDir())
        return asiakirjat;
    return QDir::homePath();
}
