#include "Tessivo/jakaminen/tulostus.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace Tulostus {

void valmistele(QPrinter& tulostin, const KappalePDF& pdf)
{
    tulostin.setFullPage(true);
    tulostin.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    tulostin.setDocName(pdf.kappale.nimi.isEmpty() ? QStringLiteral("Sarvut") : pdf.kappale.nimi);
    tulostin.setCreator(QStringLiteral("Tessivo"));
}

std::optional<Syötevirhe> tulosta(QPrinter& tulostin, const KappalePDF& pdf)
{
    if (!tulostin.isValid())
        return Syötevirhe(tessivoteksti("Tulostinta ei löytynyt."),
                          tessivoteksti("Tarkista tulostimen asetukset tai tallenna PDF-kopio ja tulosta se."));
    // The dialog may have turned the page; the printout keeps its own.
    tulostin.setFullPage(true);
    if (Tuloste::piirrä(tulostin, pdf.kappale, pdf.näkymä, pdf.opaste, pdf.tahtejaRivilla, pdf.tasaisetRivit,
                        pdf.raidat)
        || tulostin.printerState() == QPrinter::Error)
        return Syötevirhe(tessivoteksti("Tulostus epäonnistui: tulostin ei ottanut työtä vastaan."),
                          tessivoteksti("Tarkista, että tulostin on päällä ja valmiina, ja yritä uudelleen."));
    return std::nullopt;
}

} // namespace Tulostus
