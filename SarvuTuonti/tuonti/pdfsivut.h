#pragma once
// What the PDF reader and its helper process (tessivo-pdfsivut) say to each
// other, and the helper's side of it. The reader writes a request to the
// helper's standard input: a header with the page limits (pyynnönOtsake())
// and the PDF's bytes to the end. The helper answers on its standard output
// with messages of one letter each:
//
//   L                 the document is loaded
//   S <w> <h> <pixels> a page: width and height as 32-bit big-endian
//                     numbers, then w × h pixels of RGBA8888, alpha
//                     premultiplied, row after row
//   O                 a page that gives no image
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

// The request's header: the page limits of `rajat`.
QByteArray pyynnönOtsake(const Sivurajat& rajat);

// The helper's side: reads the request, renders the PDF's pages within its
// limits and writes the answer through `kirjoita`, which returns false when
// the reader has gone. False for a request without a valid header.
bool vastaaPdfPyyntöön(const QByteArray& pyyntö, const std::function<bool(QByteArrayView)>& kirjoita);

// The helper answered what it may not (a message it does not know, a page
// past the limits, anything after the end).
class Vastausvirhe : public std::runtime_error {
public:
    Vastausvirhe() : std::runtime_error("the PDF helper's answer breaks its rules") {}
};

// The reader's side: reads the helper's answer as it comes, in pieces of any size.
class Sivuvastaus {
public:
    enum class Viesti { kesken, ladattu, sivu, ohitettu, valmis };

    explicit Sivuvastaus(const Sivurajat& rajat);

    // Reads from the front of `tavut` up to the end of one message at most,
    // and drops what it read from `tavut`: the message it completed, or
    // `kesken`. Throws Vastausvirhe, and std::bad_alloc where a page within
    // the limits does not fit in memory.
    Viesti lue(QByteArrayView& tavut);
    // The page of the last `sivu` message.
    QImage otaSivu();

private:
    void seuraavaSivu();

    int m_sivuja;
    qint64 m_pikseleitäSivulla;
    qint64 m_jäljellä;
    bool m_ladattu = false;
    bool m_valmis = false;
    int m_annettuja = 0;
    bool m_sivuKesken = false;
    QByteArray m_otsake; // of the page being read
    QImage m_sivu;
    qint64 m_täytetty = 0;
};

} // namespace Nuottikuva
