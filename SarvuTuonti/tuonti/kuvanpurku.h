#pragma once
// A photo or scan decoded into the image that the readers get, as the helper
// process does it (pdfprosessi.h): no decoder runs in the program itself,
// where nothing could stop one that takes minutes.

#include "SarvuTuonti/tuonti/sivukuvat.h"

#include <QByteArray>
#include <QImage>

namespace Nuottikuva {

// The picture of `tavut` within the limits of `rajat`, turned upright by its
// orientation tag and shrunk as `rajat.pikseleitäLuettaessa` asks; a null
// image for bytes that are no picture, a drawing, a picture past the limits,
// or one whose memory ran out.
QImage puraKuva(const QByteArray& tavut, const Sivurajat& rajat);

} // namespace Nuottikuva
