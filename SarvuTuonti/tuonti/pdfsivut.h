#pragma once
// What the reader of PDFs and pictures and its helper process
// (tessivo-pdfsivut) say to each other, and the helper's side of it. The
// reader writes a request to the helper's standard input: a header with the
// kind of file and the page limits (pyynnönOtsake()) and the file's bytes to
// the end. The helper answers on its standard output with messages of one
// letter each:
//
//   L                 the document is loaded (a picture: the request is read)
//   S <w> <h> <pixels> a PDF page: width and height as 32-bit big-endian
//                     numbers, then w × h pixels of RGBA8888, alpha
//                     premultiplied, row after row
//   K <w> <h> <f> <pixels> a picture: width and height as above, its
//                     QImage::Format as one byte (Grayscale8, RGB32, ARGB32
//                     or ARGB32_Premultiplied), then its rows without padding
//   O                 a page that gives no image
//   M                 a page that the engine drew without some of its parts
//                     because memory ran out: no image, and nothing after it
//   V                 the end; a document that does not load says only this
//
// The reader believes nothing of the answer that the limits do not allow
// (Sivuvastaus), so that a helper gone wrong cannot make it hold more.

#include "SarvuTuonti/tuonti/sivukuvat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <functional>
#include <stdexcept>

namespace Nuottikuva {

// Whether a page of this many pixels across and down is within `enintään`
// pixels; not a number, or below one pixel, is not.
bool sallittuKoko(double leveys, double korkeus, qint64 enintään);

// What the helper is asked to read.
enum class Apulaji { pdf, kuva };

// The request's header: the kind of file and the page limits of `rajat`.
QByteArray pyynnönOtsake(Apulaji laji, const Sivurajat& rajat);

// The helper's side: reads the request, renders the PDF's pages or decodes
// the picture within its limits and writes the answer through `kirjoita`,
// which returns false when the reader has gone. `epäonnistuneet` counts the
// helper's allocations that have failed: a page during which it grew is
// answered `M`. False for a request without a valid header.
bool vastaaPyyntöön(const QByteArray& pyyntö, const std::function<bool(QByteArrayView)>& kirjoita,
                    const std::function<quint64()>& epäonnistuneet = {});

// The helper answered what it may not (a message it does not know, a page
// past the limits, anything after the end).
class Vastausvirhe : public std::runtime_error {
public:
    Vastausvirhe() : std::runtime_error("the PDF helper's answer breaks its rules") {}
};

// The reader's side: reads the helper's answer as it comes, in pieces of any size.
class Sivuvastaus {
public:
    enum class Viesti { kesken, ladattu, sivu, ohitettu, muistiLoppui, valmis };

    Sivuvastaus(Apulaji laji, const Sivurajat& rajat);

    // Reads from the front of `tavut` up to the end of one message at most,
    // and drops what it read from `tavut`: the message it completed, or
    // `kesken`. Throws Vastausvirhe, and std::bad_alloc where a page within
    // the limits does not fit in memory.
    Viesti lue(QByteArrayView& tavut);
    // The page of the last `sivu` message.
    QImage otaSivu();
    // The number of pages answered so far, from 1: that of the last message.
    int sivuja() const { return m_annettuja; }

private:
    void seuraavaSivu();
    void aloitaSivu(QByteArrayView otsake);

    Apulaji m_laji;
    int m_sivuja;
    qint64 m_pikseleitäSivulla;
    qint64 m_jäljellä;
    bool m_ladattu = false;
    bool m_valmis = false;
    int m_annettuja = 0;
    bool m_sivuKesken = false;
    QByteArray m_otsake; // of the page being read
    QImage m_sivu;
    qsizetype m_rivinTavut = 0; // of the page being read, without padding
    qint64 m_täytetty = 0;      // bytes of it so far
};

} // namespace Nuottikuva
