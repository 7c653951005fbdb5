/*
 * Stores the zoom and view of files as a list of small JSON texts under one settings key. Reading
 * walks that list from the front and stops at the first entry of the wanted path. Saving builds a
 * new list with the fresh entry first and the usable old entries behind it in their old order.
 * Both make the path absolute before comparing, so entries are matched by absolute path.
 */
#include "Tessivo/perusta/tiedostonakymat.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/perusta/zoomaus.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace Tiedostonakymat {

namespace {

// One entry per file, a small JSON object in a list of texts, newest first.
struct Merkintä {
    QString polku;
    std::optional<Tila> tila;
};

Merkintä luettu(const QString& teksti)
{
    const QJsonObject o = QJsonDocument::fromJson(teksti.toUtf8()).object();
    Merkintä m{.polku = o.value(QStringLiteral("polku")).toString(), .tila = std::nullopt};
    const double zoomaus = o.value(QStringLiteral("zoomaus")).toDouble(-1);
    // Zero is let in by itself, as it lies below the lower limit. A zoom that is missing or not a
    // number reads as -1 and fails. The slack of 1e-9 lets a value pass that lies a rounding error
    // outside a limit.
    const bool zoomausKelpaa = zoomaus == 0 || (std::isfinite(zoomaus) && zoomaus >= Zoomaus::pienin - 1e-9 &&
                                                zoomaus <= Zoomaus::suurin + 1e-9);
    const std::optional<Näkymä> näkymä = raakaArvosta<Näkymä>(o.value(QStringLiteral("nakyma")).toString());
    // Both parts must hold, or the entry keeps its path without a state: lue then returns none,
    // and tallenna drops the entry.
    if (zoomausKelpaa && näkymä)
        m.tila = Tila{.zoomaus = zoomaus, .näkymä = *näkymä};
    return m;
}

QString kirjoitettu(const QString& polku, const Tila& tila)
{
    const QJsonObject o{{QStringLiteral("polku"), polku},
                        {QStringLiteral("zoomaus"), tila.zoomaus},
                        {QStringLiteral("nakyma"), raakaArvo(tila.näkymä)}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString avainpolku(const QString& polku)
{
    return QFileInfo(polku).absoluteFilePath();
}

} // namespace

std::optional<Tila> lue(const QString& polku)
{
    const QString haettu = avainpolku(polku);
    for (const QString& teksti : Asetus::tekstilista(avain).value_or(QStringList()).mid(0, enimmäismäärä)) {
        const Merkintä m = luettu(teksti);
        if (m.polku == haettu)
            return m.tila;
    }
    return std::nullopt;
}

void tallenna(const QString& polku, const Tila& tila)
{
    const QString tallennettava = avainpolku(polku);
    QStringList merkinnät{kirjoitettu(tallennettava, tila)};
    for (const QString& teksti : Asetus::tekstilista(avain).value_or(QStringList())) {
        // The new entry counts towards the limit: of 200 entries for other files the first 199
        // stay.
        if (merkinnät.size() >= enimmäismäärä)
            break;
        const Merkintä m = luettu(teksti);
        // Entries of the same file and unreadable ones are dropped.
        if (!m.polku.isEmpty() && m.tila && m.polku != tallennettava)
            merkinnät.append(teksti);
    }
    Asetus::aseta(avain, merkinnät);
}

} // namespace Tiedostonakymat
