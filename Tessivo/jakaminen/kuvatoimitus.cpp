#include "Tessivo/jakaminen/kuvatoimitus.h"

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuYdin/alusta/tavallinentiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace Kuvatoimitukset {

namespace {

const QString pdfTyyppi = QStringLiteral("application/pdf");

bool onKuvatyyppi(const QMimeType& tyyppi)
{
    if (tyyppi.name().startsWith(u"image/"))
        return true;
    const QStringList esivanhemmat = tyyppi.allAncestors();
    return std::any_of(esivanhemmat.cbegin(), esivanhemmat.cend(),
                       [](const QString& nimi) { return nimi.startsWith(u"image/"); });
}

Syötevirhe liianSuuri()
{
    return Syötevirhe(tessivoteksti("Kuvatiedosto on liian suuri."),
                      tessivoteksti("Valitse enintään %1 megatavun kuva tai PDF.", enintäänTavuja / (1024 * 1024)));
}

} // namespace

bool kelpaakoPalautustyyppi(const QString& tyyppi)
{
    if (tyyppi == pdfTyyppi)
        return true;
    // A drawing holds no photo or scan to read (Nuottikuva::piirrosmuoto()).
    if (Nuottikuva::onPiirrostyyppi(tyyppi))
        return false;
    static const QList<QByteArray> luettavat = QImageReader::supportedMimeTypes();
    if (luettavat.contains(tyyppi.toLatin1()))
        return true;
    const QMimeType tunnettu = QMimeDatabase().mimeTypeForName(tyyppi);
    return tunnettu.isValid() && (tunnettu.inherits(pdfTyyppi) || onKuvatyyppi(tunnettu));
}

namespace {

// The first local picture or PDF file among the offered URLs.
std::optional<Kuvatoimitus> kuvatiedosto(const QMimeData& tiedot)
{
    for (const QUrl& osoite : tiedot.urls()) {
        if (!osoite.isLocalFile())
            continue;
        const QString polku = osoite.toLocalFile();
        if (!Tavallinentiedosto::onTavallinen(polku))
            continue;
        const QString tyyppi = tiedostonTyyppi(polku);
        if (kelpaakoPalautustyyppi(tyyppi))
            return Kuvatoimitus{{}, tyyppi, polku};
    }
    return std::nullopt;
}

// Whether the data offer a picture as a QImage. Qt would make that image
// from any picture format offered, a drawing too, on the main thread: a
// drawing offered is no picture.
bool qtnKuva(const QMimeData& tiedot)
{
    const QStringList muodot = tiedot.formats();
    return tiedot.hasImage() && std::none_of(muodot.cbegin(), muodot.cend(), Nuottikuva::onPiirrostyyppi);
}

bool kuvadataa(const QMimeData& tiedot)
{
    const QStringList muodot = tiedot.formats();
    return qtnKuva(tiedot) || std::any_of(muodot.cbegin(), muodot.cend(), kelpaakoPalautustyyppi);
}

} // namespace

Tarjous tarjous(const QMimeData& tiedot)
{
    if (kuvadataa(tiedot))
        return Tarjous::data;
    return kuvatiedosto(tiedot) ? Tarjous::tiedosto : Tarjous::eiKuvaa;
}

std::optional<Kuvatoimitus> valitse(const QMimeData& tiedot)
{
    if (tiedot.hasFormat(pdfTyyppi)) {
        const QByteArray pdf = tiedot.data(pdfTyyppi);
        if (!pdf.isEmpty())
            return Kuvatoimitus{pdf, pdfTyyppi, std::nullopt};
    }
    for (const QString& muoto : tiedot.formats()) {
        if (!kelpaakoPalautustyyppi(muoto))
            continue;
        const QByteArray data = tiedot.data(muoto);
        if (!data.isEmpty())
            return Kuvatoimitus{data, muoto, std::nullopt};
    }
    // A picture that this process put on the clipboard is offered only as a
    // QImage until another program asks for a format.
    if (qtnKuva(tiedot)) {
        const QImage kuva = qvariant_cast<QImage>(tiedot.imageData());
        QByteArray png;
        QBuffer puskuri(&png);
        if (!kuva.isNull() && puskuri.open(QIODevice::WriteOnly) && kuva.save(&puskuri, "PNG"))
            return Kuvatoimitus{png, QStringLiteral("image/png"), std::nullopt};
    }
    return kuvatiedosto(tiedot);
}

bool lueLeikepöydältä(const QMimeData& tiedot, const std::function<void(const Kuvatoimitus&)>& vastaanota)
{
    const std::optional<Kuvatoimitus> toimitus = valitse(tiedot);
    if (!toimitus)
        return false;
    if (vastaanota)
        vastaanota(*toimitus);
    return true;
}

namespace {

// A drawing is refused before anything decodes it or sends it on.
Kuvadata kuvana(const QByteArray& tavut, const QString& tyyppi)
{
    if (const std::optional<QByteArray> muoto = Nuottikuva::piirrosmuoto(tavut, tyyppi))
        throw Nuottikuva::piirrosvirhe(*muoto);
    return {tavut, tyyppi};
}

} // namespace

Kuvadata lue(const Kuvatoimitus& toimitus)
{
    if (!toimitus.tiedosto) {
        if (toimitus.tavut.size() > enintäänTavuja)
            throw liianSuuri();
        return kuvana(toimitus.tavut, toimitus.tyyppi);
    }
    QFile tiedosto;
    const Tavallinentiedosto::Avaus avaus = Tavallinentiedosto::avaa(tiedosto, *toimitus.tiedosto);
    if (avaus.tila == Tavallinentiedosto::Tila::eiTavallinen)
        throw Syötevirhe(tessivoteksti("Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.",
                                       QFileInfo(*toimitus.tiedosto).fileName()));
    if (avaus.tila != Tavallinentiedosto::Tila::avattu)
        throw Syötevirhe(tessivoteksti("Tiedostoa ei voitu lukea."), avaus.syy);
    // The size first, so that a huge file is refused unread.
    if (tiedosto.size() > enintäänTavuja)
        throw liianSuuri();
    // A file that grew after the check is still read only up to the limit.
    const QByteArray tavut = tiedosto.read(enintäänTavuja + 1);
    if (tiedosto.error() != QFileDevice::NoError)
        throw Syötevirhe(tessivoteksti("Tiedostoa ei voitu lukea."), tiedosto.errorString());
    if (tavut.size() > enintäänTavuja)
        throw liianSuuri();
    return kuvana(tavut, toimitus.tyyppi);
}

QString tiedostonTyyppi(const QString& polku)
{
    const QMimeDatabase tyypit;
    const QMimeType nimestä = tyypit.mimeTypeForFile(polku);
    // A photo or PDF named as a drawing is what its content says, as the
    // reader decides (Nuottikuva::piirrosmuoto()); a real drawing keeps its
    // name's type and is refused.
    if (Nuottikuva::onPiirrostyyppi(nimestä.name())) {
        const QMimeType sisällöstä = tyypit.mimeTypeForFile(polku, QMimeDatabase::MatchContent);
        if (!Nuottikuva::onPiirrostyyppi(sisällöstä.name()) && kelpaakoPalautustyyppi(sisällöstä.name()))
            return sisällöstä.name();
    }
    return nimestä.name();
}

} // namespace Kuvatoimitukset
