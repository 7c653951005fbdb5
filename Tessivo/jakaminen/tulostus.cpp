#include "Tessivo/jakaminen/tulostus.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace Tulostus {

void valmistele(QPrinter& tulostin, const KappalePDF& pdf, const QString& kansio)
{
    tulostin.setFullPage(true);
    tulostin.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    tulostin.setDocName(pdf.kappale.nimi.isEmpty() ? QStringLiteral("Sarvut") : pdf.kappale.nimi);
    tulostin.setCreator(QStringLiteral("Tessivo"));
    // Without a file name of its own the print dialog offers the home folder.
    // A ".pdf" name turns the printer into a PDF writer, so its own format
    // comes back at once: a real printer stays the first choice, and the
    // dialog forgets the name when the user prints on one.
    const QPrinter::OutputFormat muoto = tulostin.outputFormat();
    tulostin.setOutputFileName(QDir(kansio).filePath(pdf.tiedostonimi()));
    tulostin.setOutputFormat(muoto);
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
