#pragma once
// A PDF's pages rendered, and a picture decoded, in a helper process
// (tessivo-pdfsivut), never in this one: on some broken PDFs the PDF engine
// loops for ever or crashes, a JPEG of thousands of scans keeps its decoder
// busy for minutes, and nothing can stop a thread inside either. The helper
// may write to no more memory than the limits allow (not under the
// sanitizers, which need terabytes of address space), and is ended when it
// uses more processor time than they allow, when the reading is cancelled,
// when the program ends (lopetaApuohjelmat()), and whenever the reading ends;
// no helper outlives its reading.

#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace Nuottikuva {

// käySivut() in the helper: a PDF's pages as the helper renders them, or a
// picture as it decodes it, within `rajat`, each handed to `sivulle` as it
// arrives. Throws Syötevirhe when the helper is missing, passes its
// processor time, runs out of its memory (also where the engine would have
// left part of a page out), crashes or answers against its rules, and
// Tekstinluku::Peruttu when `rajat.keskeytys` is cancelled or
// lopetaApuohjelmat() is called.
void käyApuohjelmanSivut(const QByteArray& tavut, Apulaji laji, const std::function<void(const QImage&)>& sivulle,
                         const Sivurajat& rajat);

// Ends the helper of every reading that runs now; each of them ends soon
// after with Tekstinluku::Peruttu. Readings started later run as usual. For
// the program's end, which must not wait for a decoder.
void lopetaApuohjelmat();
// Lets readings run again after lopetaApuohjelmat(): for tests.
void sallitaApuohjelmat();

// The helper's program: the one set with asetaPdfApuohjelma(), or else the
// first found beside the running program, in the installation's helper
// folder seen from the program's folder, and in the folder it was configured
// to be installed in. Empty when there is none.
QString pdfApuohjelma();

// Sets the helper's program, for programs that do not run from their
// installed place (tests); empty restores the search.
void asetaPdfApuohjelma(const QString& polku);

} // namespace Nuottikuva
