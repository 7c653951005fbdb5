/*
 * Sorts file names into kinds, groups the kinds by how they are read, and builds the dialog
 * filters and the path a song is saved under. The known endings are tried first, and the desktop's
 * type database is asked about a name that has none of them. A kind is read as a song or imported,
 * save for muu, which belongs to neither group. The same song ending serves both tyyppi and
 * kappaleenPolku, so the two agree on what a song file is called.
 */
#include "Tessivo/perusta/tiedostotyypit.h"

#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QMimeDatabase>

namespace Tiedostotyypit {

namespace {
const QString& kappalepääte()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString pääte = u'.' + Sarvutiedosto::pääte();
    return pääte;
}
} // namespace

Tiedostotyyppi tyyppi(const QString& tiedostonimi)
{
    // Our own types may not be installed on this desktop: the endings decide.
    const QString nimi = tiedostonimi.toLower();
    // Comes before the database lookup, which could otherwise class a song file as plain JSON.
    if (nimi.endsWith(kappalepääte()))
        return Tiedostotyyppi::sarvukappale;
    if (nimi.endsWith(QLatin1String(".sarvut")))
        return Tiedostotyyppi::sarvut;
    if (nimi.endsWith(QLatin1String(".musicxml")) || nimi.endsWith(QLatin1String(".xml")))
        return Tiedostotyyppi::musicXML;
    if (nimi.endsWith(QLatin1String(".mxl")))
        return Tiedostotyyppi::pakattuMusicXML;
    if (nimi.endsWith(QLatin1String(".mid")) || nimi.endsWith(QLatin1String(".midi")))
        return Tiedostotyyppi::midi;
    // MatchExtension judges by the name without reading the content. Types derived from JSON count
    // as JSON too, through inherits.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(tiedostonimi, QMimeDatabase::MatchExtension);
    if (mime.inherits(QStringLiteral("application/json")))
        return Tiedostotyyppi::json;
    return Tiedostotyyppi::muu;
}

bool onKappaletyyppi(Tiedostotyyppi tyyppi)
{
    return tyyppi == Tiedostotyyppi::sarvukappale || tyyppi == Tiedostotyyppi::sarvut
        || tyyppi == Tiedostotyyppi::json;
}

bool onTuontityyppi(Tiedostotyyppi tyyppi)
{
    return tyyppi == Tiedostotyyppi::musicXML || tyyppi == Tiedostotyyppi::pakattuMusicXML
        || tyyppi == Tiedostotyyppi::midi;
}

QString avaussuodatin()
{
    const QString kappaleet = QStringLiteral("*.sarvut.json *.sarvut *.json");
    const QString musicXml = QStringLiteral("*.musicxml *.xml *.mxl");
    const QString midi = QStringLiteral("*.mid *.midi");
    // Qt parts the filters by ";;" and the patterns within the parentheses by spaces. The first
    // filter joins the three groups.
    return tessivoteksti("Kappaleet ja tuotavat tiedostot (%1)", kappaleet + u' ' + musicXml + u' ' + midi)
        + QStringLiteral(";;") + tessivoteksti("Sarvukappaleet (%1)", kappaleet) + QStringLiteral(";;")
        + tessivoteksti("MusicXML (%1)", musicXml) + QStringLiteral(";;") + tessivoteksti("MIDI (%1)", midi)
        + QStringLiteral(";;") + tessivoteksti("Kaikki tiedostot (%1)", QStringLiteral("*"));
}

QString tallennussuodatin()
{
    return tessivoteksti("Sarvukappaleet (%1)", QStringLiteral("*.sarvut.json"));
}

QString kappaleenPolku(const QString& polku)
{
    if (polku.endsWith(kappalepääte(), Qt::CaseInsensitive))
        return polku;
    QString runko = polku;
    if (runko.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        runko.chop(5);
    // "laulu.sarvut" loses seven characters and gets the full ending, not a doubled one. Other
    // endings stay in the name: "laulu.mid" becomes "laulu.mid.sarvut.json".
    if (runko.endsWith(QLatin1String(".sarvut"), Qt::CaseInsensitive))
        runko.chop(7);
    return runko + kappalepääte();
}

} // namespace Tiedostotyypit
