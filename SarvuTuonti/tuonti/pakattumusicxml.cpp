// Finding the score document inside a compressed MusicXML file: the root file
// that the container description names, else the first MusicXML entry.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/zip.h"
#include "SarvuYdin/malli/syotevirhe.h"

namespace MusicXmlTiedosto {

namespace {

std::optional<QByteArray> säiliönPartituuri(const Zip& zip)
{
    const std::optional<QByteArray> säiliö = zip.tiedosto(QStringLiteral("META-INF/container.xml"));
    if (!säiliö)
        return std::nullopt;
    try {
        const XmlPuu::Dokumentti kuvaus = XmlPuu::jäsennä(*säiliö);
        const XmlElementti* juuritiedosto = kuvaus.juuri().etsi(u"rootfile");
        if (!juuritiedosto)
            return std::nullopt;
        const std::optional<QString> polku = juuritiedosto->attribuutti(u"full-path");
        return polku ? zip.tiedosto(*polku) : std::nullopt;
    } catch (const XmlPuu::Virhe&) {
        return std::nullopt;
    }
}

} // namespace

QByteArray puraPakattu(const QByteArray& tavut)
{
    const std::optional<Zip> zip = Zip::avaa(tavut);
    if (!zip)
        throw Syötevirhe(tuontiteksti("Pakattua MusicXML-tiedostoa ei voitu purkaa."),
                         tuontiteksti("Kokeile tallentaa nuotti pakkaamattomana .musicxml-tiedostona."));
    if (std::optional<QByteArray> partituuri = säiliönPartituuri(*zip))
        return *partituuri;
    for (const QString& nimi : zip->nimet()) {
        const QString pienin = nimi.toLower();
        if (nimi.startsWith(u"META-INF/") || !(pienin.endsWith(u".musicxml") || pienin.endsWith(u".xml")))
            continue;
        if (std::optional<QByteArray> partituuri = zip->tiedosto(nimi))
            return *partituuri;
        break;
    }
    throw Syötevirhe(tuontiteksti("Pakatusta tiedostosta ei löytynyt partituuria."));
}

} // namespace MusicXmlTiedosto
