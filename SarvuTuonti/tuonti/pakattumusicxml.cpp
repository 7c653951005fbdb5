// Finding the score document inside a compressed MusicXML file: the root file
// that the container description names, else the first MusicXML entry. The
// score unpacked obeys the same size limit as an uncompressed file.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/zip.h"
#include "SarvuYdin/malli/syotevirhe.h"

namespace MusicXmlTiedosto {

namespace {

// The size an entry unpacks to, as its directory entry declares it; the
// inflater gives exactly that many bytes or none.
std::optional<quint64> purettuKoko(const Zip& zip, const QString& nimi)
{
    const auto merkintä = zip.merkinnät().constFind(nimi);
    if (merkintä == zip.merkinnät().cend())
        return std::nullopt;
    return merkintä->menetelmä == 0 ? merkintä->pakattu : merkintä->purettu;
}

// The score's bytes: a score obeys the import's size limit unpacked as it
// does as a plain file, and one beyond it is refused before it is unpacked.
std::optional<QByteArray> partituuri(const Zip& zip, const QString& nimi)
{
    if (const std::optional<quint64> koko = purettuKoko(zip, nimi); koko && *koko > quint64(Tuonti::yläraja))
        Tuonti::tarkistaPurettuKoko(qint64(*koko));
    return zip.tiedosto(nimi);
}

std::optional<QByteArray> säiliönPartituuri(const Zip& zip)
{
    const QString säiliönNimi = QStringLiteral("META-INF/container.xml");
    // A container description beyond the limit is no description.
    if (purettuKoko(zip, säiliönNimi).value_or(0) > quint64(Tuonti::yläraja))
        return std::nullopt;
    const std::optional<QByteArray> säiliö = zip.tiedosto(säiliönNimi);
    if (!säiliö)
        return std::nullopt;
    try {
        const XmlPuu::Dokumentti kuvaus = XmlPuu::jäsennä(*säiliö);
        const XmlElementti* juuritiedosto = kuvaus.juuri().etsi(u"rootfile");
        if (!juuritiedosto)
            return std::nullopt;
        const std::optional<QString> polku = juuritiedosto->attribuutti(u"full-path");
        return polku ? partituuri(zip, *polku) : std::nullopt;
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
        if (std::optional<QByteArray> luettu = partituuri(*zip, nimi))
            return *luettu;
        break;
    }
    throw Syötevirhe(tuontiteksti("Pakatusta tiedostosta ei löytynyt partituuria."));
}

} // namespace MusicXmlTiedosto
