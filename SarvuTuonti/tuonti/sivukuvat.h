#pragma once
// Page images for recognition: a photograph, a scan or the first pages of a
// PDF as images, and the file name sent with an upload. An input that cannot
// be read gives no images; only a PDF that the PDF engine cannot finish is
// refused, with an error to show.

#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class Syötevirhe;

namespace Nuottikuva {

// At most this many pages of a PDF are turned into images.
inline constexpr int enintäänSivuja = 10;
// PDF pages are rendered this many pixels wide.
inline constexpr int sivunLeveys = 2000;
// The most pixels one page image may have (an A4 page has under 6 million);
// a page of absurd proportions is skipped instead of allocated.
inline constexpr qint64 enintäänPikseleitä = 40'000'000;
// The most pixels of all pages of one file together: ten pages of A4 or of
// US legal fit, while ten pages each at the limit above would be 400 million
// pixels for the recognition to go through.
inline constexpr qint64 enintäänPikseleitäYhteensä = 80'000'000;

// How much processor time of its own the helper process that renders a PDF
// or decodes a picture (pdfprosessi.h) may use: to load a document, a time
// that grows with its size, and then for each page anew; for a picture, one
// time for all of it. Processor time, unlike the clock, does not run on
// while a busy machine serves others, and each limit is many times what a
// legal file takes on a slow processor: loading costs some 20 ms a megabyte,
// also where a damaged cross-reference table is rebuilt from every byte,
// about a second for a file of 64 MB (the most a user may hand in), while a
// page tree that lists itself keeps the engine busy for ever; a page of a
// scanned score with a large JPEG 2000 picture renders in a few seconds.
// The largest picture allowed, 40 million pixels, decodes in well under a
// second as a JPEG or PNG, while a JPEG of a few hundred kilobytes that
// repeats its last scan thousands of times keeps its decoder busy for
// minutes: a picture is refused after five seconds, so that one is read or
// refused within ten even on a slow processor.
struct Pdfaika {
    std::chrono::milliseconds lataus{3000};
    std::chrono::milliseconds latausMegatavulta{250};
    std::chrono::milliseconds sivu{30000};
    std::chrono::milliseconds kuva{5000};
};

// The most memory the helper that renders a PDF or decodes a picture may
// write to, in bytes: a document built to swell (a stream that inflates to
// gigabytes, forms nested in forms) ends the helper there instead of taking
// the machine's memory, and is refused with a message that says so. The
// bound is set by legal scans: the engine decodes a page's JPEG 2000 picture
// whole, at four bytes for each sample and three more for each pixel of the
// result, whatever size the page is drawn at. A colour scan of A4 at 600 dpi
// takes some 560 MB, one of US legal some 690 MB, one of A4 at 720 dpi some
// 790 MB and one of 8000 × 11000 pixels (a large sheet at 600 dpi) some
// 1360 MB. A page that the engine would draw without its picture for want
// of memory is refused too (pdfprosessi.h), never passed on as blank.
inline constexpr qint64 enintäänPdfMuistia = 1536LL * 1024 * 1024;

// What the pages of one file may take.
struct Sivurajat {
    int sivuja = enintäänSivuja;
    qint64 pikseleitäSivulla = enintäänPikseleitä;
    qint64 pikseleitäYhteensä = enintäänPikseleitäYhteensä;
    // When set, a photo with at least four times as many pixels comes
    // halved (or quartered, down to an eighth), keeping at least this many:
    // for a reader that would shrink the page to that size anyway. A JPEG is
    // decoded so by its own decoder, several times faster than whole; any
    // other format is decoded whole and shrunk at once by block means.
    std::optional<qint64> pikseleitäLuettaessa;
    // Stops the walk from another thread: the helper that renders a PDF is
    // ended at once, and the walk ends with Tekstinluku::Peruttu.
    Tekstinluku::Keskeytys keskeytys;
    Pdfaika pdfaika;
    qint64 pdfMuistia = enintäänPdfMuistia;
};

// Hands the page images of a file's bytes to `sivulle` in page order, one at
// a time. A PDF's pages are rendered in a helper process, which renders the
// next page while the previous one is handled and then waits until it is
// taken, so that a document's pages are never all held at once; a picture is
// decoded in such a helper too, where a cancel or the program's end stops it. A page
// larger than the page limit, or than what is left of the total, is skipped.
// `mimeTyyppi` names the file's type ("application/pdf" for a PDF; anything
// else is read as an image). A photo is turned upright by its orientation
// tag; only the first image of a file that holds several is used; a
// drawing is refused with Syötevirhe (piirrosmuoto()). An
// exception of `sivulle` ends the walk and passes on. A file that the helper
// does not finish within its processor time (Pdfaika) or its memory, or
// whose helper crashes, is refused with Syötevirhe (the pages handed on
// before stand); so is any PDF or picture when the helper is not installed.
void käySivut(const QByteArray& tavut, const QString& mimeTyyppi,
              const std::function<void(const QImage&)>& sivulle, Sivurajat rajat = {});

// The page images of a file's bytes in page order, all at once (within the
// same limits): for a caller that needs them together.
QList<QImage> kuvat(const QByteArray& tavut, const QString& mimeTyyppi, Sivurajat rajat = {});

// The format of a picture that is a drawing (SVG, say) rather than one of
// pixels, told from its content or its declared type; none for any other.
// A drawing is refused: it has no size of its own, and drawing one may take
// without end (a shape used by a shape used by a shape, thousands of times
// over), in a decoder that nothing can stop.
std::optional<QByteArray> piirrosmuoto(const QByteArray& tavut, const QString& mimeTyyppi);
// Whether a picture format of QImageReader (or a content type) is a drawing.
bool onPiirrosmuoto(const QByteArray& muoto);
bool onPiirrostyyppi(const QString& mimeTyyppi);
// The error that refuses a drawing of that format.
Syötevirhe piirrosvirhe(const QByteArray& muoto);

// The upload header's file name: the name's ASCII characters, at most 120,
// without control characters.
QString otsakenimi(const QString& nimi);

} // namespace Nuottikuva
