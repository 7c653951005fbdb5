#pragma once
// Printing a printout on a printer: the same pages as the PDF, each at its
// own size on the paper, without scaling or turning.

#include "Tessivo/jakaminen/kappalepdf.h"

#include "SarvuYdin/malli/syotevirhe.h"

#include <optional>

class QPrinter;

namespace Tulostus {

// Sets the printer to A4 pages whose whole paper is the page, as the printout
// is laid out; the print dialog may change the paper afterwards. Printing to
// a file is offered as the PDF's name in `kansio` (the song's own folder).
void valmistele(QPrinter& tulostin, const KappalePDF& pdf, const QString& kansio);
// Prints on a printer the dialog has set up, the pages of its page range;
// printing to a PDF file also takes its colour mode, copies and page order,
// which a printer applies itself. None on success, else why not.
std::optional<Syötevirhe> tulosta(QPrinter& tulostin, const KappalePDF& pdf);

} // namespace Tulostus
