#pragma once
// A PDF's pages rendered in a helper process (tessivo-pdfsivut), never in
// this one: on some broken PDFs the PDF engine loops for ever or crashes, and
// nothing can stop a thread that loops inside it. The helper may write to no
// more memory than the limits allow (not under the sanitizers, which need
// terabytes of address space), and is ended when it uses more processor time
// than they allow, when the reading is cancelled, and whenever the reading
// ends; no helper outlives its reading.

#include "SarvuTuonti/tuonti/sivukuvat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace Nuottikuva {

// käySivut() for a PDF: the pages as the helper renders them within
// `rajat`, each handed to `sivulle` as it arrives. Throws Syötevirhe when the
// helper is missing, passes its processor time, runs out of its memory,
// crashes or answers against its rules, and Tekstinluku::Peruttu when
// `rajat.keskeytys` is cancelled.
void käyPdfSivut(const QByteArray& tavut, const std::function<void(const QImage&)>& sivulle, const Sivurajat& rajat);

// The helper's program: the one set with asetaPdfApuohjelma(), or else the
// first found beside the running program, in the installation's helper
// folder seen from the program's folder, and in the folder it was configured
// to be installed in. Empty when there is none.
QString pdfApuohjelma();

// Sets the helper's program, for programs that do not run from their
// installed place (tests); empty restores the search.
void asetaPdfApuohjelma(const QString& polku);

} // namespace Nuottikuva
