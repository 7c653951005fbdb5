#include "Tessivo/jakaminen/tulostus.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/pdfvienti.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace Tulostus {

namespace {

// The song's printout on a printer or a PDF writer, with the page turned and
// the lines divided as the copy asks.
std::optional<Syötevirhe> piirrä(QPagedPaintDevice& laite, const KappalePDF& pdf)
{
    return Tuloste::piirrä(laite, pdf.kappale, pdf.näkymä, pdf.opaste, pdf.tahtejaRivilla, pdf.tasaisetRivit,
                           pdf.raidat);
}

// Printing to a PDF file: the printer's own PDF engine writes straight into
// the file and does not notice a write that fails (a full disk leaves a cut
// file in place of the old one, and the printer reports no error). The PDF
// is made whole in memory on the paper the dialog chose, and written as a
// PDF copy is.
std::optional<Syötevirhe> tulostaTiedostoon(const QPrinter& tulostin, const KappalePDF& pdf)
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    {
        QPdfWriter kirjoitin(&puskuri);
        const QPageLayout paperi = tulostin.pageLayout();
        kirjoitin.setPageLayout(QPageLayout(paperi.pageSize(), paperi.orientation(), QMarginsF(0, 0, 0, 0)));
        kirjoitin.setResolution(tulostin.resolution());
        kirjoitin.setTitle(tulostin.docName());
        kirjoitin.setCreator(tulostin.creator());
        if (std::optional<Syötevirhe> virhe = piirrä(kirjoitin, pdf))
            return virhe;
    }
    return Pdfvienti::kirjoitaTavut(tavut, tulostin.outputFileName());
}

} // namespace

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
    if (tulostin.outputFormat() == QPrinter::PdfFormat && !tulostin.outputFileName().isEmpty())
        return tulostaTiedostoon(tulostin, pdf);
    // The dialog may have turned the page; the printout keeps its own.
    tulostin.setFullPage(true);
    if (piirrä(tulostin, pdf) || tulostin.printerState() == QPrinter::Error)
        return Syötevirhe(tessivoteksti("Tulostus epäonnistui: tulostin ei ottanut työtä vastaan."),
                          tessivoteksti("Tarkista, että tulostin on päällä ja valmiina, ja yritä uudelleen."));
    return std::nullopt;
}

} // namespace Tulostus
