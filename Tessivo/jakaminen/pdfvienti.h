#pragma once
// Writing a printout to a file: a PDF copy where the user chose, or a PDF
// for the desktop's viewer in a folder of this process that only the user
// can enter. Every write goes to a temporary file that replaces the target
// only when whole, so a failed write never leaves half a PDF behind.

#include "Tessivo/jakaminen/kappalepdf.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QString>
#include <optional>

namespace Pdfvienti {

// The process's own export folder (mode 0700, a fresh name in the temporary
// folder that carries the process id), made on first use and again should it
// vanish; none when it cannot be made. It goes when the application ends
// (poistaVientikansio(), run by QCoreApplication's destructor).
std::optional<QString> vientikansio();
// Removes the export folder with the PDFs in it, if one was made.
void poistaVientikansio();
// Removes the export folders in `kansio` that processes which no longer run
// left behind (after a crash): only the user's own real folders ("tessivo-pdf-"
// and a process id that is not running); links and other users' folders stay.
void siivoaVanhat(const QString& kansio);
// Writes the printout to the path; none on success.
std::optional<Syötevirhe> kirjoita(const KappalePDF& pdf, const QString& polku);
// Why a PDF could not be saved at the path, for the user.
Syötevirhe tallennusvirhe(const Ehjäkirjoitus::Virhe& virhe, const QString& polku);
// Writes a finished PDF to the path; none on success.
std::optional<Syötevirhe> kirjoitaTavut(const QByteArray& tavut, const QString& polku);
// Writes the printout under its file name into the export folder and returns
// the path; throws Syötevirhe.
QString vie(const KappalePDF& pdf);

} // namespace Pdfvienti
