#pragma once
// Writing a printout to a file: a PDF copy where the user chose, or a PDF
// for the desktop's viewer in a folder of this process that only the user
// can enter. Every write goes to a temporary file that replaces the target
// only when whole, so a failed write never leaves half a PDF behind.

#include "Tessivo/jakaminen/kappalepdf.h"

#include "SarvuYdin/malli/syotevirhe.h"

#include <QString>
#include <optional>

namespace Pdfvienti {

// The process's own export folder (mode 0700, a fresh name in the temporary
// folder), made on first use; none when it cannot be made.
std::optional<QString> vientikansio();
// Writes the printout to the path; none on success.
std::optional<Syötevirhe> kirjoita(const KappalePDF& pdf, const QString& polku);
// Writes the printout under its file name into the export folder and returns
// the path; throws Syötevirhe.
QString vie(const KappalePDF& pdf);

} // namespace Pdfvienti
