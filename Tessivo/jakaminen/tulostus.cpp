#include "Tessivo/jakaminen/tulostus.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/pdfvienti.h"

#include <QDir>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Tulostus {

namespace {

// The printout's pages, one by one.
QList<Tulostesivunpiirto> sivut(const KappalePDF& pdf)
{
    return Tuloste::sivut(pdf.kappale, pdf.näkymä, pdf.opaste, pdf.tahtejaRivilla, pdf.tasaisetRivit, pdf.raidat);
}

// The pages of a printout of `sivuja` in the dialog's page range.
QList<int> sivualue(const QPrinter& tulostin, int sivuja)
{
    const QPageRanges alue = tulostin.pageRanges();
    const bool rajattu = tulostin.printRange() == QPrinter::PageRange && !alue.isEmpty();
    QList<int> valitut;
    for (int i = 0; i < sivuja; ++i)
        if (!rajattu || alue.contains(i + 1))
            valitut.append(i);
    return valitut;
}

// A page range that holds none of the printout's pages.
Syötevirhe eiSivuja(int sivuja)
{
    return Syötevirhe(tessivoteksti("Valitulla sivualueella ei ole tulosteen sivuja."),
                      tessivoteksti("Tulosteen sivut ovat 1–%1.", sivuja));
}

// The pages of a file, in the order printed: those in the dialog's page
// range, last first when it says so, and each copy (whole sets when
// collated, else each page its copies in a row). A printer does the order
// and the copies itself.
QList<int> sivujärjestys(const QPrinter& tulostin, int sivuja)
{
    QList<int> valitut = sivualue(tulostin, sivuja);
    if (tulostin.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(valitut.begin(), valitut.end());
    const int kopioita = std::max(1, tulostin.copyCount());
    QList<int> järjestys;
    if (tulostin.collateCopies())
        for (int k = 0; k < kopioita; ++k)
            järjestys += valitut;
    else
        for (const int i : valitut)
            järjestys.insert(järjestys.size(), kopioita, i);
    return järjestys;
}

// The bytes of a file in memory, from its start.
QByteArray muistista(int kuvaaja)
{
    QByteArray tavut;
    char lohko[65536];
    for (off_t kohta = 0;;) {
        const ssize_t luettu = ::pread(kuvaaja, lohko, sizeof lohko, kohta);
        if (luettu < 0 && errno == EINTR)
            continue;
        if (luettu <= 0)
            return tavut;
        tavut.append(lohko, luettu);
        kohta += luettu;
    }
}

// Printing to a PDF file: the printer's own PDF engine applies the dialog's
// colour mode, but it does not notice a write that fails (a full disk would
// leave a cut file in place of the old one). So it writes into a file in
// memory, on the paper the dialog chose, the pages the dialog chose; only a
// whole PDF is then written as a PDF copy is.
std::optional<Syötevirhe> tulostaTiedostoon(const QPrinter& tulostin, const KappalePDF& pdf)
{
    const QString polku = tulostin.outputFileName();
    const QList<Tulostesivunpiirto> kaikki = sivut(pdf);
    const QList<int> järjestys = sivujärjestys(tulostin, int(kaikki.size()));
    if (järjestys.isEmpty())
        return eiSivuja(int(kaikki.size()));
    const int muisti = ::memfd_create("tessivo-tuloste", MFD_CLOEXEC);
    if (muisti < 0)
        return Pdfvienti::tallennusvirhe({.numero = errno}, polku);
    std::optional<Syötevirhe> virhe;
    {
        QPrinter tiedostoon(QPrinter::HighResolution);
        tiedostoon.setOutputFormat(QPrinter::PdfFormat);
        tiedostoon.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(muisti));
        tiedostoon.setFullPage(true);
        const QPageLayout paperi = tulostin.pageLayout();
        tiedostoon.setPageLayout(QPageLayout(paperi.pageSize(), paperi.orientation(), QMarginsF(0, 0, 0, 0)));
        tiedostoon.setResolution(tulostin.resolution());
        tiedostoon.setColorMode(tulostin.colorMode());
        tiedostoon.setDocName(tulostin.docName());
        tiedostoon.setCreator(tulostin.creator());
        virhe = Tuloste::piirrä(tiedostoon, kaikki, järjestys);
    }
    const QByteArray tavut = muistista(muisti);
    ::close(muisti);
    if (virhe)
        return virhe;
    // The engine's last words; a file that lacks them was cut, in memory too
    // by the file size limit (ulimit -f).
    if (!tavut.endsWith("%%EOF\n")) {
        rlimit raja{};
        const bool rajalla = ::getrlimit(RLIMIT_FSIZE, &raja) == 0 && raja.rlim_cur != RLIM_INFINITY
            && rlim_t(tavut.size()) >= raja.rlim_cur;
        return Pdfvienti::tallennusvirhe({.numero = rajalla ? EFBIG : EIO}, polku);
    }
    return Pdfvienti::kirjoitaTavut(tavut, polku);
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
    const QList<Tulostesivunpiirto> kaikki = sivut(pdf);
    const QList<int> valitut = sivualue(tulostin, int(kaikki.size()));
    if (valitut.isEmpty())
        return eiSivuja(int(kaikki.size()));
    // The dialog may have turned the page; the printout keeps its own.
    tulostin.setFullPage(true);
    if (Tuloste::piirrä(tulostin, kaikki, valitut) || tulostin.printerState() == QPrinter::Error)
        return Syötevirhe(tessivoteksti("Tulostus epäonnistui: tulostin ei ottanut työtä vastaan."),
                          tessivoteksti("Tarkista, että tulostin on päällä ja valmiina, ja yritä uudelleen."));
    return std::nullopt;
}

} // namespace Tulostus
