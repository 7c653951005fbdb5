#include "Tessivo/jakaminen/pdfvienti.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace Pdfvienti {

namespace {

Syötevirhe kirjoitusvirhe(const QString& polku)
{
    return Syötevirhe(tessivoteksti("PDF-tiedostoa ”%1” ei voitu tallentaa.", QDir::toNativeSeparators(polku)),
                      tessivoteksti("Tarkista, että kansioon voi kirjoittaa ja levyllä on tilaa."));
}

} // namespace

std::optional<QString> vientikansio()
{
    // A fresh name, not a predictable one in the shared folder: nobody else can
    // make it first or put a link in its place. QTemporaryDir makes it 0700.
    static const std::optional<QString> kansio = [] () -> std::optional<QString> {
        QTemporaryDir uusi(QDir::temp().filePath(QStringLiteral("tessivo-pdf-XXXXXX")));
        if (!uusi.isValid())
            return std::nullopt;
        uusi.setAutoRemove(false);
        const QString polku = uusi.path();
        QFile::setPermissions(polku, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return polku;
    }();
    return kansio;
}

std::optional<Syötevirhe> kirjoita(const KappalePDF& pdf, const QString& polku)
{
    QSaveFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::WriteOnly))
        return kirjoitusvirhe(polku);
    if (std::optional<Syötevirhe> virhe = Tuloste::kirjoita(tiedosto, pdf.kappale, pdf.näkymä, pdf.opaste,
                                                           pdf.tahtejaRivilla, pdf.tasaisetRivit, pdf.raidat)) {
        tiedosto.cancelWriting();
        return virhe;
    }
    if (!tiedosto.commit())
        return kirjoitusvirhe(polku);
    return std::nullopt;
}

QString vie(const KappalePDF& pdf)
{
    const std::optional<QString> kansio = vientikansio();
    if (!kansio)
        throw Syötevirhe(tessivoteksti("Väliaikaista kansiota ei voitu luoda."),
                         tessivoteksti("Tarkista, että levyllä on tilaa, ja yritä uudelleen."));
    const QString polku = QDir(*kansio).filePath(pdf.tiedostonimi());
    if (std::optional<Syötevirhe> virhe = kirjoita(pdf, polku))
        throw *virhe;
    return polku;
}

} // namespace Pdfvienti
